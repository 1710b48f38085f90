#include "engine/core/local_clock.h"

#include <cstdio>

namespace engine {

std::tm LocalClock::now() const {
  if (!fixed_) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
  }
  // Normalise the fixed moment plus the game time gone by since it was set.
  std::tm moment = *fixed_;
  moment.tm_sec += static_cast<int>(gameSeconds_);
  moment.tm_isdst = -1;
  timegm(&moment);
  return moment;
}

bool LocalClock::set(std::string_view isoLocal) {
  std::tm moment{};
  std::string text(isoLocal);
  int matched =
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &moment.tm_year, &moment.tm_mon,
                  &moment.tm_mday, &moment.tm_hour, &moment.tm_min, &moment.tm_sec);
  if (matched != 6) return false;
  if (moment.tm_mon < 1 || moment.tm_mon > 12 || moment.tm_mday < 1 || moment.tm_mday > 31 ||
      moment.tm_hour > 23 || moment.tm_min > 59 || moment.tm_sec > 60)
    return false;
  moment.tm_year -= 1900;
  moment.tm_mon -= 1;
  fixed_ = moment;
  gameSeconds_ = 0;
  return true;
}

std::string LocalClock::format(std::string_view pattern) const {
  std::tm t = now();
  std::string out;
  char buffer[16];
  for (size_t i = 0; i < pattern.size();) {
    auto starts = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
    auto put = [&](int value, const char* fmt, size_t length) {
      std::snprintf(buffer, sizeof buffer, fmt, value);
      out += buffer;
      i += length;
    };
    if (starts("yyyy"))
      put(t.tm_year + 1900, "%04d", 4);
    else if (starts("MM"))
      put(t.tm_mon + 1, "%02d", 2);
    else if (starts("dd"))
      put(t.tm_mday, "%02d", 2);
    else if (starts("HH"))
      put(t.tm_hour, "%02d", 2);
    else if (starts("mm"))
      put(t.tm_min, "%02d", 2);
    else if (starts("ss"))
      put(t.tm_sec, "%02d", 2);
    else
      out += pattern[i++];
  }
  return out;
}

}  // namespace engine
