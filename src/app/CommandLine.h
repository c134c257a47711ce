#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Developer options of the dunehop binary.
struct CommandLine {
  bool headless = false;
  int64_t frames = -1;
  std::string dataDir;
  std::string screenshot;
  std::string screenshotDir;  // --screenshot-dir: the last SEQUENCE_FRAMES frames as PNGs there
  static constexpr int SEQUENCE_FRAMES = 60;  // a second of frames at 60 Hz
  std::string mode;
  int level = -1;
  int car = -1;  // --car: the car of that race
  std::string mapFile;
  std::string serverUrl;
  bool autopilot = false;
  std::string driver = "autopilot";  // the autopilot's style, --driver
  bool untilGameOver = false;
  bool testPanels = false;  // the hidden test panel and the tuning panel can be opened
  bool benchmark = false;
  bool help = false;
  std::string dialog;       // a reward screen to open on the home screen
  double clockHours = 0.0;  // moves the wall clock

  // Returns an error text for a bad command line, or nothing. The mode must be cup, adventure
  // or dailycup, a level 1 or more, and a map file goes with the daily cup.
  std::optional<std::string> Parse(int argc, char** argv);
  static const char* Usage();
};
