/*
 * Answers environment variables either from the running process or from a fixed table; both kinds
 * carry a fallback home folder, the former's read from the password database.
 */
#include "engine/platform/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

std::string passwdHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir) {
    return {};
  }
  // The entry's strings point into `buffer`, so the path is copied into the returned string before
  // that goes.
  return found->pw_dir;
}

}  // namespace

Environment Environment::process() {
  Environment env;
  env.real_ = true;
  env.accountHome_ = passwdHome();
  return env;
}

Environment Environment::fromTable(std::map<std::string, std::string> variables,
                                   std::string accountHome) {
  Environment env;
  env.table_.insert(variables.begin(), variables.end());
  env.accountHome_ = std::move(accountHome);
  return env;
}

std::string Environment::get(std::string_view name) const {
  if (real_) {
    // A string_view need not end in a null, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : "";
  }
  auto it = table_.find(name);
  return it == table_.end() ? std::string() : it->second;
}

}  // namespace engine
