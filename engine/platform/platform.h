#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/app_info.h"
#include "engine/platform/environment.h"
#include "engine/platform/http_client.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/settings.h"

namespace engine {

struct Context;

// The platform services of one run, set up in the order they depend on each other: folders,
// settings, application info, preferences, HTTP. The app makes one at start-up and installs it
// into its context.
class Platform {
 public:
  struct Options {
    std::filesystem::path settingsFile;  // assets/settings.json
    std::filesystem::path dataDir;       // --data-dir; empty for the XDG default
    std::string language;                // --lang; empty for the system's
    // Record mode keeps opened addresses instead of starting a browser (headless runs, tests).
    UrlOpener::Mode urlMode = UrlOpener::Mode::Launch;
    int httpWorkers = 2;
  };

  // Fails with a message naming the file or folder at fault: no data folder, unreadable
  // settings, an unknown --lang, or a preferences file that cannot be opened.
  static std::unique_ptr<Platform> start(const Options& options, const Environment& env,
                                         std::string* error);

  // Points the context's prefs, app, settings and http at these services.
  void install(Context& context);

  const Paths& paths() const { return paths_; }
  Settings& settings() { return *settings_; }
  AppInfo& app() { return *app_; }
  PrefsStore& prefs() { return *prefs_; }
  HttpClient& http() { return *http_; }

 private:
  Platform() = default;

  Paths paths_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<AppInfo> app_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<HttpClient> http_;
};

}  // namespace engine
