#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens an address with the system: a browser for http and https, the store for its own
// "market://" scheme. The address is handed to the opener program as one argument of an argument
// vector, never through a shell, and only printable ASCII without spaces is accepted, so no
// address can smuggle in a second argument or a command. In record mode (tests, headless runs)
// nothing is started and the address is only kept.
class UrlOpener {
 public:
  enum class Mode { Launch, Record };

  explicit UrlOpener(Mode mode = Mode::Launch, std::string program = "xdg-open")
      : mode_(mode), program_(std::move(program)) {}

  // False (and logged) when the address is refused or the opener cannot be started.
  bool open(std::string_view url);
  // Whether `url` may be opened; when not, `reason` says why.
  static bool isAllowed(std::string_view url, std::string* reason = nullptr);

  Mode mode() const { return mode_; }
  void setMode(Mode mode) { mode_ = mode; }
  // Every accepted address, in order, in either mode.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool launch(const std::string& url);

  Mode mode_;
  std::string program_;
  std::vector<std::string> opened_;
};

}  // namespace engine
