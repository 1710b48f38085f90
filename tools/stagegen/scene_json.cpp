/*
 * Builds scene objects as JSON and writes them out as text. An Obj collects its settings through
 * chained calls that return the object itself, json() turns it into a Json value, and the
 * component functions make the values handed to with(). Since child() converts at once, a tree is
 * built from the leaves up. formatJson then lays out the finished value, choosing between one line
 * and an indented block at each level.
 */
#include "tools/stagegen/scene_json.h"

#include <cmath>

namespace stagegen {

// 0.12345 becomes 0.123; -0.0004 rounds to -0 and leaves as plain 0.
double round3(double v) {
  double r = std::round(v * 1000) / 1000;
  return r == 0 ? 0 : r;  // no "-0.0" in the files
}

namespace {

// Whether a value may share one line: a list of plain values, or an object whose members are plain
// values or such lists. A list of vectors fails, and so does a button, whose onClick list holds an
// object. Empty lists and objects pass.
bool flat(const Json& v) {
  if (v.is_array()) {
    for (const Json& e : v)
      if (e.is_structured()) return false;
    return true;
  }
  if (v.is_object()) {
    for (const auto& [key, e] : v.items())
      if (e.is_object() || (e.is_array() && !flat(e))) return false;
    return true;
  }
  return true;
}

void format(const Json& v, int indent, std::string& out) {
  // Measured on the compact text plus the indent; the key before it and the spaces added below are
  // not counted.
  constexpr size_t kLine = 110;
  std::string one = v.dump();
  if (!v.is_structured() || (flat(v) && one.size() + indent <= kLine)) {
    // nlohmann writes compact separators; spaces after them read better.
    std::string spaced;
    // Tracks whether c is inside a string, so the colon in "Watch a video: double coins" gets no
    // extra space and an escaped quote doesn't end the string.
    bool quoted = false, escaped = false;
    for (char c : one) {
      spaced += c;
      if (escaped) {
        escaped = false;
      } else if (quoted && c == '\\') {
        escaped = true;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (!quoted && (c == ',' || c == ':')) {
        spaced += ' ';
      }
    }
    out += spaced;
    return;
  }
  std::string pad(indent + 1, ' ');
  bool object = v.is_object();
  out += object ? "{" : "[";
  bool first = true;
  // For a list, items() gives the index as the key, so only objects write it.
  for (const auto& [key, e] : v.items()) {
    out += first ? "" : ",";
    out += "\n" + pad;
    if (object) out += Json(key).dump() + ": ";
    format(e, indent + 1, out);
    first = false;
  }
  out += object ? "}" : "]";
}

}  // namespace

std::string formatJson(const Json& value) {
  std::string out;
  format(value, 0, out);
  return out + "\n";
}

Json vec(double x, double y) { return Json::array({round3(x), round3(y)}); }
Json vec(double x, double y, double z) { return Json::array({round3(x), round3(y), round3(z)}); }

Obj& Obj::at(double x, double y, double z) {
  position_ = vec(x, y, z);
  return *this;
}
Obj& Obj::scale(double x, double y, double z) {
  scale_ = vec(x, y, z);
  return *this;
}
Obj& Obj::size(double w, double h) {
  size_ = vec(w, h);
  return *this;
}
Obj& Obj::pivot(double x, double y) {
  pivot_ = vec(x, y);
  return *this;
}
Obj& Obj::rotation(double degrees) {
  rotation_ = round3(degrees);
  return *this;
}
Obj& Obj::layer(int layer) {
  layer_ = layer;
  return *this;
}
Obj& Obj::tag(std::string tag) {
  tag_ = std::move(tag);
  return *this;
}
Obj& Obj::inactive() {
  active_ = false;
  return *this;
}
// Nothing is merged by type: teamFighter adds two circle colliders and both are kept, in call
// order.
Obj& Obj::with(Json component) {
  components_.push_back(std::move(component));
  return *this;
}
// The child is copied as JSON here, so settings made on it afterwards don't reach the parent:
// fighterPanel gives its dead object both bars before adding it.
Obj& Obj::child(const Obj& child) {
  children_.push_back(child.json());
  return *this;
}
Obj& Obj::children(const std::vector<Obj>& list) {
  for (const Obj& c : list) child(c);
  return *this;
}

// Settings never made are omitted, while one set explicitly, even to layer 0, is written. The
// order of these lines is the key order in the file.
Json Obj::json() const {
  Json j;
  j["name"] = name_;
  if (tag_) j["tag"] = *tag_;
  if (layer_) j["layer"] = *layer_;
  if (!active_) j["active"] = false;
  if (position_) j["position"] = *position_;
  if (rotation_) j["rotation"] = *rotation_;
  if (scale_) j["scale"] = *scale_;
  if (pivot_) j["pivot"] = *pivot_;
  if (size_) j["size"] = *size_;
  if (!components_.empty()) j["components"] = components_;
  if (!children_.empty()) j["children"] = children_;
  return j;
}

Json component(const std::string& type) { return Json{{"type", type}}; }

Json spriteRenderer(const std::string& sprite, int order, const std::string& color) {
  Json c = component("SpriteRenderer");
  c["sprite"] = sprite;
  if (!color.empty()) c["color"] = color;
  c["sortingOrder"] = order;
  return c;
}

Json image(const std::string& sprite, const std::string& color, bool raycast) {
  Json c = component("Image");
  if (!sprite.empty()) c["sprite"] = sprite;
  if (!color.empty()) c["color"] = color;
  if (!raycast) c["raycastTarget"] = false;
  return c;
}

Json text(const std::string& content, const TextStyle& style) {
  Json c = component("Text");
  c["text"] = content;
  c["fontSize"] = style.size;
  c["color"] = style.color;
  c["alignment"] = style.align;
  c["verticalAlignment"] = style.valign;
  if (!style.wrap) c["wrap"] = false;
  return c;
}

Json button(const std::string& target, const std::string& component, const std::string& method,
            Json args) {
  Json binding{{"target", Json{{"path", target}}}, {"component", component}, {"method", method}};
  if (!args.empty()) binding["args"] = std::move(args);
  // The parameter named component hides the function, hence the qualified name.
  Json c = stagegen::component("Button");
  c["onClick"] = Json::array({binding});
  return c;
}

Json relayButton(const std::string& self) { return button(self, "_Button", "OnClick"); }

Json rigidbody(const std::string& type, double gravityScale, double mass, double drag,
               bool fixedRotation) {
  Json c = component("Rigidbody2D");
  c["bodyType"] = type;
  c["gravityScale"] = round3(gravityScale);
  if (mass > 0) c["mass"] = round3(mass);
  if (drag > 0) c["linearDrag"] = round3(drag);
  if (fixedRotation) c["fixedRotation"] = true;
  return c;
}

Json circleCollider(double radius, bool trigger, double offsetX, double offsetY) {
  Json c = component("CircleCollider2D");
  c["radius"] = round3(radius);
  if (trigger) c["isTrigger"] = true;
  if (offsetX != 0 || offsetY != 0) c["offset"] = vec(offsetX, offsetY);
  return c;
}

Json boxCollider(double w, double h, bool trigger) {
  Json c = component("BoxCollider2D");
  c["size"] = vec(w, h);
  if (trigger) c["isTrigger"] = true;
  return c;
}

Json audioSource(const std::string& clip, bool loop, bool playOnAwake) {
  Json c = component("AudioSource");
  if (!clip.empty()) c["clip"] = clip;
  if (loop) c["loop"] = true;
  if (playOnAwake) c["playOnAwake"] = true;
  return c;
}

}  // namespace stagegen
