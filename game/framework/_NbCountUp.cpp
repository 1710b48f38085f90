/*
 * AddNumb fixes the amount and its step; each TimeUpdate moves one step from the remainder to the
 * shown number.
 */
#include "game/framework/_NbCountUp.h"

void _NbCountUp::AddNumb(int n) {
  addnumb = n;
  adval = (n >= 1 && n <= 9) ? 1 : n / 10;
}

void _NbCountUp::TimeUpdate() {
  // An amount of 25 has step 2: twelve steps leave 1, which this makes the last step.
  if (addnumb < adval) adval = addnumb;
  addnumb -= adval;
  numb += adval;
  if (auto* label = gameObject().getComponent<engine::Text>()) label->text = Kanma(numb) + " ";
}
