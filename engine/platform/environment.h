#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The process environment as the platform code reads it. An unset variable and an empty one read
// alike (""), which is what the base directory and locale rules ask for. Tests build one from a
// table so they never depend on the machine they run on.
class Environment {
 public:
  // The real environment; the home folder falls back to the password database.
  static Environment process();
  // A fixed table; `accountHome` stands in for the password database's home folder.
  static Environment fromTable(std::map<std::string, std::string> variables,
                               std::string accountHome = "");

  std::string get(std::string_view name) const;
  // The home folder of the user account, for when HOME is unusable ("" when unknown).
  const std::string& accountHome() const { return accountHome_; }

 private:
  bool real_ = false;
  std::map<std::string, std::string, std::less<>> table_;
  std::string accountHome_;
};

}  // namespace engine
