#pragma once
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"

namespace engine {

class World;
class GameObject;
class Camera;

// Walks the active objects of the world in tree order and turns their visual components into
// one frame's draw list: sprites in world space, canvas subtrees in screen space.
class SceneDrawer {
 public:
  static CameraView cameraView(const Camera* camera);
  static DrawList build(const World& world);
  // The screen rectangle (reference pixels, top-left origin) of a UI object under a canvas.
  static Rect screenRect(const GameObject& uiObject);
  // True when the object sits under a canvas (it then uses screen-space UI units).
  static bool underCanvas(const GameObject& object);
  // The roots of the loaded scene and of the objects kept across loads, in drawing order: tree
  // order, except that a root canvas of a higher sorting order draws (and takes the pointer)
  // above one of a lower order wherever it stands. Roots without a canvas count as order 0.
  // The drawer and the pointer routing both walk this order, so what is seen on top is what
  // receives the tap.
  static std::vector<GameObject> rootsInDrawingOrder(const World& world);
};

}  // namespace engine
