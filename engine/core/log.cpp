/*
 * Stores lines and levels in two parallel vectors guarded by one mutex, and chooses which Log a
 * caller reaches.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/context.h"

namespace engine {

void Log::write(Level level, std::string_view text) {
  std::string line;
  if (level == Level::Warning) line = "warning: ";
  if (level == Level::Error) line = "error: ";
  line.append(text);
  // Both pushes share one lock so that indexes stay matched; the echo must come before the line is
  // moved away.
  std::lock_guard lock(mutex_);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  lines_.push_back(std::move(line));
  levels_.push_back(level);
}

std::vector<std::string> Log::linesSince(size_t first) {
  std::lock_guard lock(mutex_);
  // Without this, a start past the end would form an invalid range.
  if (first >= lines_.size()) return {};
  return {lines_.begin() + static_cast<long>(first), lines_.end()};
}

Log::Level Log::level(size_t index) {
  std::lock_guard lock(mutex_);
  return index < levels_.size() ? levels_[index] : Level::Info;
}

size_t Log::lineCount() {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

Log& log() {
  // Built on the first call and shared by callers without a context log.
  static Log fallback;
  Context* context = Context::current();
  if (context && context->log) return *context->log;
  return fallback;
}

}  // namespace engine
