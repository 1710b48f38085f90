#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The local wall clock. By default the system's; once set (driver, tests) it starts from the set
// moment and runs on with game time, so date stamps are repeatable.
class LocalClock {
 public:
  // Seconds since the epoch, local time as broken-down fields.
  std::tm now() const;
  // Parses "YYYY-MM-DDTHH:MM:SS" and fixes the clock there; false (the clock unchanged) when the
  // text is not that shape or names a moment that does not exist.
  bool set(std::string_view isoLocal);
  void useSystem() { fixed_.reset(); }
  void advance(double seconds) { gameSeconds_ += seconds; }
  bool isFixed() const { return fixed_.has_value(); }
  // now() written with a pattern of yyyy, MM, dd, HH, mm, ss ("yyyyMMddHHmmss").
  std::string format(std::string_view pattern) const;

 private:
  std::optional<std::tm> fixed_;
  double gameSeconds_ = 0;
};

}  // namespace engine
