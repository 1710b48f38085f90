#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's log: every line is kept with its level (the driver reads lines back by index, and
// tests count the errors a piece of play left behind) and echoed to standard error unless echo is
// turned off. Writing is safe from worker threads (reports); reading the lines belongs to the main
// thread.
class Log {
 public:
  enum class Level { Info, Warning, Error };

  void info(std::string_view text) { write(Level::Info, text); }
  void warning(std::string_view text) { write(Level::Warning, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  // A copy of the lines from index `first` on.
  std::vector<std::string> linesSince(size_t first);
  size_t lineCount();
  const std::vector<std::string>& lines() const { return lines_; }
  // The level of line `index`; Info for an index past the end.
  Level level(size_t index);
  void setEcho(bool echo) { echo_ = echo; }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    levels_.clear();
  }

 private:
  std::vector<std::string> lines_;
  std::vector<Level> levels_;  // beside lines_, one for each
  std::mutex mutex_;
  bool echo_ = true;
};

// The log of the current engine context; lines written before any context exists go to stderr.
Log& log();

}  // namespace engine
