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

namespace {

// The digits of text[first, first + count) as a number, or -1 when any of them is not a digit.
int digits(std::string_view text, size_t first, size_t count) {
  int value = 0;
  for (size_t i = first; i < first + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

int daysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool LocalClock::set(std::string_view isoLocal) {
  // Exactly YYYY-MM-DDTHH:MM:SS; a moment that does not exist (30 February, 24:00) is refused
  // rather than rolled over into the next month or day.
  const std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (isoLocal.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] != 'd' && isoLocal[i] != shape[i]) return false;
  int year = digits(isoLocal, 0, 4), month = digits(isoLocal, 5, 2), day = digits(isoLocal, 8, 2);
  int hour = digits(isoLocal, 11, 2), minute = digits(isoLocal, 14, 2);
  int second = digits(isoLocal, 17, 2);
  if (year < 0 || month < 1 || month > 12 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return false;
  if (day < 1 || day > daysInMonth(year, month)) return false;
  std::tm moment{};
  moment.tm_year = year - 1900;
  moment.tm_mon = month - 1;
  moment.tm_mday = day;
  moment.tm_hour = hour;
  moment.tm_min = minute;
  moment.tm_sec = second;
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
