// The map generator tool: writes the 80 cup levels and the pieces of every configured
// adventure map as map text under resources/Levels/, checks each against what the cars can
// drive, and can race every level headless with the autopilot to prove it finishable.
//
//   mapgen                      generate everything, check it, write the files
//   mapgen --race               the same, and race every cup level headless with the autopilot,
//                               trying further seeds for a level until a car finishes it
//   mapgen --check              check the files as they are (no writing)
//   mapgen --verify             race every cup level headless with the autopilot (no writing)
//   mapgen --render DIR         draw levels to PNG strips in DIR
//   mapgen --daily-pool FILE    write the game server's pool of daily-cup maps (--daily-count N
//                               maps, default 14) as one JSON file, without recorded runs
// Selection: --levels A[-B] (cup levels), --maps LIST (adventure maps, "all" or "none"),
// --cup-only, --adventure-only. Other options: --seed N, --out DIR (resource folder to write),
// --car K (the car raced by --verify; default: the car the economy expects at the level),
// --upgrade N (its part levels), --share F (or that share of each part's top level: 0.25, 0.5,
// 1), --driver NAME (autopilot, newcomer or gas: who drives --verify's races), --span M (metres
// per PNG strip).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ToolArgs.h"
#include "core/Enums.h"
#include "data/CarConfig.h"
#include "data/CarData.h"
#include "data/CarUpgradeType.h"
#include "data/GameConfig.h"
#include "data/LevelAdventureItemConfig.h"
#include "maps/LevelTemplates.h"
#include "modes/LevelAdventureData.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtData.h"
#include "maps/MapPathToTxtObData.h"
#include "maps/MapPathToTxtObType.h"
#include "maps/MapPathToTxtTerainPoint.h"
#include "maps/MapStyles.h"
#include "maps/Terain.h"
#include "maps/generator/MapGenChecker.h"
#include "maps/generator/MapGenContent.h"
#include "maps/generator/MapGenPiece.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"
#include "race/HeadlessRace.h"
#include "platform/physics/Rigidbody2D.h"
#include "screens/BaseScene.h"
#include "vehicle/Autopilot.h"
#include "vehicle/Car.h"

namespace {

struct Options {
  bool check = false;
  bool verify = false;
  bool race = false;   // generate: also race each cup level, trying further seeds until one finishes
  int attempts = 40;   // --race: tries per level
  std::string renderDir;
  int firstLevel = 1;
  int lastLevel = MapGenContent::NUM_CUP_LEVEL;
  bool cup = true;
  bool adventure = true;
  std::vector<int> maps;  // empty: all
  uint64_t seed = MapGenContent::DEFAULT_SEED;
  std::string out;
  int car = -1;
  int upgrade = -1;
  float share = -1.0f;  // --share: part levels as a share of each part's top level
  float span = 120.0f;
  bool quiet = false;
  std::string shots;  // --verify: PNG of every failed race's last frame
  std::string dailyPool;
  int dailyCount = 14;
};

const char* USAGE =
    "usage: mapgen [--race [--attempts N] | --check | --verify | --render DIR] [--levels A[-B]]\n"
    "              [--maps LIST|all|none] [--cup-only] [--adventure-only] [--seed N] [--out DIR]\n"
    "              [--car K] [--upgrade N | --share F] [--driver NAME] [--span M] [--shots DIR] [--quiet]\n"
    "       mapgen --daily-pool FILE [--daily-count N] [--seed N]\n";

std::optional<std::string> Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (a == "--check") {
      o.check = true;
    } else if (a == "--race") {
      o.race = true;
    } else if (a == "--verify") {
      o.verify = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--cup-only") {
      o.adventure = false;
    } else if (a == "--adventure-only") {
      o.cup = false;
    } else if (a == "--attempts" || a == "--daily-pool" || a == "--daily-count" || a == "--shots" || a == "--render" || a == "--levels" || a == "--maps" || a == "--seed" || a == "--out" || a == "--car" ||
               a == "--upgrade" || a == "--share" || a == "--driver" || a == "--span") {
      const auto v = value();
      if (!v) return a + " needs a value";
      try {
        if (a == "--render") o.renderDir = *v;
        else if (a == "--shots") o.shots = *v;
        else if (a == "--daily-pool") o.dailyPool = *v;
        else if (a == "--daily-count") o.dailyCount = std::clamp(std::stoi(*v), 1, 200);
        else if (a == "--attempts") o.attempts = std::max(1, std::stoi(*v));
        else if (a == "--out") o.out = *v;
        else if (a == "--seed") o.seed = std::stoull(*v, nullptr, 0);
        else if (a == "--car") o.car = std::stoi(*v);
        else if (a == "--upgrade") o.upgrade = std::stoi(*v);
        else if (a == "--share") o.share = std::clamp(std::stof(*v), 0.0f, 1.0f);
        else if (a == "--driver") {
          if (!Autopilot::ParseStyle(*v, Autopilot::style)) return "--driver needs autopilot, newcomer or gas";
        }
        else if (a == "--span") o.span = std::stof(*v);
        else if (a == "--levels") {
          if (!tool_args::ParseLevelRange(*v, MapGenContent::NUM_CUP_LEVEL, o.firstLevel, o.lastLevel))
            return "--levels needs A or A-B within 1-80";
        } else if (a == "--maps") {
          o.maps.clear();
          if (*v == "none") o.adventure = false;
          else if (*v != "all") {
            std::stringstream list(*v);
            for (std::string item; std::getline(list, item, ',');) o.maps.push_back(std::stoi(item));
          }
        }
      } catch (const std::exception&) {
        return a + ": '" + *v + "' is not a number";
      }
    } else if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
      std::exit(0);
    } else {
      return "unknown option " + a;
    }
  }
  return std::nullopt;
}

