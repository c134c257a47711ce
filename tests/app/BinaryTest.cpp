/*
 * Checks the built game from outside: each test starts the binary as a child process and judges it
 * by its exit code, its printed text and the files it leaves. RunGame launches it through a shell
 * with the display variables removed. The fixture makes a fresh folder for each test and the runs
 * are pointed at it for their data, so runs within one test share a save while separate tests do
 * not.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {
struct RunResult {
  // Stays -1 when the shell cannot be started or does not exit normally, so a check for 0 or 2
  // fails in those cases as well.
  int exitCode = -1;
  std::string output;
};

// Runs the game binary with a clean environment of our choosing and captures what it prints.
RunResult RunGame(const std::string& args, const std::string& env = "") {
  // The env text lands among the arguments of the env command, so it has to be NAME=value pairs.
  // Error output is folded into the same pipe, which lets one string hold both streams.
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " '" DUNEHOP_TEST_BINARY "' " + args + " 2>&1";
  RunResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
  // pclose waits for the child and returns a wait status; the exit code has to be taken out of it,
  // and is there only after a normal exit.
  int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/dunehop-bin-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dataDir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }
  std::string dataDir;
};

TEST_F(BinaryTest, HeadlessRunOfSixHundredFramesExitsCleanlyAndSavesInItsDataDir) {
  RunResult r = RunGame("--headless --frames 600 --data-dir " + dataDir);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "save.db")) << r.output;
}

// RunGame has removed both display variables, so a run without --headless has no screen to open a
// window on. The message must name the option that helps.
TEST_F(BinaryTest, WithoutDisplayItSaysSoInOneLineAndFails) {
  RunResult r = RunGame("--frames 5 --data-dir " + dataDir);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(BinaryTest, DataFolderDefaultsToXdgDataHome) {
  // Without --data-dir the game makes its own dunehop folder below XDG_DATA_HOME; a folder given
  // by --data-dir holds save.db directly, as in the first test.
  RunResult r = RunGame("--headless --frames 2", "XDG_DATA_HOME=" + dataDir);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "dunehop" / "save.db")) << r.output;
}

TEST_F(BinaryTest, BadOptionsAreRefusedWithUsage) {
  // The bare --frames finds --headless where its number should be. The others are a frame count
  // and a level that are not numbers, an unknown option, and a screenshot folder without a frame
  // count.
  for (const char* args : {"--frames", "--frames abc", "--no-such-option", "--level x", "--screenshot-dir shots"}) {
    RunResult r = RunGame(std::string(args) + " --headless --data-dir " + dataDir);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.output.find("usage:"), std::string::npos) << args;
  }
}

TEST_F(BinaryTest, AScreenshotDirectoryGetsTheLastSecondOfFramesInOrder) {
  const std::string dir = dataDir + "/shots";
  // 65 frames are numbered 0 to 64 and the last 60 are kept, so the files run from 5 to 64.
  RunResult r = RunGame("--headless --frames 65 --screenshot-dir " + dir + " --data-dir " + dataDir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory is listed in no particular order. The numbers are padded with zeros, so sorting by
  // name is sorting by frame.
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 60u);
  EXPECT_EQ(names.front(), "frame-00005.png");
  EXPECT_EQ(names.back(), "frame-00064.png");
}

// The benchmark line: the last line of the output that parses as a benchmark object.
nlohmann::json BenchmarkLine(const std::string& output) {
  std::istringstream lines(output);
  nlohmann::json found;
  for (std::string line; std::getline(lines, line);) {
    // The false turns exceptions off: an ordinary log line gives a discarded value, which is not
    // an object and is passed over.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("benchmark")) found = j;
  }
  // Null when no line matched; the callers assert an object before they read any key.
  return found;
}

TEST_F(BinaryTest, BenchmarkPrintsOneLineOfFrameTimesForARaceAndForTheStart) {
  RunResult race = RunGame("--headless --benchmark --mode cup --level 1 --autopilot --frames 90 --data-dir " + dataDir);
  ASSERT_EQ(race.exitCode, 0) << race.output;
  nlohmann::json j = BenchmarkLine(race.output);
  ASSERT_TRUE(j.is_object()) << race.output;
  EXPECT_EQ(j["benchmark"], "race");
  EXPECT_EQ(j["frames"], 90);
  const auto& ms = j["frameMs"];
  EXPECT_GT(ms["mean"].get<double>(), 0.0);
  EXPECT_LE(ms["p50"].get<double>(), ms["p95"].get<double>());
  EXPECT_LE(ms["p95"].get<double>(), ms["p99"].get<double>());
  EXPECT_GT(j["simulationMs"].get<double>(), 0.0);
  // Headless, every frame is still drawn offscreen: drawing has a figure of its own.
  EXPECT_GT(j["drawMs"].get<double>(), 0.0);
  EXPECT_GT(j["drawCalls"].get<double>(), 10.0);
  // CPU per frame counts every thread, so it is never below the game thread's own.
  const auto& cpu = j["cpuMs"];
  EXPECT_GT(j["gameThreadCpuMs"].get<double>(), 0.0);
  // The thousandth of a millisecond is slack for two figures that may be nearly equal.
  EXPECT_GE(cpu["mean"].get<double>() + 1e-3, j["gameThreadCpuMs"].get<double>());
  EXPECT_LE(cpu["p50"].get<double>(), cpu["p95"].get<double>());
  EXPECT_GT(j["peakMemoryMb"].get<double>(), 1.0);
  EXPECT_TRUE(j["startToHomeMs"].is_null()) << "a race does not pass the home screen";

  // Without a mode the benchmark measures the way to the home screen. The 2000 frames are an upper
  // limit: the run must end by itself before them, which the last check confirms.
  RunResult start = RunGame("--headless --benchmark --frames 2000 --data-dir " + dataDir);
  ASSERT_EQ(start.exitCode, 0) << start.output;
  j = BenchmarkLine(start.output);
  ASSERT_TRUE(j.is_object()) << start.output;
  EXPECT_EQ(j["benchmark"], "start");
  ASSERT_TRUE(j["startToHomeMs"].is_number()) << "the home screen was reached";
  EXPECT_GT(j["startToHomeMs"].get<double>(), 0.0);
  EXPECT_GT(j["firstFrameMs"].get<double>(), 0.0);
  EXPECT_LT(j["firstFrameMs"].get<double>(), j["startToHomeMs"].get<double>());
  EXPECT_LT(j["frames"].get<int>(), 2000);
}
}  // namespace
