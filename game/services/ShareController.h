#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/visual/visual_components.h"
#include "game/framework/Base.h"

// Screenshot sharing, on the object "Social" that the battle, map and collection-grounds scenes
// make from the template "MyTwet/Social". A scene sets _wcSCCallBack and calls CaptureStart: the
// main camera's picture is written to the data folder's "screenShot.png" (always that one file,
// replaced by every capture) and the callback gets its path, to show a preview. The scene's
// share button sets _wcSC2CallBack (its reward) and calls ShareStart: the callback runs first,
// then the picture, a fixed message and the store link go to the device's share sheet. The
// reward therefore follows the start of a share, whatever the player does in the sheet.
class ShareController : public Base {
 public:
  ENGINE_TYPE(ShareController)

  // A delegate field: game code assigns any callable; a scene file or the driver binds a
  // registered method of a component instead, and `binding` then says which (JSON of
  // {"path", "component", "method"}).
  template <class... A>
  struct Callback {
    Callback() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F fn) : call(std::move(fn)) {}  // NOLINT: implicit on purpose, as a delegate
    explicit operator bool() const { return static_cast<bool>(call); }
    void operator()(A... a) const { call(a...); }

    std::function<void(A...)> call;
    std::string binding;
  };
  // Takes the path of the capture just written.
  using wcSCCallBack = Callback<const std::string&>;
  using wcSC2CallBack = Callback<>;

  void Start2() override;
  void Update2() override {}
  void CaptureStart();
  void ShareStart();
  void _Share(const std::string& imgPath);
  // Renders _captureCamera into `filename` as an RGB PNG; false when nothing was written.
  bool CaptureScreenShot();

  // The share message and the store link, as _Share hands them over.
  static std::string ShareMessage();
  static std::string StoreLink();

  static constexpr const char* FILENAME = "screenShot.png";
  std::string filename;
  wcSCCallBack _wcSCCallBack;
  wcSC2CallBack _wcSC2CallBack;
  engine::Ref<engine::Camera> _captureCamera;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .property(
            "FILENAME", [](const ShareController&) { return std::string(FILENAME); }, nullptr)
        .field("filename", &ShareController::filename)
        .field("_wcSCCallBack", &ShareController::_wcSCCallBack)
        .field("_wcSC2CallBack", &ShareController::_wcSC2CallBack)
        .field("_captureCamera", &ShareController::_captureCamera)
        .method("CaptureStart", &ShareController::CaptureStart)
        .method("ShareStart", &ShareController::ShareStart)
        .method("_Share", &ShareController::_Share)
        .method("CaptureScreenShot", &ShareController::CaptureScreenShot)
        .staticMethod("ShareMessage", &ShareController::ShareMessage)
        .staticMethod("StoreLink", &ShareController::StoreLink);
  }
};
