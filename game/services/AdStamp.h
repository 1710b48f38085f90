#pragma once
#include <cstdint>
#include <string>

namespace engine {
class LocalClock;
}

// The advertisement timers keep local moments as "yyyyMMddHHmmss" stamps, compared as whole
// numbers. The stamp of the engine's local clock now plus `secondsAhead` (which may be negative);
// without a clock, the system's.
std::string AdStamp(const engine::LocalClock* clock, int64_t secondsAhead = 0);
