// The bot recorder: races every cup level headless through the game's own race scene with
// autopilots of graded skill in the cars a racer would have there, records each race with the
// race's own recorder, and writes the runs into the level's map text as its bots
// (listStrPlayingData). Nothing else in the level file changes.
//
//   recordbots                  record all 80 levels
//   recordbots --levels A[-B]   only these levels
// Options: --seed N (racers and their driving), --runs N (runs per level, 5 or more; default 6),
// --out DIR (resource folder to read and write), --quiet (summary lines only).
//   recordbots --daily-pool FILE  record runs on every map of the game server's daily-cup pool
//                               (written by mapgen --daily-pool) into the same file, as the
//                               level the map was drawn for would field them
//
// The first level is then raced by a new player (the free car, no upgrades, the autopilot as it
// is) against all of its runs, and must be won; the top level is raced the same way and must
// not be. Where the first level's field is too quick, its quick racers are recorded again,
// driving worse. Run it again after regenerating the levels with mapgen, which writes them
// without bots.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ToolArgs.h"
#include "data/GameConfig.h"
#include "data/RemoteConfig.h"
#include "maps/generator/MapGenContent.h"
#include "maps/generator/MapGenPiece.h"
#include "online/PlayingData.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"
#include "race/BotPlan.h"
#include "race/BotRoster.h"
#include "race/BotRunRecorder.h"

namespace {

constexpr int MIN_RUNS = 5;
constexpr int MIN_FINISHERS = 4;
constexpr int RETRIES = 6;          // re-recordings of one racer before giving up on it
constexpr float RETRY_STEP = 0.12f; // strength added for each retry of a run that had to finish
constexpr int BALANCE_ROUNDS = 4;   // re-recordings of the first level's field for a new player

struct Options {
  int firstLevel = 1;
  int lastLevel = BotRoster::NUM_LEVEL;
  uint64_t seed = BotRoster::DEFAULT_SEED;
  int runs = BotRoster::RUNS_PER_LEVEL;
  std::string out;
  std::string dailyPool;
  bool quiet = false;
};

const char* USAGE =
    "usage: recordbots [--levels A[-B]] [--seed N] [--runs N] [--out DIR] [--quiet]\n"
    "       recordbots --daily-pool FILE [--seed N] [--runs N] [--quiet]\n";

std::optional<std::string> Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
      std::exit(0);
    } else if (a == "--levels" || a == "--seed" || a == "--runs" || a == "--out" || a == "--daily-pool") {
      if (i + 1 >= argc) return a + " needs a value";
      const std::string v = argv[++i];
      try {
        if (a == "--levels") {
          if (!tool_args::ParseLevelRange(v, BotRoster::NUM_LEVEL, o.firstLevel, o.lastLevel))
            return "--levels needs A or A-B within 1-80";
        } else if (a == "--seed") {
          o.seed = std::stoull(v, nullptr, 0);
        } else if (a == "--runs") {
          o.runs = std::stoi(v);
          if (o.runs < MIN_RUNS || o.runs > BotRoster::RUNS_PER_LEVEL)
            return "--runs needs " + std::to_string(MIN_RUNS) + " to " + std::to_string(BotRoster::RUNS_PER_LEVEL);
        } else if (a == "--daily-pool") {
          o.dailyPool = v;
        } else {
          o.out = v;
        }
      } catch (const std::exception&) {
        return a + ": '" + v + "' is not a number";
      }
    } else {
      return "unknown option " + a;
    }
  }
  return std::nullopt;
}

std::string FilePath(const Options& o, int level) {
  const std::string root = o.out.empty() ? Resources::Root() : o.out;
  return root + "/" + MapGenContent::CupPath(level) + ".json";
}

