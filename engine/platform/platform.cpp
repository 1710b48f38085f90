/*
 * Builds the services of one run and lends them out as plain pointers. start fills a Platform step
 * by step, later steps using what earlier ones produced, and returns null with a message at the
 * first failure, which also destroys the services made so far. install then copies the pointers
 * into a context.
 */
#include "engine/platform/platform.h"

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<Platform> Platform::start(const Options& options, const Environment& env,
                                          std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  std::unique_ptr<Platform> platform(new Platform());
  auto paths = Paths::resolve(env, options.dataDir, error);
  if (!paths) return nullptr;
  platform->paths_ = *paths;
  // SQLite creates a missing database file but not its folder, so this has to come before
  // PrefsStore::open.
  if (!platform->paths_.createDataDir(error)) return nullptr;

  platform->settings_ =
      Settings::load(options.settingsFile, platform->paths_.settingsOverrideFile(), error);
  if (!platform->settings_) return nullptr;

  std::string language = AppInfo::systemLanguage(env);
  // The flag beats the system language, and an unknown name stops the start instead of falling
  // back.
  if (!options.language.empty()) {
    auto named = AppInfo::languageOfFlag(options.language);
    if (!named) {
      *error = "unknown language \"" + options.language +
               "\" (give a name such as Japanese or English, or a code such as ja)";
      return nullptr;
    }
    language = *named;
  }
  platform->app_ = std::make_unique<AppInfo>(*platform->settings_, platform->paths_.dataDir,
                                             language, options.urlMode);

  platform->prefs_ = PrefsStore::open(platform->paths_.prefsFile(), error);
  if (!platform->prefs_) return nullptr;
  platform->http_ = std::make_unique<HttpClient>(options.httpWorkers);
  log().info("data folder >- " + platform->paths_.dataDir.string());
  log().info("language >- " + language);
  return platform;
}

// The context gets borrowed pointers, so this Platform has to outlive their use.
void Platform::install(Context& context) {
  context.prefs = prefs_.get();
  context.app = app_.get();
  context.settings = settings_.get();
  context.http = http_.get();
}

}  // namespace engine
