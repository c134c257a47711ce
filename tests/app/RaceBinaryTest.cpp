/*
 * Plays races with the built game and reads them as a script would: a JSON result line on stdout,
 * errors on stderr, and the exit code. The fixture's Game adds headless mode and the test's own
 * data folder, and RunGame launches the binary and keeps the two streams apart. ExpectResultLine
 * checks what the modes have in common before a test looks at its own figures. The remaining tests
 * cover maps that cannot be raced and options that are refused.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::string FIXTURES = std::string(DUNEHOP_RESOURCE_DIR) + "/../tests/fixtures/race";

struct GameRun {
  int exitCode = -1;
  std::string out;  // stdout only
  std::string err;
};

// Runs the game binary headless without a display, stdout and stderr apart.
GameRun RunGame(const std::string& args, const std::string& errFile) {
  // popen gives one pipe, which carries stdout, so stderr goes to a file and is read back
  // afterwards.
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY '" DUNEHOP_TEST_BINARY "' " + args + " 2>'" + errFile + "'";
  GameRun r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
  int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read after pclose, when the child has ended and the file is complete. If it cannot be opened,
  // err stays empty.
  std::FILE* f = std::fopen(errFile.c_str(), "rb");
  if (f) {
    while (size_t n = fread(buf.data(), 1, buf.size(), f)) r.err.append(buf.data(), n);
    std::fclose(f);
  }
  return r;
}

// Empty lines are dropped, so "a\n\nb\n" gives two lines and a trailing blank line does not spoil
// a count of one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

class RaceBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dunehop-race-bin-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  // The error file lies in the data folder and is overwritten by each call; every GameRun keeps
  // its own copy of the text, and TearDown removes the file with the folder.
  GameRun Game(const std::string& args) { return RunGame("--headless --data-dir " + dir + " " + args, dir + "/stderr.txt"); }

  // The one line a scripted race prints, checked for every key a script reads.
  static void ExpectResultLine(const GameRun& r, const std::string& mode) {
    // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on
    // with its own checks.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    nlohmann::json j = nlohmann::json::parse(lines[0], nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << lines[0];
    EXPECT_EQ(j["mode"], mode);
    // The presence test comes first because reading a missing key with [] would add it as null.
    for (const char* key : {"level", "maxDistance", "collectedCoin", "collectedStar", "timePlay", "numFlip", "numInAir"})
      EXPECT_TRUE(j.contains(key) && j[key].is_number()) << key << " in " << lines[0];
    // A missing reason becomes an empty string, which matches none of the three endings and fails
    // the check.
    const std::string reason = j.value("reason", "");
    EXPECT_TRUE(reason == "FinishCup" || reason == "OutOfFuel" || reason == "BreakDown") << lines[0];
  }

  std::string dir;
};

TEST_F(RaceBinaryTest, AnAutopilotDailyCupRacePrintsOneResultLine) {
  // The frame count is only a ceiling; the race is expected to end on its own through
  // --until-gameover.
  GameRun r = Game("--mode dailycup --map-file " + FIXTURES + "/DailyCupShort.json --autopilot --until-gameover --frames 20000");
  ExpectResultLine(r, "dailycup");
  // at(0) throws when nothing was printed, which fails the test; [0] would read past the end of
  // the vector.
  nlohmann::json j = nlohmann::json::parse(Lines(r.out).at(0));
  EXPECT_EQ(j["reason"], "FinishCup");  // the short map is driveable to its gate
  EXPECT_GT(j["maxDistance"].get<double>(), 140.0);
  EXPECT_GT(j["collectedCoin"].get<int64_t>(), 0);
}

TEST_F(RaceBinaryTest, AnAutopilotCupRacePrintsOneResultLine) {
  // The level files are generated, so a tree without them skips this test instead of failing it.
  if (!fs::exists(std::string(DUNEHOP_RESOURCE_DIR) + "/Levels/Cups/Level1.json"))
    GTEST_SKIP() << "the cup levels are not generated yet";
  ExpectResultLine(Game("--mode cup --level 1 --autopilot --until-gameover --frames 40000"), "cup");
}

TEST_F(RaceBinaryTest, TheAdventureMapOfTheCommandLineIsTheOneRaced) {
  // Map 1 is 2500 m long, map 0 2000 m: a race that gets past 2000 m was not on the first map.
  GameRun r = Game("--mode adventure --level 1 --autopilot --until-gameover --frames 80000");
  ExpectResultLine(r, "adventure");
  nlohmann::json j = nlohmann::json::parse(Lines(r.out).at(0));
  EXPECT_EQ(j["level"], 1);
  // 2100 leaves a margin of 100 m beyond the end of map 0.
  EXPECT_GT(j["maxDistance"].get<double>(), 2100.0) << Lines(r.out).at(0);
}

TEST_F(RaceBinaryTest, BrokenOrMissingMapTextGoesHomeWithTheErrorLogged) {
  // The first file exists but does not hold a map, the second does not exist at all; each must log
  // its own error. The missing path lies in the test's fresh folder, so nothing can be there.
  const struct {
    std::string file;
    const char* error;
  } cases[] = {{FIXTURES + "/BadMapNotJson.txt", "could not be loaded"}, {dir + "/no-such-map.json", "cannot read the map file"}};
  for (const auto& k : cases) {
    GameRun r = Game("--mode dailycup --map-file " + k.file + " --frames 120");
    // Without --until-gameover a map that fails is no failed run: the game goes home, uses up its
    // frames and exits with 0, but prints no result line.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find(k.error), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("back to the home scene"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // A scripted run ends instead of waiting for a race that cannot start.
  GameRun scripted = Game("--mode dailycup --map-file " + FIXTURES + "/BadMapNotJson.txt --until-gameover --frames 600");
  // With --until-gameover the same broken map makes the run fail with 1, so a script can tell it
  // from a finished race.
  EXPECT_EQ(scripted.exitCode, 1) << scripted.err;
  EXPECT_TRUE(scripted.out.empty()) << scripted.out;
}

TEST_F(RaceBinaryTest, RaceOptionsAreCheckedBeforeAnythingRuns) {
  // In order: an unknown mode, a cup level below 1, a map file given to cup mode, a car that is
  // not a number, and a car without a mode.
  for (const char* args : {"--mode sprint", "--mode cup --level 0", "--mode cup --map-file x.json", "--mode cup --car five",
                           "--car 5"}) {
    GameRun r = Game(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
  }
  // 999 is a well-formed number, so this is refused for the car's absence and gets a message of
  // its own, with the same exit code.
  GameRun r = Game("--mode cup --car 999 --frames 5");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("there is no car 999"), std::string::npos) << r.err;
}

}  // namespace
