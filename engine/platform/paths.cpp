/*
 * Works out where the data and config folders lie and makes folders on disk. Each base folder
 * comes from its XDG variable when that is absolute, else from a home folder, and an empty path
 * carries "unknown" from helper to caller. resolve creates nothing; createDataDir is the separate
 * step that makes the folder, so it has to run before anything is written there.
 */
#include "engine/platform/paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/prefs_store.h"

namespace engine {

namespace {

// Tries HOME, then the account's home folder; a relative answer from either counts as missing.
std::filesystem::path home(const Environment& env) {
  std::filesystem::path fromEnv = env.get("HOME");
  if (fromEnv.is_absolute()) return fromEnv;
  std::filesystem::path account = env.accountHome();
  if (account.is_absolute()) return account;
  return {};
}

std::filesystem::path baseDir(const Environment& env, const char* variable,
                              const char* homeRelative) {
  std::filesystem::path fromEnv = env.get(variable);
  if (fromEnv.is_absolute()) return fromEnv;
  std::filesystem::path base = home(env);
  // Joining onto an empty base would give the relative path .local/share, which lands in the
  // working directory.
  if (base.empty()) return {};
  return base / homeRelative;
}

}  // namespace

std::filesystem::path Paths::dataHome(const Environment& env) {
  return baseDir(env, "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path Paths::configHome(const Environment& env) {
  return baseDir(env, "XDG_CONFIG_HOME", ".config");
}

std::optional<Paths> Paths::resolve(const Environment& env,
                                    const std::filesystem::path& dataDirOverride,
                                    std::string* error) {
  Paths paths;
  std::filesystem::path config = configHome(env);
  if (!config.empty()) paths.configDir = config / kAppFolder;
  if (!dataDirOverride.empty()) {
    std::error_code ec;
    // Made absolute at once, so a later change of working directory cannot move the data: from
    // /tmp, saves/../x becomes /tmp/x.
    paths.dataDir = std::filesystem::absolute(dataDirOverride, ec).lexically_normal();
    if (ec) paths.dataDir = dataDirOverride;
    return paths;
  }
  std::filesystem::path data = dataHome(env);
  if (data.empty()) {
    if (error) {
      *error =
          "cannot find a data folder: HOME is not an absolute path and XDG_DATA_HOME is not set; "
          "pass --data-dir DIR";
    }
    return std::nullopt;
  }
  paths.dataDir = data / kAppFolder;
  return paths;
}

bool Paths::createPrivateDirectories(const std::filesystem::path& dir, std::string* error) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) continue;
    // Saved before stat, which may overwrite errno. Parts that already exist are ordinary here:
    // for /a/b the loop tries /, /a and /a/b, and existing folders keep their mode.
    int err = errno;
    struct stat info {};
    if (err == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    if (error) {
      *error = "cannot create folder " + partial.string() + ": " +
               (err == EEXIST ? std::string("exists and is not a folder") : std::strerror(err));
    }
    return false;
  }
  return true;
}

bool Paths::createDataDir(std::string* error) const {
  return createPrivateDirectories(dataDir, error);
}

std::filesystem::path Paths::prefsFile() const { return dataDir / PrefsStore::kFileName; }

std::filesystem::path Paths::settingsOverrideFile() const {
  if (configDir.empty()) return {};
  return configDir / "settings.json";
}

}  // namespace engine
