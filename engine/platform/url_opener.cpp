#include "engine/platform/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/resources.h"

extern char** environ;

namespace engine {

namespace {

constexpr size_t kMaxLength = 8192;

}  // namespace

bool UrlOpener::isAllowed(std::string_view url, std::string* reason) {
  auto refuse = [&](const char* why) {
    if (reason) *reason = why;
    return false;
  };
  if (url.empty()) return refuse("the address is empty");
  if (url.size() > kMaxLength) return refuse("the address is too long");
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    // Control characters (line breaks, NUL, escape) and spaces have no place in an address;
    // anything beyond ASCII must arrive percent-encoded.
    if (byte <= 0x20 || byte >= 0x7f)
      return refuse("the address holds a space, control or non-ASCII character");
  }
  static constexpr std::string_view kSchemes[] = {"https://", "http://", "market://"};
  for (std::string_view scheme : kSchemes) {
    if (!startsWithNoCase(url, scheme)) continue;
    std::string_view rest = url.substr(scheme.size());
    if (rest.empty() || rest.front() == '/') return refuse("the address has no host");
    return true;
  }
  return refuse("only http, https and market addresses may be opened");
}

bool UrlOpener::open(std::string_view url) {
  std::string reason;
  if (!isAllowed(url, &reason)) {
    log().warning("open address refused: " + reason);
    return false;
  }
  std::string address(url);
  if (mode_ == Mode::Record) {
    log().info("open address (recorded) >- " + address);
    opened_.push_back(std::move(address));
    return true;
  }
  if (!launch(address)) return false;
  log().info("open address >- " + address);
  opened_.push_back(std::move(address));
  return true;
}

bool UrlOpener::launch(const std::string& url) {
  // The opener must not read the driver's requests nor write into its answers: its standard
  // input and output go to /dev/null; its errors still reach our standard error.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log().error("open address: cannot start " + program_ + ": " + std::strerror(rc));
    return false;
  }
  // Reap the opener when it ends so it never lingers as a zombie; the game does not wait for it.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
