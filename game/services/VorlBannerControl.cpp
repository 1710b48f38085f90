/*
 * Gets the promotion list once and shows one entry of it in each banner. Start finds the clip and
 * title objects and takes a random draw; the first banner to start also launches the download
 * through Start2. The worker fills bnList while Update polls it each frame. Once an entry is
 * there, Show sets the title and prepares the clip, and PrepareCompleted plays it.
 */
#include "game/services/VorlBannerControl.h"

#include <exception>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/http_client.h"
#include "engine/platform/settings.h"
#include "engine/visual/video_player.h"
#include "engine/visual/visual_components.h"

bool VorlBannerControl::firs = false;
VorlBannerList VorlBannerControl::bnList;

namespace {

// Depth-first search: a child is tested before its descendants, and its whole branch before the
// next sibling, so the first match in that order wins. The root itself is not tested; an empty
// object means no match.
engine::GameObject findBelow(const engine::GameObject& root, std::string_view name) {
  for (const engine::GameObject& child : root.children()) {
    if (child.name() == name) return child;
    if (engine::GameObject found = findBelow(child, name)) return found;
  }
  return {};
}

}  // namespace

engine::GameObject VorlBannerControl::Part(const char* name) const {
  if (engine::GameObject own = findBelow(gameObject(), name)) return own;
  // Only the fallback: tried first, it could hand this banner the parts of another one.
  return world().find(name);
}

void VorlBannerControl::Start() {
  engine::Context& c = services();
  pkgname = c.app ? c.app->packageId() : "";
  video = Part("_vorlimg");
  title = Part("_vorltitle");
  // The draw is taken from the engine's random source now, when the banner starts, not when the
  // list happens to arrive: so the network's timing never moves the game's own draws.
  draw_ = random().next64();
  if (!firs) Start2(pkgname);
}

void VorlBannerControl::Start2(std::string pkgname) {
  // Raised before the checks, so an engine without a client warns once and later banners don't try
  // again.
  firs = true;
  engine::Context& c = services();
  if (!c.http || !c.settings || !c.log) {
    engine::log().warning("VorlBanner >- this engine has no HTTP client; no banner list");
    return;
  }
  // The job runs on a worker, so it gets the log, sources and package name as captures instead of
  // calling services() there.
  engine::Log* log = c.log;
  auto work = [sources = VorlBannerList::Sources(*c.settings), pkgname = std::move(pkgname), log](
                  const engine::HttpClient::Request& request, const std::atomic<bool>* cancelled) {
    Download(sources, pkgname, *log, request, cancelled);
    return engine::HttpClient::Response{};
  };
  // The whole download is one job of the client: the banners read the list, not a reply.
  c.http->run({}, std::move(work), nullptr);
}

void VorlBannerControl::Download(const std::vector<VorlBannerList::Source>& sources,
                                 const std::string& pkgname, engine::Log& log,
                                 engine::HttpClient::Request request,
                                 const std::atomic<bool>* cancelled) {
  for (const VorlBannerList::Source& source : sources) {
    request.url = source.url();
    engine::HttpClient::Response response = engine::HttpClient::perform(request, cancelled);
    // Tested before the response, so a cancelled transfer is neither logged as a failure nor
    // followed by the next source.
    if (cancelled && cancelled->load()) return;
    if (!response.ok()) {
      log.warning("VorlBanner " + request.url + " >- " + response.error);
      continue;
    }
    VorlBannerList::Parsed parsed = VorlBannerList::Parse(response.body, source.base, pkgname);
    size_t kept = parsed.entries.size();
    // Appended before the error check: records read ahead of a break are kept, and the next source
    // adds to them.
    bnList.append(std::move(parsed.entries));
    if (!parsed.ok()) {
      log.warning("VorlBanner " + request.url + " >- " + parsed.error + " (" +
                  std::to_string(kept) + " banners before it kept)");
      continue;
    }
    log.info("VorlBanner " + request.url + " >- " + std::to_string(kept) + " banners");
    return;
  }
}

void VorlBannerControl::ResetStatics() {
  firs = false;
  bnList.clear();
}

void VorlBannerControl::Update() {
  if (!first) return;
  // The last entry of two or more is never drawn: the index runs from 0 to count - 2.
  auto entry = bnList.pick([this](size_t count) {
    // With 6 entries and a draw of 17 the index is 17 % 5 = 2. A single entry gives 0 without a
    // modulo by zero.
    return count < 2 ? size_t{0} : static_cast<size_t>(draw_ % (count - 1));
  });
  if (!entry) return;
  // Cleared before Show, so a Show that throws is logged once and not repeated every frame.
  first = false;
  bnt = std::move(entry);
  try {
    Show();
  } catch (const std::exception& e) {
    engine::log().error("VorlBanner " + gameObject().path() + " >- " + e.what());
  }
}

void VorlBannerControl::Show() {
  const std::string& image = (*bnt)["image"];
  const std::string& text = (*bnt)["title"];
  // The title shows whatever becomes of the clip.
  if (engine::Text* label = title ? title.getComponent<engine::Text>() : nullptr)
    label->text = text;
  else
    engine::log().warning("VorlBanner " + gameObject().path() + " >- no text label _vorltitle");
  engine::VideoPlayer* player = video ? video.getComponent<engine::VideoPlayer>() : nullptr;
  if (!player) {
    engine::log().warning("VorlBanner " + gameObject().path() + " >- no video player _vorlimg");
    return;
  }
  player->url = image;
  engine::Ref<VorlBannerControl> self(this);
  preparedToken_ = player->addPrepareCompleted([self](engine::VideoPlayer* vp) {
    if (VorlBannerControl* banner = self.get()) banner->PrepareCompleted(vp);
  });
  player->prepare();
}

void VorlBannerControl::PrepareCompleted(engine::VideoPlayer* vp) {
  if (!vp) return;
  // Left registered, the callback would run again at the player's next prepare.
  vp->removePrepareCompleted(preparedToken_);
  preparedToken_ = 0;
  vp->play();
}

void VorlBannerControl::OnClick() {
  if (!bnt) return;
  auto link = bnt->find("link");
  if (link == bnt->end()) return;
  if (engine::AppInfo* app = services().app) app->openUrl(link->second);
}
