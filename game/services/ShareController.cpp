#include "game/services/ShareController.h"

#include <filesystem>
#include <system_error>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/http_client.h"
#include "engine/platform/settings.h"
#include "engine/platform/share_sheet.h"
#include "engine/render/renderer.h"
#include "engine/render/rgb_image.h"
#include "engine/visual/scene_drawer.h"

void ShareController::Start2() {
  GameObject camera = GO("Main Camera");
  _captureCamera = camera ? camera.getComponent<engine::Camera>() : nullptr;
}

void ShareController::CaptureStart() {
  engine::AppInfo* app = services().app;
  if (!app) {
    engine::log().warning("ShareController: no data folder to capture into");
    return;
  }
  filename = app->dataDir().string() + "/" + FILENAME;
  // Neither step may stop the capture: a failure here shows up as a capture not written.
  std::error_code ec;
  std::filesystem::create_directories(app->dataDir(), ec);
  std::filesystem::remove(filename, ec);
  CaptureScreenShot();
  if (std::filesystem::is_regular_file(filename, ec) && _wcSCCallBack) _wcSCCallBack(filename);
}

bool ShareController::CaptureScreenShot() {
  engine::Renderer* renderer = services().renderer;
  engine::Camera* camera = _captureCamera.get();
  if (!renderer || !camera) {
    engine::log().warning(std::string("ShareController: no ") + (renderer ? "camera" : "renderer") +
                          " to capture with");
    return false;
  }
  // The frame as this camera sees it now; the frame's own render submits again afterwards.
  renderer->submit(engine::SceneDrawer::cameraView(camera), engine::SceneDrawer::build(world()));
  engine::RgbImage picture = renderer->capture();
  if (picture.empty()) {
    engine::log().error("ShareController: the camera's picture could not be painted");
    return false;
  }
  return engine::savePng(picture, filename);
}

void ShareController::ShareStart() {
  if (_wcSC2CallBack) _wcSC2CallBack();
  _Share(filename);
}

std::string ShareController::ShareMessage() {
  std::string product = services().app ? services().app->productName() : std::string();
  return "Rovaro RER!! #kelvora #" + product + " ";
}

// The store's details page of this app: the store address setting with the package id as the
// value of its "id" query key.
std::string ShareController::StoreLink() {
  std::string details = services().settings ? services().settings->get("storeDetailsURL") : "";
  std::string package = services().app ? services().app->packageId() : std::string();
  return details + engine::HttpClient::percentEncode(package);
}

void ShareController::_Share(const std::string& imgPath) {
  engine::ShareSheet* sheet = services().share;
  if (!sheet) {
    engine::log().warning("ShareController: this engine has no share sheet");
    return;
  }
  sheet->share(ShareMessage(), StoreLink(), imgPath);
}
