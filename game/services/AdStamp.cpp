#include "game/services/AdStamp.h"

#include <cstdio>
#include <ctime>

#include "engine/core/local_clock.h"

std::string AdStamp(const engine::LocalClock* clock, int64_t secondsAhead) {
  engine::LocalClock system;
  std::tm t = (clock ? *clock : system).now();
  // Broken-down local fields moved and normalised as they stand: a stamp an hour ahead reads an
  // hour later on the wall clock, whatever daylight saving does in between.
  t.tm_sec += static_cast<int>(secondsAhead);
  timegm(&t);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}
