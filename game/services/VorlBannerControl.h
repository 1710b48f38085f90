#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/http_client.h"
#include "game/services/VorlBannerList.h"

namespace engine {
class Log;
class VideoPlayer;
}  // namespace engine

// The cross-promotion banner: a clip with a title promoting another of the maker's apps, which
// opens that app's page when tapped. Once a run, a background worker downloads the banner list
// (Start2); every banner then picks one entry of the shared list on the first frame it finds the
// list filled, and keeps it for the rest of its life.
//
// The banner object holds "_vorlimg" (a VideoPlayer with a RawImage) and "_vorltitle" (a Text);
// they are looked for among the banner's own children first, so several banners can share a
// scene.
class VorlBannerControl : public engine::Behaviour {
 public:
  ENGINE_TYPE(VorlBannerControl)
  void Start() override;
  void Update() override;

  engine::GameObject video;
  engine::GameObject title;
  std::string pkgname;
  static bool firs;              // the list download has been started in this run (main thread)
  static VorlBannerList bnList;  // filled by the worker, read by every banner, under its lock
  std::optional<VorlBannerList::Entry> bnt;
  bool first = true;

  // Starts the list download on a worker of the engine's HTTP client (which cancels it when the
  // run ends), keeping the entries for Android that promote apps other than `pkgname`.
  static void Start2(std::string pkgname);
  // Opens the entry's link with the system (the store or a browser).
  void OnClick();
  // The video player's prepared notification: unregisters itself and starts playing.
  void PrepareCompleted(engine::VideoPlayer* vp);

  // The download as the worker runs it: each source in turn until one is read to its end,
  // appending its entries to bnList. `request` gives the transfer settings (its address is each
  // source's). Failures go to `log`; a raised `cancelled` ends it quietly.
  static void Download(const std::vector<VorlBannerList::Source>& sources,
                       const std::string& pkgname, engine::Log& log,
                       engine::HttpClient::Request request = {},
                       const std::atomic<bool>* cancelled = nullptr);
  // Forgets the run's list and download (a new run in the same process, as tests make them).
  static void ResetStatics();

  template <class B>
  static void Bind(B& b) {
    b.field("video", &VorlBannerControl::video)
        .field("title", &VorlBannerControl::title)
        .field("pkgname", &VorlBannerControl::pkgname)
        .staticField("firs", &VorlBannerControl::firs)
        .staticField("bnList", &VorlBannerControl::bnList)
        .field("bnt", &VorlBannerControl::bnt)
        .field("first", &VorlBannerControl::first)
        .staticMethod("Start2", &VorlBannerControl::Start2)
        .method("OnClick", &VorlBannerControl::OnClick)
        .method("PrepareCompleted", &VorlBannerControl::PrepareCompleted);
  }

 private:
  void Show();
  engine::GameObject Part(const char* name) const;

  int preparedToken_ = 0;
  std::uint64_t draw_ = 0;  // the banner's random draw, taken at start
};
