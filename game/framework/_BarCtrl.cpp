/*
 * Sizes the bar from `nx`, the current width. Set moves it to the target at once, while Change
 * only stores the target `mxx` and the speed `sx`, and Update2 then does the moving.
 */
#include "game/framework/_BarCtrl.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"

namespace {
std::string number(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
}  // namespace

float _BarCtrl::widthOf(float base, float nxtVal) const {
  if (base == 0) return 0;
  return nxtVal / base * bsBar.size().x;
}

void _BarCtrl::showWidth(float width) { gameObject().setSize({width, bsBar.size().y}); }

void _BarCtrl::Start2() {
  bsBar = gameObject().parent();
  gameObject().setSize(bsBar.size());
}

void _BarCtrl::Set(float base, float nxtVal) {
  bkNxtVal = nxtVal;
  // Set may be called before Start2 has found the frame.
  if (!bsBar) bsBar = gameObject().parent();
  bsVal = base;
  // A speed left by an earlier Change does no harm, since Update2 clamps `nx` back to `mxx`.
  nx = mxx = widthOf(base, nxtVal);
  showWidth(nx);
}

void _BarCtrl::Change(float base, float nxtVal) {
  engine::log().info(number(base) + " : " + number(nxtVal));
  if (!bsBar) bsBar = gameObject().parent();
  nx = gameObject().size().x;
  mxx = widthOf(base, nxtVal);
  // The whole distance is the speed per second: going from 100 to 40 gives -60, which arrives
  // after one second.
  sx = mxx - nx;
}

void _BarCtrl::Update2() {
  nx += sx * deltaTime();
  // The growth stops at the target, from whichever side it comes.
  nx = sx >= 0 ? std::min(nx, mxx) : std::max(nx, mxx);
  showWidth(nx);
}