std::optional<MapGenPiece> ReadLevel(const Options& o, int level, std::string& error) {
  std::ifstream in(FilePath(o, level), std::ios::binary);
  if (!in) {
    error = "no file " + FilePath(o, level);
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MapGenPiece piece;
  if (!MapGenPiece::FromText(text, piece, &error)) return std::nullopt;
  return piece;
}

bool WriteLevel(const Options& o, int level, const MapGenPiece& piece) {
  std::ofstream file(FilePath(o, level), std::ios::binary | std::ios::trunc);
  file << piece.ToText();
  return static_cast<bool>(file);
}

const char* IntentName(BotPlan::Intent intent) {
  switch (intent) {
    case BotPlan::Intent::RECKLESS: return " reckless";
    case BotPlan::Intent::THIRSTY: return " thirsty";
    case BotPlan::Intent::RACE: break;
  }
  return "";
}

struct Recorded {
  BotPlan plan;
  BotRunRecorder::Result result;
};

std::string Describe(const Recorded& r) {
  char text[200];
  std::snprintf(text, sizeof text, "%-14s %s car %d [%d %d %d %d] strength %.2f%s: %s %.1f s %.0f m",
                r.plan.racer.name.c_str(), r.plan.racer.countryCode.c_str(), r.plan.carId, r.plan.upgrades[0],
                r.plan.upgrades[1], r.plan.upgrades[2], r.plan.upgrades[3], static_cast<double>(r.plan.strength),
                IntentName(r.plan.intent), r.result.endReason.c_str(), static_cast<double>(r.result.timePlay),
                static_cast<double>(r.result.distance));
  return text;
}

// Records one planned racer; a run that has to finish and does not is recorded again with a
// better driver.
Recorded RecordOne(const BotRoster& roster, const BotPlan& plan, bool mayEndEarly, bool quiet) {
  Recorded r{plan, BotRunRecorder::Record(plan.level, plan)};
  for (int attempt = 1; attempt <= RETRIES && r.result.run && !r.result.Finished() && !mayEndEarly; ++attempt) {
    if (!quiet) std::printf("    again, better: %s\n", Describe(r).c_str());
    r.plan = roster.Adjusted(plan, RETRY_STEP * static_cast<float>(attempt), attempt);
    r.result = BotRunRecorder::Record(plan.level, r.plan);
  }
  return r;
}

std::vector<std::string> RunTexts(const std::vector<Recorded>& runs) {
  std::vector<std::string> texts;
  for (const Recorded& r : runs)
    if (r.result.run) texts.push_back(ToJson(*r.result.run).dump());
  return texts;
}

struct LevelReport {
  std::vector<std::string> problems;
};

// A new player on the free car must win the first level against every run it has; racers at
// least as quick are recorded again, slower.
void BalanceFirstLevel(const Options& o, const BotRoster& roster, MapGenPiece& piece, std::vector<Recorded>& runs,
                       LevelReport& report) {
  const BotPlan player = BotRoster::NewPlayer(1);
  for (int round = 0;; ++round) {
    piece.data.listStrPlayingData = RunTexts(runs);
    if (!WriteLevel(o, 1, piece)) {
      report.problems.push_back("cannot write " + FilePath(o, 1));
      return;
    }
    const BotRunRecorder::Result race = BotRunRecorder::RaceAgainstBots(1, player, static_cast<int>(runs.size()));
    std::printf("  new player on the free car: %s in %.1f s against %d bots, place %d\n", race.endReason.c_str(),
                static_cast<double>(race.timePlay), race.numBots, race.rank);
    if (race.Finished() && race.rank == 1) return;
    if (round == BALANCE_ROUNDS || !race.Finished()) {
      report.problems.push_back("a new player on the free car places " + std::to_string(race.rank) + " on level 1 (" +
                                race.endReason + ")");
      return;
    }
    // A margin, so a player who drives a little worse than the autopilot still wins.
    const float beatable = race.timePlay * 1.08f;
    for (Recorded& r : runs) {
      if (!r.result.Finished() || r.result.timePlay > beatable) continue;
      const BotPlan slower = roster.Adjusted(r.plan, -0.12f, 100 + round);
      std::printf("    slower: %s\n", Describe(r).c_str());
      r = RecordOne(roster, slower, false, true);
    }
  }
}

// The top levels are not for the free car without upgrades.
void CheckTopLevel(int level, LevelReport& report) {
  const BotRunRecorder::Result race = BotRunRecorder::RaceAgainstBots(level, BotRoster::NewPlayer(level), BotRoster::RUNS_PER_LEVEL);
  std::printf("  new player on the free car: %s in %.1f s against %d bots, place %d\n", race.endReason.c_str(),
              static_cast<double>(race.timePlay), race.numBots, race.rank);
  if (race.rank == 1) report.problems.push_back("the free car without upgrades wins level " + std::to_string(level));
}

LevelReport RecordLevel(const Options& o, const BotRoster& roster, int level) {
  LevelReport report;
  std::string error;
  auto piece = ReadLevel(o, level, error);
  if (!piece) {
    report.problems.push_back(error);
    std::printf("level %d/%d ... FAILED: %s\n", level, BotRoster::NUM_LEVEL, error.c_str());
    return report;
  }
  std::vector<BotPlan> plans = roster.Level(level);
  plans.resize(static_cast<size_t>(o.runs));
  const int earlyEndsAllowed = o.runs - MIN_FINISHERS;
  std::vector<Recorded> runs;
  int earlyEnds = 0;
  for (const BotPlan& plan : plans) {
    // Runs meant to end early may; on the hard levels an ordinary run that ends early may stay
    // too, while the field keeps its finishers.
    const bool hard = level >= 25;
    const bool mayEndEarly = earlyEnds < earlyEndsAllowed && (plan.intent != BotPlan::Intent::RACE || hard);
    Recorded r = RecordOne(roster, plan, mayEndEarly, o.quiet);
    if (!r.result.run) {
      report.problems.push_back("slot " + std::to_string(plan.slot) + ": " + r.result.endReason);
      continue;
    }
    if (!r.result.Finished()) ++earlyEnds;
    if (!o.quiet) std::printf("    %s\n", Describe(r).c_str());
    runs.push_back(std::move(r));
  }
  if (level == 1) BalanceFirstLevel(o, roster, *piece, runs, report);

  piece->data.listStrPlayingData = RunTexts(runs);
  if (!WriteLevel(o, level, *piece)) report.problems.push_back("cannot write " + FilePath(o, level));
  if (level == BotRoster::NUM_LEVEL) CheckTopLevel(level, report);
  // How the player the economy expects there fares against the runs a race shows.
  const BotPlan expected = roster.ExpectedPlayer(level);
  const BotRunRecorder::Result race = BotRunRecorder::RaceAgainstBots(level, expected, RemoteConfig::CONFIG->numBotRacing);
  char expectedNote[160];
  std::snprintf(expectedNote, sizeof expectedNote, "; car %d with a quarter of its upgrades: %s %.1f s, place %d of %d",
                expected.carId, race.endReason.c_str(), static_cast<double>(race.timePlay), race.rank, race.numBots + 1);

  int finishers = 0;
  std::string times, states;
  std::vector<float> finishTimes;
  for (const Recorded& r : runs) {
    if (!states.empty()) states += ' ';
    states += std::to_string(r.result.run->state);
    if (r.result.Finished()) {
      ++finishers;
      finishTimes.push_back(r.result.timePlay);
    }
  }
  std::sort(finishTimes.begin(), finishTimes.end());
  for (float t : finishTimes) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%.1f", times.empty() ? "" : " ", static_cast<double>(t));
    times += buf;
  }
  if (static_cast<int>(runs.size()) < MIN_RUNS) report.problems.push_back(std::to_string(runs.size()) + " runs");
  if (finishers < MIN_FINISHERS) report.problems.push_back(std::to_string(finishers) + " finishers");
  const bool ok = report.problems.empty();
  std::printf("level %d/%d ... %s: %zu runs, finish times %s s, states %s%s%s%s\n", level, BotRoster::NUM_LEVEL,
              ok ? "ok" : "FAILED", runs.size(), times.c_str(), states.c_str(), expectedNote, ok ? "" : "; ",
              ok ? "" : report.problems.front().c_str());
  std::fflush(stdout);
  return report;
}