std::string FilePath(const Options& o, const std::string& resourcePath) {
  const std::string root = o.out.empty() ? Resources::Root() : o.out;
  return root + "/" + resourcePath + ".json";
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

std::optional<MapGenPiece> ReadPiece(const std::string& resourcePath, std::string& error) {
  const auto text = Resources::LoadText(resourcePath);
  if (!text) {
    error = "no file";
    return std::nullopt;
  }
  MapGenPiece piece;
  if (!MapGenPiece::FromText(*text, piece, &error)) return std::nullopt;
  return piece;
}

// What a piece holds, for the progress line.
std::string Summary(const MapGenPiece& piece) {
  int coins = 0, fuel = 0, revives = 0;
  int64_t value = 0;
  for (const std::string& line : piece.data.listOb) {
    MapPathToTxtObData ob;
    ob.data = line;
    if (!ob.Decode()) continue;
    switch (static_cast<MapPathToTxtObType>(ob.type)) {
      case MapPathToTxtObType::COIN: ++coins; value += ob.value; break;
      case MapPathToTxtObType::FUEL: ++fuel; break;
      case MapPathToTxtObType::REVIVE: ++revives; break;
      default: break;
    }
  }
  std::map<std::string, int> kinds;
  for (const MapGenFeature& f : piece.features)
    if (f.kind != MapGenFeature::Kind::BANK) ++kinds[MapGenFeature::Name(f.kind)];
  std::string text = std::to_string(coins) + " coins (" + std::to_string(value) + "), " + std::to_string(fuel) + " fuel";
  if (revives) text += ", " + std::to_string(revives) + " checkpoints";
  if (!piece.stars.empty()) text += ", " + std::to_string(piece.stars.size()) + " stars";
  if (!piece.chests.empty()) text += ", " + std::to_string(piece.chests.size()) + " chests";
  for (const auto& [name, count] : kinds) text += ", " + std::to_string(count) + " " + name;
  if (piece.attempts > 1) text += ", try " + std::to_string(piece.attempts);
  return text;
}

struct Tally {
  int done = 0;
  std::vector<std::string> failures;
  void Report(const std::string& name, const std::vector<std::string>& problems, const std::string& detail, bool quiet) {
    ++done;
    if (problems.empty()) {
      if (!quiet) std::printf("%s ... ok: %s\n", name.c_str(), detail.c_str());
    } else {
      std::printf("%s ... FAILED: %s\n", name.c_str(), problems.front().c_str());
      for (size_t i = 1; i < problems.size() && i < 6; ++i) std::printf("    %s\n", problems[i].c_str());
      failures.push_back(name + ": " + problems.front() + (problems.size() > 1 ? " (+" + std::to_string(problems.size() - 1) + " more)" : ""));
    }
    std::fflush(stdout);
  }
};

std::vector<const LevelAdventureItemConfig*> SelectedMaps(const Options& o) {
  std::vector<const LevelAdventureItemConfig*> maps;
  if (!o.adventure) return maps;
  for (const auto& map : GameConfig::CONFIG->levelAdventureConfig.listLevelAdventureItemConfig)
    if (o.maps.empty() || std::find(o.maps.begin(), o.maps.end(), map.level) != o.maps.end()) maps.push_back(&map);
  return maps;
}

// ---- generate and check ----

struct Verdict {
  bool ok = false;
  int car = 0;
  float distance = 0.0f;  // where the first car tried got to, metres
  std::string text;       // what the race ended with
};
Verdict VerifyLevel(const Options& o, const MapGenContent& content, int level);
Verdict VerifyRace(const Options& o, const MapGenContent& content, GameMode mode, int level, int cupLevel);
int AdventureCupLevel(const LevelAdventureItemConfig& map);

int GenerateOrCheck(const Options& o, const MapGenContent& content) {
  Tally tally;
  if (o.cup)
    for (int n = o.firstLevel; n <= o.lastLevel; ++n) {
      const std::string name = "level " + std::to_string(n) + "/" + std::to_string(MapGenContent::NUM_CUP_LEVEL);
      Terain settings;
      content.CupSettings(n, settings);
      const MapGenChecker checker(settings, content.CupLayout(n), content.CupLimits(n));
      MapGenPiece piece;
      std::vector<std::string> problems;
      std::string raceNote;
      if (o.check) {
        std::string error;
        auto read = ReadPiece(MapGenContent::CupPath(n), error);
        if (!read) {
          tally.Report(name, {MapGenContent::CupPath(n) + ": " + error}, "", o.quiet);
          continue;
        }
        piece = std::move(*read);
      } else {
        // Racing reads the level from its file: each try is written before it is raced.
        Verdict raced;
        MapGenerator::Accept accept;
        if (o.race)
          accept = [&](const MapGenPiece& tried) {
            if (!WriteFile(FilePath(o, MapGenContent::CupPath(n)), tried.ToText())) return false;
            raced = VerifyLevel(o, content, n);
            return raced.ok;
          };
        piece = content.CupLevel(n, o.seed, accept, o.race ? o.attempts : MapGenerator::MAX_ATTEMPTS);
        if (o.race && !raced.ok) problems.push_back("no try finished the race: " + raced.text);
        if (o.race) raceNote = ", raced: " + raced.text;
      }
      for (const std::string& p : checker.Check(piece, MapGenContent::CupDifficulty(n))) problems.push_back(p);
      if (!o.check && !WriteFile(FilePath(o, MapGenContent::CupPath(n)), piece.ToText()))
        problems.push_back("cannot write " + FilePath(o, MapGenContent::CupPath(n)));
      tally.Report(name, problems, std::to_string(MapGenContent::CupDistance(n)) + " m, " + Summary(piece) + raceNote, o.quiet);
    }

  for (const LevelAdventureItemConfig* map : SelectedMaps(o)) {
    std::vector<MapGenPiece> pieces;
    std::string mapRaceNote;
    bool mapRaced = true;
    if (o.check) {
      for (int i = 0; i < map->numPath; ++i) {
        std::string error;
        auto read = ReadPiece(MapGenContent::AdventurePath(map->level, i), error);
        if (!read) {
          tally.Report("map " + std::to_string(map->level) + " piece " + std::to_string(i), {MapGenContent::AdventurePath(map->level, i) + ": " + error}, "", o.quiet);
          break;
        }
        pieces.push_back(std::move(*read));
      }
      if (static_cast<int>(pieces.size()) != map->numPath) continue;
    } else {
      pieces = content.AdventureMap(*map, o.seed);
      if (o.race) {
        // Race the map; where no car gets through, draw the pieces from there on again.
        for (int reroll = 1;; ++reroll) {
          for (int i = 0; i < map->numPath; ++i)
            WriteFile(FilePath(o, MapGenContent::AdventurePath(map->level, i)), pieces[static_cast<size_t>(i)].ToText());
          const Verdict v = VerifyRace(o, content, GameMode::ADVENTURE, map->level, AdventureCupLevel(*map));
          mapRaceNote = v.text;
          if (v.ok || reroll > o.attempts) {
            mapRaced = v.ok;
            break;
          }
          const int failed = static_cast<int>(v.distance / MapGenContent::ADVENTURE_PIECE_LENGTH);
          const int from = std::clamp(failed - 1, 0, map->numPath - 1);
          if (!o.quiet) std::printf("map %d: %s; drawing pieces %d.. again\n", map->level, v.text.c_str(), from);
          pieces = content.AdventureMap(*map, o.seed, from, reroll);
        }
      }
    }
    float height = MapGenContent::START_HEIGHT;
    for (int i = 0; i < map->numPath; ++i) {
      const std::string name = "map " + std::to_string(map->level) + " piece " + std::to_string(i + 1) + "/" + std::to_string(map->numPath);
      Terain settings;
      content.AdventureSettings(*map, i, settings);
      const MapGenChecker checker(settings, content.AdventureLayout(*map, i, height), content.AdventureLimits(*map));
      const MapGenPiece& piece = pieces[static_cast<size_t>(i)];
      std::vector<std::string> problems = checker.Check(piece, content.AdventureDifficulty(*map, i));
      const std::string path = MapGenContent::AdventurePath(map->level, i);
      if (!o.check && !WriteFile(FilePath(o, path), piece.ToText())) problems.push_back("cannot write " + FilePath(o, path));
      tally.Report(name, problems, Summary(piece), o.quiet);
      height = piece.endHeight;
    }
    std::vector<std::string> chain = MapGenChecker::CheckChain(pieces, MapGenContent::ADVENTURE_PIECE_LENGTH,
                                                               static_cast<float>(map->mapDistance), content.AdventureLimits(*map));
    if (!mapRaced) chain.push_back("no car finished the race: " + mapRaceNote);
    tally.Report("map " + std::to_string(map->level) + " (" + map->name + ", " + std::to_string(map->mapDistance) + " m) chain",
                 chain, "pieces join" + (mapRaceNote.empty() ? std::string() : ", raced: " + mapRaceNote), o.quiet);
  }

  std::printf("\n%s: %d checked, %d failed\n", o.check ? "check" : "generate", tally.done, static_cast<int>(tally.failures.size()));
  for (const std::string& f : tally.failures) std::printf("  %s\n", f.c_str());
  return tally.failures.empty() ? 0 : 1;
}

// ---- daily-cup pool ----

// The server's daily cups race cup-like maps of the middle and upper levels, each from a seed of
// its own so no daily map repeats a cup level. The file keeps the recorded runs of an earlier
// pool for maps whose text did not change, so regenerating does not force recording again.
int WriteDailyPool(const Options& o, const MapGenContent& content) {
  static constexpr struct { const char* label; int from, to; } BANDS[] = {{"Easy", 20, 30}, {"Normal", 31, 45}, {"Hard", 46, 62}};
  Json old;
  if (std::ifstream in(o.dailyPool, std::ios::binary); in) old = Json::parse(in, nullptr, false);
  Json maps = Json::array();
  int failures = 0;
  for (int i = 0; i < o.dailyCount; ++i) {
    const auto& band = BANDS[i % std::size(BANDS)];
    const int span = band.to - band.from + 1;
    const int level = band.from + static_cast<int>((static_cast<uint64_t>(i) * 7919u) % static_cast<uint64_t>(span));
    const uint64_t seed = o.seed ^ (0xDA11C0Bull * static_cast<uint64_t>(i + 1));
    MapGenPiece piece = content.CupLevel(level, seed);
    piece.data.listStrPlayingData.clear();
    Terain settings;
    content.CupSettings(level, settings);
    const MapGenChecker checker(settings, content.CupLayout(level), content.CupLimits(level));
    const std::vector<std::string> problems = checker.Check(piece, MapGenContent::CupDifficulty(level));
    const std::string text = ToJson(piece.data).dump();
    Json entry = {{"index", i},        {"level", level},        {"mapId", piece.data.mapId},
                  {"difficult", band.label}, {"distance", MapGenContent::CupDistance(level)}, {"data", text},
                  {"runs", Json::array()}};
    if (old.is_object() && old.contains("maps") && old["maps"].is_array())
      for (const Json& previous : old["maps"])
        if (previous.value("data", std::string()) == text && previous.contains("runs")) entry["runs"] = previous["runs"];
    maps.push_back(std::move(entry));
    std::printf("daily map %d: level %d (%s), %d m%s%s\n", i, level, band.label, MapGenContent::CupDistance(level),
                problems.empty() ? "" : ", FAILED: ", problems.empty() ? "" : problems.front().c_str());
    if (!problems.empty()) ++failures;
  }
  const Json pool = {{"seed", o.seed}, {"maps", std::move(maps)}};
  if (!WriteFile(o.dailyPool, pool.dump(1) + "\n")) {
    std::printf("cannot write %s\n", o.dailyPool.c_str());
    return 1;
  }
  std::printf("\ndaily pool: %d maps in %s, %d failed\n", o.dailyCount, o.dailyPool.c_str(), failures);
  return failures == 0 ? 0 : 1;
}

// ---- render ----

// The ground height under x of a level's map text, for framing the camera.
float GroundAt(const MapGenPiece& piece, float x) {
  float best = 0.0f;
  bool found = false;
  for (const auto& element : piece.data.listTerain)
    for (const std::string& line : element.listPoint) {
      MapPathToTxtTerainPoint p;
      p.data = line;
      if (!p.Decode() || std::fabs(p.pos.x + element.pos.x - x) > 8.0f) continue;
      best = found ? std::max(best, p.pos.y + element.pos.y) : p.pos.y + element.pos.y;
      found = true;
    }
  return best;
}

// Draws the level as it is built in the game, in strips of o.span metres.
int RenderLevels(const Options& o) {
  constexpr int WIDTH = 2000, HEIGHT = 560;
  int failures = 0;
  std::filesystem::create_directories(o.renderDir);
  EngineOptions options;
  options.headless = true;
  options.width = WIDTH;
  options.height = HEIGHT;
  Engine engine(options);
  for (int n = o.firstLevel; n <= o.lastLevel && o.cup; ++n) {
    std::string error;
    const auto piece = ReadPiece(MapGenContent::CupPath(n), error);
    GameObject* level = Resources::Instantiate(MapGenContent::CupPath(n));
    if (!piece || level == nullptr) {
      std::printf("level %d: does not load (%s)\n", n, error.c_str());
      ++failures;
      continue;
    }
    GameObject* eye = GameObject::Create("RenderCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = o.span * HEIGHT / (2.0f * WIDTH);
    camera->backgroundColor = MapStyles::ForMap(piece->data.mapId).sky;
    engine.Frame();
    const float end = static_cast<float>(MapGenContent::CupDistance(n)) + MapGenContent::CUP_RUN_OUT;
    int strip = 0;
    for (float x = -24.0f; x < end; x += o.span, ++strip) {
      const float mid = x + o.span * 0.5f;
      const float ground = (GroundAt(*piece, x + o.span * 0.25f) + GroundAt(*piece, mid) + GroundAt(*piece, x + o.span * 0.75f)) / 3.0f;
      eye->transform().SetPosition({mid, ground + camera->orthographicSize * 0.35f, -10.0f});
      const std::string file = o.renderDir + "/Level" + std::to_string(n) + "_" + std::to_string(strip) + ".png";
      if (!RenderSystem::RenderToPng(file, WIDTH, HEIGHT)) ++failures;
    }
    std::printf("level %d: %d strips in %s\n", n, strip, o.renderDir.c_str());
    GameObject::DestroyImmediate(level);
    GameObject::DestroyImmediate(eye);
  }
  return failures == 0 ? 0 : 1;
}

// ---- verify ----

// Races cup level n (or an adventure map) headless through the game's own race scene with the
// autopilot at the wheel, until the race controller reports the end. Returns the end reason, or
// why it could not race.
struct LevelRace {
  std::string reason;   // FinishCup, BreakDown, OutOfFuel, DeadByExit, or a problem
  float distance = 0.0f;
  float carX = 0.0f;    // where the car was at the end
  float timePlay = 0.0f;
  int rank = 0;  // cup: the player's place against the level's bots, -1 out of the race
  bool ran = false;
};

LevelRace RaceLevel(GameMode mode, int level, int carId, int upgrade, float share, const std::string& shot) {
  LevelRace result;
  // The race talks a lot; keep its first error for the report.
  const HeadlessRace::FirstError errors;
  EngineOptions options;
  options.headless = true;
  Engine engine(options);
  // The application starts before the race, not inside it: its start loads a profile, which
  // would replace the one made here.
  BaseScene::InitGame();
  // A fresh profile with the car owned at the given part levels; by default a quarter of each
  // part, as the economy expects a player to have.
  HeadlessRace::NewProfile(carId, [&](CarUpgradeType, int top) {
    return upgrade >= 0    ? upgrade
           : share >= 0.0f ? static_cast<int>(std::lround(static_cast<float>(top) * share))
                           : top / 4;
  });
  HeadlessRace::Prepare(mode, level);
  LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
  LevelAdventureData::DATA->selectedLevel = level;
  const HeadlessRace::Outcome raced = HeadlessRace::Race(engine);
  if (!raced.ended) {
    result.reason = errors.Explain(raced.problem);
    return result;
  }
  result.ran = true;
  result.reason = raced.result.reason;
  result.distance = raced.result.maxDistance;
  result.timePlay = raced.result.timePlay;
  if (mode == GameMode::CUP) result.rank = raced.result.rank;
  if (Car::INSTANCE && Car::INSTANCE->carRigidBody)
    result.carX = Car::INSTANCE->carRigidBody->gameObject()->transform().GetPosition().x;
  if (!shot.empty() && result.reason != "FinishCup") RenderSystem::RenderToPng(shot, 1280, 720);
  if (result.reason != "FinishCup") result.reason = errors.Explain(result.reason);
  return result;
}

// The cars tried on a level: the one asked for, or the car the economy expects there, then the
// other cars a player can own by then, newest first.
std::vector<int> RaceCars(const Options& o, const MapGenContent& content, int level) {
  if (o.car >= 0) return {o.car};
  std::vector<int> cars{content.LadderCar(level)};
  for (int id = static_cast<int>(std::size(MapGenContent::LADDER_LEVEL)) - 1; id >= 0; --id)
    if (MapGenContent::LADDER_LEVEL[id] <= level && id != cars.front() && GameConfig::CONFIG->GetCarConfig(id)) cars.push_back(id);
  return cars;
}

// Races a cup level (or, in ADVENTURE mode, an adventure map) with each car RaceCars offers
// until one finishes. cupLevel is the cup level whose cars a player has by then.
Verdict VerifyRace(const Options& o, const MapGenContent& content, GameMode mode, int level, int cupLevel) {
  Verdict verdict;
  std::string firstFailure;
  for (int car : RaceCars(o, content, cupLevel)) {
    std::string shot;
    if (!o.shots.empty()) {
      std::filesystem::create_directories(o.shots);
      shot = o.shots + (mode == GameMode::CUP ? "/Level" : "/Map") + std::to_string(level) + "_Car" + std::to_string(car) + ".png";
    }
    const LevelRace r = RaceLevel(mode, level, car, o.upgrade, o.share, shot);
    char text[256];
    std::snprintf(text, sizeof text, "%s with car %d, %.0f m in %.1f s%s", r.reason.c_str(), car,
                  static_cast<double>(r.distance), static_cast<double>(r.timePlay),
                  mode == GameMode::CUP ? (", place " + std::to_string(r.rank)).c_str() : "");
    verdict.car = car;
    if (r.ran && r.reason == "FinishCup") {
      verdict.ok = true;
      verdict.text = text;
      if (!firstFailure.empty()) verdict.text += " (" + firstFailure + ")";
      return verdict;
    }
    if (firstFailure.empty()) {
      firstFailure = std::string(text) + " at x=" + std::to_string(static_cast<int>(r.carX));
      verdict.distance = r.distance;
    }
    if (!r.ran) break;  // no race to be had: other cars will not do better
  }
  verdict.text = firstFailure;
  return verdict;
}

Verdict VerifyLevel(const Options& o, const MapGenContent& content, int level) {
  return VerifyRace(o, content, GameMode::CUP, level, level);
}

// Adventure maps are raced with the cars of the cup level that opens them.
int AdventureCupLevel(const LevelAdventureItemConfig& map) {
  return std::clamp(map.levelCupToUnlock + 1, 1, MapGenContent::NUM_CUP_LEVEL);
}

int VerifyLevels(const Options& o, const MapGenContent& content) {
  std::vector<std::string> failures;
  int raced = 0;
  for (int n = o.firstLevel; n <= o.lastLevel && o.cup; ++n) {
    const Verdict v = VerifyLevel(o, content, n);
    ++raced;
    std::printf("level %d/%d ... %s: %s\n", n, MapGenContent::NUM_CUP_LEVEL, v.ok ? "ok" : "FAILED", v.text.c_str());
    std::fflush(stdout);
    if (!v.ok) failures.push_back("level " + std::to_string(n) + ": " + v.text);
  }
  for (const LevelAdventureItemConfig* map : SelectedMaps(o)) {
    const Verdict v = VerifyRace(o, content, GameMode::ADVENTURE, map->level, AdventureCupLevel(*map));
    ++raced;
    std::printf("map %d (%s, %lld m) ... %s: %s\n", map->level, map->name.c_str(), static_cast<long long>(map->mapDistance),
                v.ok ? "ok" : "FAILED", v.text.c_str());
    std::fflush(stdout);
    if (!v.ok) failures.push_back("map " + std::to_string(map->level) + ": " + v.text);
  }
  std::printf("\nverify: %d raced, %d failed\n", raced, static_cast<int>(failures.size()));
  for (const std::string& f : failures) std::printf("  %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (auto err = Parse(argc, argv, o)) {
    std::fprintf(stderr, "mapgen: %s\n%s", err->c_str(), USAGE);
    return 2;
  }
  // Files written to another folder are read back from there.
  if (!o.out.empty()) Resources::SetOverlay(o.out);
  GameConfig::Init();
  const MapGenContent content(*GameConfig::CONFIG);
  if (!o.renderDir.empty()) return RenderLevels(o);
  if (!o.dailyPool.empty()) return WriteDailyPool(o, content);
  // Races keep their profile in a folder of their own.
  const bool racing = o.verify || o.race;
  if (racing) {
    DataDir::Set((std::filesystem::temp_directory_path() / ("mapgen-race-" + std::to_string(::getpid()))).string());
    Storage::Open(DataDir::Get());
  }
  const int code = o.verify ? VerifyLevels(o, content) : GenerateOrCheck(o, content);
  if (racing) {
    Storage::Close();
    std::error_code ec;
    std::filesystem::remove_all(DataDir::Get(), ec);
  }
  return code;
}
