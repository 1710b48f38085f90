#pragma once
// Small builders for the objects and components of scene and template files, so the battle
// screen reads as a tree rather than as JSON punctuation. Keys come out in one fixed order and
// numbers are rounded to a thousandth, so the same description always writes the same bytes.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace stagegen {

using Json = nlohmann::ordered_json;

double round3(double v);
// The text of a file: one line per object key, with short components and lists of numbers on
// a line of their own, so the scenes read (and diff) well.
std::string formatJson(const Json& value);
Json vec(double x, double y);
Json vec(double x, double y, double z);

// One object of a scene or template file.
class Obj {
 public:
  explicit Obj(std::string name) : name_(std::move(name)) {}

  Obj& at(double x, double y, double z = 0);
  Obj& scale(double x, double y, double z = 1);
  Obj& size(double w, double h);
  Obj& pivot(double x, double y);
  Obj& rotation(double degrees);
  Obj& layer(int layer);
  Obj& tag(std::string tag);
  Obj& inactive();
  Obj& with(Json component);
  Obj& child(const Obj& child);
  Obj& children(const std::vector<Obj>& list);

  const std::string& name() const { return name_; }
  Json json() const;

 private:
  std::string name_;
  std::optional<std::string> tag_;
  std::optional<int> layer_;
  bool active_ = true;
  std::optional<Json> position_, scale_, pivot_, size_;
  std::optional<double> rotation_;
  std::vector<Json> components_;
  std::vector<Json> children_;
};

// Components. Colours are "#RRGGBB" or "#RRGGBBAA"; empty keeps the component's own.
Json component(const std::string& type);
Json spriteRenderer(const std::string& sprite, int order, const std::string& color = "");
Json image(const std::string& sprite, const std::string& color = "", bool raycast = true);

struct TextStyle {
  double size = 28;
  std::string color = "#FFFFFF";
  std::string align = "center";   // left, center, right
  std::string valign = "middle";  // top, middle, bottom
  bool wrap = true;
};
Json text(const std::string& content, const TextStyle& style);

// A button whose click calls `method` of `component` on the object at `target`.
Json button(const std::string& target, const std::string& component, const std::string& method,
            Json args = Json::array());
// A button that relays its click to the _Button on its own object, for code to wire.
Json relayButton(const std::string& self);

Json rigidbody(const std::string& type, double gravityScale, double mass = 0, double drag = 0,
               bool fixedRotation = false);
Json circleCollider(double radius, bool trigger, double offsetX = 0, double offsetY = 0);
Json boxCollider(double w, double h, bool trigger);
Json audioSource(const std::string& clip = "", bool loop = false, bool playOnAwake = false);

}  // namespace stagegen
