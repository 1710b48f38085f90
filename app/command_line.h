#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player (or a script) asked for on the command line.
struct CommandLine {
  enum class Display { Window, Fullscreen, Headless };
  enum class Action { Play, Help, Version, CheckData };

  Action action = Action::Play;
  Display display = Display::Window;
  bool driver = false;
  std::string dataDir;
  std::string language;  // as named: "Japanese", "ja_JP"...
  std::optional<uint64_t> seed;
  std::string scene;
  std::optional<long> frames;
  std::string screenshot;

  // Reads argv[1..]; on a bad command line answers none and `error` says what was wrong.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string* error);
  static std::string usage();
};
