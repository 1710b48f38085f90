#include "tools/stagegen/battle_screen.h"

#include <string>

namespace stagegen {

namespace {

// The reference screen is 720 x 1280 pixels; the view 7.2 x 12.8 units.
constexpr double kPixel = 0.01;
constexpr double kScreenW = 720, kScreenH = 1280;

const char* kDark = "#3A2E24";
const char* kDefaultInsect = "btl42";
const char* kDefaultSkillIcon = "Sprites/waza/wz_tackle";
const char* kMain = "Main";

TextStyle style(double size, std::string color = "#FFFFFF", std::string align = "center",
                std::string valign = "middle") {
  TextStyle s;
  s.size = size;
  s.color = std::move(color);
  s.align = std::move(align);
  s.valign = std::move(valign);
  return s;
}

Obj label(const std::string& name, const std::string& content, double x, double y, double w,
          double h, const TextStyle& s) {
  return std::move(Obj(name).at(x, y).size(w, h).with(text(content, s)));
}

Obj picture(const std::string& name, const std::string& sprite, double x, double y, double w,
            double h, const std::string& color = "") {
  return std::move(Obj(name).at(x, y).size(w, h).with(image(sprite, color)));
}

// A result panel's frame: a flat sheet with a darker edge (a rounded panel picture stretched this
// far would thicken its border).
std::vector<Obj> frame(double y, double w, double h) {
  return {picture("frameEdge", "Sprites/square", 0, y, w + 16, h + 16, "#7A4E2C"),
          picture("frame", "Sprites/square", 0, y, w, h, "#FFF6E6")};
}

// A full-screen shade that also keeps taps off whatever lies under a panel.
Obj shade(const std::string& color) {
  return picture("shade", "Sprites/square", 0, 0, kScreenW, kScreenH, color);
}

// A wide button with a message label; `binding` is its Button component.
Obj wideButton(const std::string& name, double x, double y, double w, const std::string& color,
               const std::string& messageId, const std::string& english, Json binding) {
  return std::move(Obj(name)
                       .at(x, y)
                       .size(w, 104)
                       .with(image("Sprites/button", color))
                       .with(std::move(binding))
                       .child(label(messageId, english, 0, 0, w - 24, 96, style(34, kDark))));
}

// --- the fighter panels along the bottom ---

// One skill button: the icon, its cool-down shade (it shrinks from the top as the lock runs
// out, so it stands on its bottom edge) and the skill's name under the button.
Obj skillButton(const std::string& panel, const std::string& name, double x, double y,
                const Palette& p) {
  std::string self = "Canvas/" + panel + "/" + name;
  return std::move(Obj(name)
                       .at(x, y)
                       .size(100, 100)
                       .with(image("Sprites/button", p.panel))
                       .with(relayButton(self))
                       .with(component("_Button"))
                       .child(picture("waza", kDefaultSkillIcon, 0, 8, 70, 70))
                       .child(Obj("lockimg").inactive().at(0, -27).pivot(0.5, 0).size(70, 70).with(
                           image("Sprites/lockshade", "", false)))
                       // Small enough that the longest word of a skill's name fits a line
                       // of its own, so names wrap between words.
                       .child(Obj("wazan").at(0, -82).size(118, 60).with(
                           text("", style(22, kDark, "center", "top")))));
}

Obj fighterPanel(int n, const Palette& p) {
  std::string name = "pnl" + std::to_string(n);
  // The knock-out mark and its countdown bar are drawn 1.6 times their size: the battle code
  // sets the bar in small units (63 x 8.85).
  Obj dead = Obj("deadimg");
  dead.inactive().at(0, 112).size(64, 64).scale(1.6, 1.6).with(image("Sprites/dead"));
  dead.child(Obj("dedbarbk")
                 .at(-31.5, -27)
                 .pivot(0, 0.5)
                 .size(63, 8.85)
                 .with(image("Sprites/bar", "#2A2020", false)));
  dead.child(Obj("dedbar")
                 .at(-31.5, -27)
                 .pivot(0, 0.5)
                 .size(63, 8.85)
                 .with(image("Sprites/bar", "#FF5A5A", false)));
  return std::move(Obj(name)
                       .at((n - 2) * 240, -465)
                       .size(236, 340)
                       .with(image("Sprites/fpanel", p.panel))
                       .child(picture("faceframe", "Sprites/face_frame", 0, 112, 116, 116))
                       .child(Obj("face")
                                  .at(0, 112)
                                  .size(98, 98)
                                  .with(image(std::string("Char/") + kDefaultInsect))
                                  // Two lines: many insects have long names.
                                  .child(label("name", "", 0, -78, 230, 56, style(24, kDark))))
                       .child(dead)
                       .child(skillButton(name, "waza1", -58, -48, p))
                       .child(skillButton(name, "waza2", 58, -48, p)));
}

// --- the top of the screen ---

Obj counter(const std::string& name, const std::string& icon, double y) {
  return std::move(Obj(name)
                       .at(-84, y)
                       .size(120, 48)
                       .with(text("0", style(34, "#FFFFFF", "left")))
                       .child(picture("icon", icon, -88, 0, 50, 50)));
}

// The top-right group. The dressing pass moves "RightTop" to the view's top-right corner, so
// its children are placed from that corner.
Obj rightTop() {
  return std::move(
      Obj("RightTop")
          .at(kScreenW / 2, kScreenH / 2)
          .child(counter("knCount", "Sprites/kinomi1", -56))
          .child(counter("lfCount", "Sprites/kinomiLeaf", -112))
          // One level down: the jungle paints RightTop's own children black, and
          // the button keeps its colours.
          .child(Obj("buttons").child(Obj("camchange")
                                          .at(-62, -196)
                                          .size(92, 92)
                                          .with(image("Sprites/camchange"))
                                          .with(button(kMain, "bMain", "CamChange")))));
}

// --- the tutorial panel, shown at the first contact of the very first battle ---

Obj tutorialPanel() {
  // The panel's button resumes the battle with a step other than 0, so the rest of this first
  // battle is still the tutorial (no advertisement when it ends).
  return std::move(Obj("ttpnl")
                       .inactive()
                       .size(kScreenW, kScreenH)
                       .child(shade("#00000099"))
                       .child(picture("ttframe", "Sprites/ttpnl", 0, 60, 640, 520))
                       .child(label("_C262262",
                                    "Your insects attack by themselves.\nUse the buttons below "
                                    "to fire skills!",
                                    0, 150, 560, 220, style(34, kDark)))
                       .child(wideButton("ttbtn", 0, -80, 380, "#FFFFFF", "_C262263", "Got it!",
                                         button(kMain, "bMain", "ttNext", Json::array({3})))));
}

// --- the first victory panel: experience, levels and leaf slots of the three insects ---

// Leaf slots an insect has (every insect is made with eight).
constexpr int kLeafSlots = 8;

Obj bar(const std::string& name, double x, double y, double w, double h, const std::string& color) {
  return std::move(Obj(name)
                       .at(x, y)
                       .size(w, h)
                       .with(image("Sprites/bar", "#5A5048", false))
                       .child(Obj("bar")
                                  .at(-w / 2, 0)
                                  .pivot(0, 0.5)
                                  .size(w, h)
                                  .with(image("Sprites/bar", color, false))
                                  .with(component("_BarCtrl"))));
}

Obj leafSlot(int s) {
  return std::move(Obj("pup" + std::to_string(s))
                       .at(-189 + 54 * (s - 1), 8)
                       .size(48, 48)
                       .with(image("Sprites/panel", "#E6DCCB", false))
                       .child(picture("tpicon", "Sprites/love", 0, 0, 36, 36))
                       .child(picture("lock", "Sprites/lockshade", 0, 0, 48, 48))
                       .child(bar("nxtbar", 0, -34, 46, 10, "#FFC93C")));
}

Obj insectResult(int i, const Palette& p) {
  Obj level("lvlPnl");
  level.at(70, 22).size(430, 50);
  level.child(label("pnllvl", "Lv.1", -145, 0, 150, 44, style(26, kDark, "left")));
  level.child(bar("nxtbar", 75, 0, 260, 24, p.bar));
  // The level-up sparkle blinks over the level number when it rises.
  level.child(Obj("lvlupefct")
                  .at(-160, 0)
                  .size(130, 70)
                  .with(image("Sprites/spark", "#FFFFFF", false))
                  .with(component("_BrinkAlpha")));
  Obj leaves("lfpnl");
  leaves.at(70, -62).size(430, 80);
  for (int s = 1; s <= kLeafSlots; ++s) leaves.child(leafSlot(s));
  return std::move(Obj("newClPanel" + std::to_string(i))
                       .at(0, 330 - 255 * (i - 1))
                       .size(640, 236)
                       .with(image("Sprites/square", "#F3E4CF"))
                       .child(Obj("fimg")
                                  .at(-222, 10)
                                  .size(150, 150)
                                  .with(image("Sprites/face_frame"))
                                  .child(picture("pnlface", std::string("Char/") + kDefaultInsect,
                                                 0, 0, 128, 128)))
                       .child(label("pnlname", "", 70, 80, 430, 44, style(30, kDark, "left")))
                       .child(level)
                       .child(leaves));
}

Obj endPanel(const Palette& p) {
  Obj panel("EndPanel");
  panel.inactive().size(kScreenW, kScreenH);
  panel.child(shade("#000000A6"));
  panel.children(frame(20, 672, 1110));
  panel.child(label("_C262252", "Stage Clear!", 0, 522, 640, 80, style(52, p.title)));
  for (int i = 1; i <= 3; ++i) panel.child(insectResult(i, p));
  panel.child(wideButton("EndBtn", 0, -440, 380, p.bar, "_C262253", "Next",
                         button(kMain, "bMain", "EndPanelOpen2")));
  return panel;
}

// --- the second victory panel: coins, leaves and nuts ---

Obj endPanel2(const Palette& p) {
  // The coins count up in twenty steps a second rather than one.
  Json count = component("_NbCountUp");
  count["_TimeCountVal"] = 0.05;
  Obj coins("cointxt");
  coins.at(70, -250).size(300, 80).with(text("0", style(52, kDark, "left"))).with(count);
  Obj panel("EndPanel2");
  panel.inactive().size(kScreenW, kScreenH);
  panel.child(shade("#000000A6"));
  panel.children(frame(20, 672, 1110));
  panel.child(label("_C262254", "Rewards", 0, 500, 640, 80, style(52, p.title)));
  panel.child(Obj("gtitems").at(0, 140).size(600, 560));
  panel.child(picture("coinicon", "Sprites/coin", -130, -250, 88, 88));
  panel.child(coins);
  panel.child(wideButton("VidzButton", 0, -372, 520, "#FFC45C", "_C262255",
                         "Watch a video: double coins", relayButton("Canvas/EndPanel2/VidzButton"))
                  .with(component("_Button")));
  panel.child(wideButton("MapBtn", 0, -490, 380, p.bar, "_C262253", "Next",
                         button(kMain, "bMain", "GoMap")));
  return panel;
}

}  // namespace

Obj mainCamera(const Area& area) {
  Json camera = component("Camera");
  camera["orthographicSize"] = 6.4;
  camera["backgroundColor"] = area.palette.background;
  return std::move(Obj("Main Camera")
                       .tag("MainCamera")
                       .at(area.start.x, area.start.y, -10)
                       .with(camera)
                       .with(audioSource())
                       .child(canvas(area))
                       // The weather line, just inside the top of the view so rain and snow
                       // start on screen.
                       .child(Obj("camps1").at(-3.4, 6.2, 10))
                       .child(Obj("camps2").at(3.4, 6.2, 10)));
}

// The battle's own sound player carries the music: the boss's warning and fall stop and swap
// the clip on it, and the other areas' music replaces it there.
Obj mainControl(const Area& area) {
  Json main = component("bMain");
  const std::pair<const char*, const char*> clips[] = {
      {"audPuni", "puni"},     {"audBu", "bu"},
      {"audSyakin", "syakin"}, {"audPon", "pon"},
      {"audLvlup", "lvlup"},   {"audAtck", "atck"},
      {"audStart", "start"},   {"audCoin", "coin"},
      {"audPaku", "paku"},     {"btnSound", "button"},
      {"audPppn", "pppn"},     {"audPeko", "peko"},
      {"audKyurin", "kyurin"}, {"audKyurururu", "kyurururu"}};
  for (const auto& [field, clip] : clips) main[field] = std::string("Audio/") + clip;
  return std::move(Obj(kMain).with(main).with(audioSource(area.music, true, !area.music.empty())));
}

Obj charList() { return Obj("CharList"); }

Obj teamFighter(int n, Point at, const ArtSizes& art) {
  // The life bar, its backing and the shadow are sized in world units from their pictures.
  auto fit = [&art](const std::string& sprite, double w, double h) {
    PixelSize px = art.of(sprite, {100, 100});
    return std::pair{w / ArtSizes::units(px.w), h / ArtSizes::units(px.h)};
  };
  auto [backX, backY] = fit("Sprites/square", 0.96, 0.17);
  auto [shadowX, shadowY] = fit("Sprites/shadow", 0.9, 0.45);
  auto [barX, barY] = fit("Sprites/lifebar", 0.9, 0.11);
  Json body = rigidbody("dynamic", 0, 1, 0, true);
  return std::move(
      Obj("player" + std::to_string(n))
          .at(at.x, at.y)
          .layer(kTeamLayer)
          .with(body)
          .with(circleCollider(0.35, false))
          .with(circleCollider(0.55, true))
          .with(component("bPlayer"))
          .child(Obj("shadow")
                     .at(0, -0.1)
                     .scale(shadowX, shadowY)
                     .with(spriteRenderer("Sprites/shadow", 9, "#00000080")))
          .child(Obj("img")
                     .layer(kTeamLayer)
                     .with(spriteRenderer(std::string("Image/") + kDefaultInsect + "_001", 10))
                     .with(component("_Animation"))
                     .child(Obj("atbase")
                                .at(0, 0.8)
                                .layer(kTeamStrikeLayer)
                                .with(circleCollider(0.5, true))
                                .with(component("bPlayerAtbase"))))
          .child(Obj("lbarbk")
                     .at(0, 0.7)
                     .scale(backX, backY)
                     .with(spriteRenderer("Sprites/square", 11, "#202020C0")))
          .child(Obj("lbar")
                     .at(0, 0.7)
                     .scale(barX, barY)
                     .with(spriteRenderer("Sprites/lifebar", 12, "#58E06A"))));
}

Obj canvas(const Area& area) {
  const Palette& p = area.palette;
  Obj c("Canvas");
  c.at(0, 0, 10).scale(kPixel, kPixel).size(kScreenW, kScreenH).with(component("Canvas"));
  c.child(Obj("counterback")
              .at(kScreenW / 2 - 110, kScreenH / 2 - 84)
              .size(210, 124)
              .with(image("Sprites/panel", p.counterBack, false)));
  c.child(Obj("StageLevel")
              .at(0, 590)
              .size(300, 84)
              .with(image("Sprites/stageplate", "", false))
              .with(text("Lv. 1", style(36, p.title))));
  c.child(rightTop());
  // The wave alert shows here, below the top-right buttons.
  c.child(Obj("Comment").at(0, 240).size(kScreenW, 50));
  for (int n = 1; n <= 3; ++n) c.child(fighterPanel(n, p));
  c.child(tutorialPanel());
  c.child(endPanel(p));
  c.child(endPanel2(p));
  return c;
}

}  // namespace stagegen