// Daily maps are raced as the cup level they were drawn for: each map is written in turn as that
// level into a scratch resource folder and recorded there with the level's field.
int RecordDailyPool(Options o, const BotRoster& roster) {
  Json pool;
  if (std::ifstream in(o.dailyPool, std::ios::binary); in) pool = Json::parse(in, nullptr, false);
  if (!pool.is_object() || !pool.contains("maps") || !pool["maps"].is_array()) {
    std::printf("recordbots: %s is not a daily pool (write one with mapgen --daily-pool)\n", o.dailyPool.c_str());
    return 1;
  }
  o.out = DataDir::Get() + "/pool-resources";
  Resources::SetOverlay(o.out);
  std::filesystem::create_directories(std::filesystem::path(FilePath(o, 1)).parent_path());
  std::vector<std::string> failures;
  for (Json& entry : pool["maps"]) {
    const int index = entry.value("index", 0);
    const int level = std::clamp(entry.value("level", 1), 1, BotRoster::NUM_LEVEL);
    MapGenPiece piece;
    std::string error;
    if (!MapGenPiece::FromText(entry.value("data", std::string()), piece, &error) || !WriteLevel(o, level, piece)) {
      failures.push_back("daily map " + std::to_string(index) + ": " + (error.empty() ? "cannot write" : error));
      continue;
    }
    std::vector<BotPlan> plans = roster.Level(level);
    plans.resize(static_cast<size_t>(o.runs));
    std::vector<Recorded> runs;
    int finishers = 0;
    for (const BotPlan& plan : plans) {
      Recorded r = RecordOne(roster, plan, plan.intent != BotPlan::Intent::RACE, o.quiet);
      if (!r.result.run) continue;
      if (r.result.Finished()) ++finishers;
      if (!o.quiet) std::printf("    %s\n", Describe(r).c_str());
      runs.push_back(std::move(r));
    }
    entry["runs"] = RunTexts(runs);
    std::printf("daily map %d (level %d) ... %zu runs, %d finished\n", index, level, runs.size(), finishers);
    std::fflush(stdout);
    if (finishers < MIN_FINISHERS) failures.push_back("daily map " + std::to_string(index) + ": " + std::to_string(finishers) + " finishers");
  }
  std::ofstream file(o.dailyPool, std::ios::binary | std::ios::trunc);
  file << pool.dump(1) << "\n";
  if (!file) failures.push_back("cannot write " + o.dailyPool);
  std::printf("\nrecordbots: %zu daily maps, %zu problems\n", pool["maps"].size(), failures.size());
  for (const std::string& f : failures) std::printf("  %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (auto err = Parse(argc, argv, o)) {
    std::fprintf(stderr, "recordbots: %s\n%s", err->c_str(), USAGE);
    return 2;
  }
  // Levels written to another folder are raced from there.
  if (!o.out.empty()) Resources::SetOverlay(o.out);
  GameConfig::Init();
  RemoteConfig::Load();
  const BotRoster roster(*GameConfig::CONFIG, o.seed);
  // The races book their results into a profile of their own.
  DataDir::Set((std::filesystem::temp_directory_path() / ("recordbots-" + std::to_string(::getpid()))).string());
  Storage::Open(DataDir::Get());
  if (!o.dailyPool.empty()) {
    const int code = RecordDailyPool(o, roster);
    Storage::Close();
    std::error_code ec;
    std::filesystem::remove_all(DataDir::Get(), ec);
    return code;
  }
  std::vector<std::string> failures;
  for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
    const LevelReport report = RecordLevel(o, roster, level);
    for (const std::string& p : report.problems) failures.push_back("level " + std::to_string(level) + ": " + p);
  }
  Storage::Close();
  std::error_code ec;
  std::filesystem::remove_all(DataDir::Get(), ec);
  std::printf("\nrecordbots: %d levels, %zu problems\n", o.lastLevel - o.firstLevel + 1, failures.size());
  for (const std::string& f : failures) std::printf("  %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}
