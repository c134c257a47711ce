/*
 * Turns argv into the option fields that main reads before it starts anything else. Parse walks
 * the arguments once, left to right, storing each value as it goes, and checks the rules that span
 * several options only after the walk, so options may come in any order. The first problem ends
 * the parse with a text for the user, and fields set before it keep their values. Usage is text
 * kept by hand, so a new option needs a branch in Parse and a line there.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "app/DevDialogs.h"

namespace {
// Accepts a whole decimal number with nothing after it: "12" gives 12, while "12x" stops at the x
// and fails. Null, which stands for a missing value, and empty text fail too, and out is written
// only on success.
bool ParseInt(const char* text, int64_t& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (*end != '\0') return false;
  out = v;
  return true;
}
}  // namespace

const char* CommandLine::Usage() {
  return "usage: dunehop [options]\n"
         "  --headless          no window and no sound, virtual clock with fixed 1/60 s frames\n"
         "  --frames N          run N frames, then exit\n"
         "  --data-dir DIR      where saved data lives (default: $XDG_DATA_HOME/dunehop)\n"
         "  --screenshot FILE   save the last frame as a PNG\n"
         "  --screenshot-dir DIR  save each of the last 60 frames as DIR/frame-NNNNN.png (needs --frames)\n"
         "  --mode MODE         cup, adventure or dailycup: start a race at once (demo: the engine demo)\n"
         "  --level N           the cup level or adventure map of that race (default 1)\n"
         "  --car N             race car N (given to the profile of that data folder if it lacks it)\n"
         "  --map-file FILE     map text for a daily-cup race\n"
         "  --autopilot         a driver that holds the gas and balances the car\n"
         "  --driver NAME       that driver at the wheel: autopilot, newcomer (lifts off when the\n"
         "                      nose rears up, never brakes) or gas (holds the gas, nothing else)\n"
         "  --benchmark         measure frame times with no frame cap and no vsync, print one JSON line:\n"
         "                      a race with --mode (1800 frames unless --frames), else the start to home\n"
         "  --until-gameover    end the run when the race ends and print its result\n"
         "  --server URL        the game server, e.g. http://127.0.0.1:1998/socket.io/ (default: the\n"
         "                      remote settings; headless runs connect only with this option)\n"
         "  --dialog NAME       open a reward screen on the home screen: shop, missions, piggy, daily,\n"
         "                      info, settings, rate, name, newmap, reward or chest\n"
         "  --clock-hours H     move the wall clock H hours (box timers, daily reward, missions)\n"
         "  --test-panels       the home screen's hidden test panel and the race's tuning panel work\n";
}

std::optional<std::string> CommandLine::Parse(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Fetches the option's argument by moving i onto it, so the loop's own ++i then goes on to the
    // next option. Null means the command line ended; a following word is taken as it is, even one
    // that starts with dashes.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (a == "--headless") {
      headless = true;
    } else if (a == "--autopilot") {
      autopilot = true;
    } else if (a == "--driver") {
      const char* v = value("--driver");
      if (!v) return "--driver needs a name (autopilot, newcomer or gas)";
      driver = v;
      autopilot = true;
    } else if (a == "--benchmark") {
      benchmark = true;
    } else if (a == "--until-gameover") {
      untilGameOver = true;
    } else if (a == "--test-panels") {
      testPanels = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, and main looks at the error first, so a bad option later on
      // the line still wins.
      help = true;
    } else if (a == "--frames") {
      if (!ParseInt(value("--frames"), frames) || frames < 0) return "--frames needs a whole number of frames";
    } else if (a == "--level") {
      int64_t v = 0;
      if (!ParseInt(value("--level"), v)) return "--level needs a number";
      level = static_cast<int>(v);
    } else if (a == "--car") {
      int64_t v = 0;
      if (!ParseInt(value("--car"), v) || v < 0) return "--car needs a car number";
      car = static_cast<int>(v);
    } else if (a == "--clock-hours") {
      const char* v = value("--clock-hours");
      char* end = nullptr;
      clockHours = v ? std::strtod(v, &end) : 0.0;
      if (!v || end == v || *end != '\0') return "--clock-hours needs a number of hours";
    } else if (a == "--data-dir" || a == "--screenshot" || a == "--mode" || a == "--map-file" || a == "--server" ||
               a == "--dialog" || a == "--screenshot-dir") {
      // The view a still shows the option's name after value has moved i on, which the error text
      // and the choice of target below rely on.
      const char* v = value(argv[i]);
      if (!v) return std::string(a) + " needs a value";
      // serverUrl is the last arm and has no test of its own, so an option added to the condition
      // above needs an arm here, or its value lands in the server address.
      std::string& target = a == "--data-dir"     ? dataDir
                            : a == "--screenshot" ? screenshot
                            : a == "--mode"       ? mode
                            : a == "--map-file"   ? mapFile
                            : a == "--dialog"     ? dialog
                            : a == "--screenshot-dir" ? screenshotDir
                                                  : serverUrl;
      target = v;
    } else {
      return "unknown option " + std::string(a);
    }
  }
  if (!mode.empty() && mode != "cup" && mode != "adventure" && mode != "dailycup" && mode != "demo")
    return "--mode must be cup, adventure, dailycup or demo";
  if (level != -1 && level < 1) return "--level needs a level of 1 or more";
  if (car >= 0 && (mode.empty() || mode == "demo")) return "--car goes with --mode cup, adventure or dailycup";
  if (!mapFile.empty() && mode != "dailycup") return "--map-file goes with --mode dailycup";
  // The saving loop counts back from the total to find its first picture, so it needs a frame
  // count up front.
  if (!screenshotDir.empty() && frames < 0) return "--screenshot-dir goes with --frames";
  if (!dialog.empty() && !DevDialogs::Known(dialog)) return "unknown --dialog " + dialog;
  return std::nullopt;
}
