/*
 * Walks the argument list once from left to right and fills a CommandLine, or stops at the first
 * problem with one line of text for the user. Options that take a value are looked up in a table
 * that pairs each flag with a function storing the value; flags without a value, and the
 * check-data word, go through the if chain below it. A repeated option replaces the earlier one,
 * except that two different display flags are refused.
 */
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <limits>

#include "engine/platform/app_info.h"

namespace {

// The whole text must be a number in range: "12abc", "-1" for a count, or "" are refused.
template <class T>
std::optional<T> parseWhole(const std::string& text, T low, T high) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no leading space and accepts no plus sign, so " 5" and "+5" fail as well. A
  // number too large for T is reported through ec, and ptr shows where reading stopped: at the "a"
  // of "12abc", short of end.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args,
                                              std::string* error) {
  CommandLine cl;
  // Each option that takes a value: what it needs, and how it is applied (an error text when
  // the value does not fit).
  using Apply = std::function<std::string(CommandLine&, const std::string&)>;
  struct ValueOption {
    const char* flag;
    // Completes the message for a missing or empty value, as in "--seed needs a whole number".
    const char* what;
    Apply apply;
  };
  const ValueOption valueOptions[] = {
      {"--data-dir", "a folder",
       [](CommandLine& c, const std::string& v) {
         c.dataDir = v;
         return std::string();
       }},
      {"--lang", "a language such as Japanese or English",
       [](CommandLine& c, const std::string& v) {
         if (!engine::AppInfo::languageOfFlag(v))
           return "unknown language \"" + v +
                  "\" for --lang (give a name such as Japanese or English, or a code such as ja)";
         // Stored as typed; the lookup above only decides whether the name is known.
         c.language = v;
         // Both returns of this lambda must have the same type, so a bare "" would not compile
         // beside the std::string built above.
         return std::string();
       }},
      {"--seed", "a whole number",
       [](CommandLine& c, const std::string& v) {
         c.seed = parseWhole<uint64_t>(v, 0, std::numeric_limits<uint64_t>::max());
         return c.seed ? "" : "--seed needs a whole number from 0 up, not \"" + v + "\"";
       }},
      {"--scene", "a scene name",
       [](CommandLine& c, const std::string& v) {
         c.scene = v;
         return std::string();
       }},
      {"--frames", "a number of frames",
       [](CommandLine& c, const std::string& v) {
         // The field is a long, but the limit is that of int because play() narrows the count to
         // int for runFrames(). Zero is accepted and differs from no value: a headless run then
         // steps no frames instead of its default number.
         c.frames = parseWhole<long>(v, 0, std::numeric_limits<int>::max());
         return c.frames ? "" : "--frames needs a whole number from 0 up, not \"" + v + "\"";
       }},
      {"--screenshot", "a file name",
       [](CommandLine& c, const std::string& v) {
         c.screenshot = v;
         return std::string();
       }},
  };
  // The display starts as Window, so its value alone cannot tell the default from a given
  // --windowed. Without this flag a lone --headless would seem to clash with the default.
  bool displayGiven = false;
  auto fail = [&](std::string why) -> std::optional<CommandLine> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // "--seed=5" is the same as "--seed 5".
    size_t eq = arg.find('=');
    // Only the first "=" splits, so "--data-dir=a=b" gives the folder "a=b". An argument without
    // the leading dashes stays whole.
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }

    const ValueOption* option = nullptr;
    for (const ValueOption& o : valueOptions)
      if (arg == o.flag) option = &o;
    if (option) {
      std::optional<std::string> value = inlineValue;
      // Stepping i here keeps the loop from reading the value again as an argument of its own. An
      // inline value blocks this even when empty: "--seed= 5" fails rather than taking the 5.
      if (!value && i + 1 < args.size()) value = args[++i];
      if (!value || value->empty()) return fail(arg + " needs " + option->what);
      std::string problem = option->apply(cl, *value);
      if (!problem.empty()) return fail(problem);
      continue;
    }
    // Value options have already left through continue, so an "=" here belongs to a flag that
    // takes no value or to an unknown one; the list only picks the message.
    if (inlineValue) {
      bool known = arg == "--help" || arg == "--version" || arg == "--headless" ||
                   arg == "--windowed" || arg == "--fullscreen" || arg == "--driver";
      return fail(known ? arg + " takes no value" : "unknown option " + arg);
    }
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad argument after --help is still an error, and a later --version
      // or check-data replaces this action.
      cl.action = Action::Help;
    } else if (arg == "--version") {
      cl.action = Action::Version;
    } else if (arg == "--headless" || arg == "--windowed" || arg == "--fullscreen") {
      Display d = arg == "--headless"   ? Display::Headless
                  : arg == "--windowed" ? Display::Window
                                        : Display::Fullscreen;
      // Two different display flags contradict each other; the same one twice is harmless.
      if (displayGiven && cl.display != d)
        return fail("choose one of --headless, --windowed and --fullscreen");
      displayGiven = true;
      cl.display = d;
    } else if (arg == "--driver") {
      cl.driver = true;
    } else if (arg == "check-data") {
      cl.action = Action::CheckData;
    } else if (arg.rfind("-", 0) == 0) {
      return fail("unknown option " + arg);
    } else {
      return fail("unexpected argument \"" + arg + "\"");
    }
  }
  return cl;
}

// This text is written by hand, not built from the option table, so a new option must be added
// here as well as in parse().
std::string CommandLine::usage() {
  return R"(usage: marrowfen [OPTIONS]
       marrowfen check-data

  --headless          run without a window (frames on a virtual clock, no sound device)
  --windowed          play in a window (the default)
  --fullscreen        play on the whole screen
  --data-dir DIR      keep the save data in DIR (default: $XDG_DATA_HOME/marrowfen)
  --lang NAME         play in language NAME (Japanese, English, or a code such as ja)
  --seed N            seed the random source with N, so a run can be repeated
  --scene NAME        start in scene NAME
  --frames N          run N frames, then exit
  --screenshot FILE   with --frames: write a picture of the last frame to FILE (PNG)
  --driver            answer automation requests, one JSON line each, on standard input;
                      in a window the game runs in real time beside them (with --frames,
                      or headless, frames run only when a request asks)
  --version           print the version
  --help              print this text

  check-data          check the master tables and the message table, then exit

Without a display, run headless (marrowfen --headless) or under a virtual display
(xvfb-run marrowfen).
)";
}
