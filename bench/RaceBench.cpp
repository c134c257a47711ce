#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "maps/LevelTemplates.h"
#include "maps/MapLoader.h"
#include "online/PlayingDataManager.h"
#include "platform/EngineSystem.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/OffscreenTarget.h"

// Whole cup races of the last level driven by the autopilot, the map loads, the cost of the
// game's fixed step over Box2D's own, and the drawing of a race frame.
namespace {

constexpr int BOTS = 5;

// ---- bots ----

int CountRuns(const Json& level) {
  int runs = 0;
  if (level.contains("listStrPlayingData") && level["listStrPlayingData"].is_array())
    for (const Json& run : level["listStrPlayingData"])
      if (run.is_string() && run.get<std::string>() != "null") ++runs;
  return runs;
}

// The autopilot's own run of the race level, packed as a cup level keeps its runs.
std::string RecordAutopilotRun() {
  bench::PrepareCupRace(bench::RACE_LEVEL, bench::RACE_CAR, 0);
  Engine engine(bench::HeadlessOptions());
  const bench::RaceOutcome outcome = HeadlessRace::Race(engine);
  // The end time is written by the first sample taken after the race ended.
  for (int i = 0; i < 10; ++i) engine.Frame();
  PlayingDataManager* recorder = PlayingDataManager::INSTANCE;
  if (!recorder || !recorder->playingData || recorder->playingData->listPlayingDataInstant.empty()) return "";
  PlayingData run = *recorder->playingData;
  run.state = outcome.Finished() ? PlayingData::STATE_FINISH : PlayingData::STATE_DEAD;
  run.Encode();
  return ToJsonText(run);
}

// A resource folder whose copy of the race level carries BOTS runs: the level's own first, then
// copies of the autopilot's run under other players' ids for those it lacks. Built once.
struct BotLevel {
  std::string overlay;  // empty when the level could not be read
  std::string label;
  int recorded = 0;

  static const BotLevel& Get() {
    static const BotLevel level = Build();
    static const struct Remover {
      std::string dir;
      ~Remover() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
      }
    } remover{level.overlay};
    return level;
  }

 private:
  static BotLevel Build() {
    BotLevel out;
    const std::string path = LevelTemplates::CupLevelPath(bench::RACE_LEVEL);
    const auto text = Resources::LoadText(path);
    Json level;
    if (!text || !ParseJson(*text, level) || !level.is_object()) return out;
    out.recorded = CountRuns(level);
    const int missing = BOTS - out.recorded;
    out.label = "level " + std::to_string(bench::RACE_LEVEL) + ": " + std::to_string(out.recorded) + " recorded runs";
    if (missing > 0) {
      const std::string own = RecordAutopilotRun();
      Json run;
      if (own.empty() || !ParseJson(own, run)) return out;
      for (int i = 0; i < missing; ++i) {
        run["pi"] = "Bench_bot_" + std::to_string(i);
        run["n"] = "Bot " + std::to_string(i);
        level["listStrPlayingData"].push_back(DumpJson(run));
      }
      out.label += " (fewer than " + std::to_string(BOTS) + "), " + std::to_string(missing) + " bots replay the autopilot's run";
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("dunehop-bench-bots-" + std::to_string(::getpid()));
    const std::filesystem::path file = dir / (path + ".json");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << DumpJson(level);
    out.overlay = dir.string();
    return out;
  }
};

// The race level with BOTS bots; false (and the benchmark skipped) when the level cannot be had.
bool PrepareBotRace(benchmark::State& state) {
  const BotLevel& level = BotLevel::Get();
  if (level.overlay.empty()) {
    state.SkipWithError("cannot build the level with bots");
    return false;
  }
  bench::PrepareCupRace(bench::RACE_LEVEL, bench::RACE_CAR, BOTS);
  Resources::SetOverlay(level.overlay);
  return true;
}

// The cup race of the level: with BOTS bots, or alone.
bool PrepareRace(benchmark::State& state, bool bots) {
  if (bots) return PrepareBotRace(state);
  bench::PrepareCupRace(bench::RACE_LEVEL, bench::RACE_CAR, 0);
  return true;
}

int BotCount() {
  GameController* race = GameController::INSTANCE;
  if (!race || !race->mapLoader) return 0;
  return static_cast<int>(race->mapLoader->listCar.size()) - 1;
}

// ---- whole races ----

// What a process builds once, on the first race scene (the sound set among it), stays out of the
// timing.
// With bots the bot cars are built too (their sounds among it).
void WarmUp(benchmark::State& state, bool bots) {
  static const bool done = [] {
    bench::PrepareCupRace(bench::RACE_LEVEL, bench::RACE_CAR, 0);
    Engine engine(bench::HeadlessOptions());
    HeadlessRace::Race(engine, [](GameController&) { return true; });
    return true;
  }();
  (void)done;
  static bool botsDone = false;
  if (!bots || botsDone || !PrepareBotRace(state)) return;
  botsDone = true;
  Engine engine(bench::HeadlessOptions());
  HeadlessRace::Race(engine, [](GameController&) { return true; });
}

void RaceSpeed(benchmark::State& state, bool bots) {
  bench::LogTap log;
  bench::RaceEnvironment env;
  if (!env.ok) {
    state.SkipWithError("no save folder");
    return;
  }
  if (bots) BotLevel::Get();  // its recording race stays out of the timing
  WarmUp(state, bots);
  double game = 0, cpu = 0, wall = 0;
  int finished = 0, races = 0, botCars = 0;
  bench::RaceOutcome last;
  for (auto _ : state) {
    if (!PrepareRace(state, bots)) break;
    Engine engine(bench::HeadlessOptions());
    const double cpu0 = bench::ThreadSeconds(), wall0 = bench::WallSeconds();
    last = HeadlessRace::Race(engine);
    const double cpuRace = bench::ThreadSeconds() - cpu0;
    wall += bench::WallSeconds() - wall0;
    cpu += cpuRace;
    game += last.gameSeconds;
    botCars = BotCount();
    finished += last.Finished() ? 1 : 0;
    ++races;
    state.SetIterationTime(cpuRace);
  }
  bench::RaceEnvironment::Reset();
  if (races == 0) return;
  state.counters["simSecPerCpuSec"] = game / cpu;
  state.counters["simSecPerWallSec"] = game / wall;
  state.counters["gameSeconds"] = game / races;
  state.counters["finished"] = static_cast<double>(finished) / races;
  state.counters["bots"] = botCars;
  std::string label = "car " + std::to_string(bench::RACE_CAR) + ", " + bench::Describe(last);
  if (bots) label += "; " + BotLevel::Get().label;
  if (!log.firstError.empty()) label += "; first error: " + log.firstError;
  state.SetLabel(label);
}

// Simulated seconds of a whole race (countdown included) per CPU second of one core.
void BM_CupRaceLevel80Autopilot(benchmark::State& state) { RaceSpeed(state, false); }
BENCHMARK(BM_CupRaceLevel80Autopilot)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CupRaceLevel80With5Bots(benchmark::State& state) { RaceSpeed(state, true); }
BENCHMARK(BM_CupRaceLevel80With5Bots)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- map loads ----

// One physics step outside the frame, as a racing frame would take between two loads: Box2D
// clears its list of moved proxies in a step, and destroying proxies still on it costs a scan
// of the whole list each.
void StepPhysics(Engine& engine) {
  if (auto* physics = engine.GetSystem<PhysicsSystem>()) {
    physics->FixedStep(Time::fixedDeltaTime);
    physics->PostFixedStep();
  }
}

// The map load of the race, timed around the race's own loader; "loggedMs" is what the loader
// itself logs as "Time load map" (whole milliseconds). fresh: each load in a new race scene, as
// a race starts; otherwise the same loader again and again, as a revive or a new round reloads.
void LoadMapTimes(benchmark::State& state, const std::string& label, bool fresh) {
  bench::LogTap log;
  Engine engine(bench::HeadlessOptions());
  MapLoader* loader = nullptr;
  if (!fresh) {
    HeadlessRace::Race(engine, [&log](GameController&) { return !log.loadMapMs.empty(); }, 10.0f);
    if (GameController::INSTANCE) loader = GameController::INSTANCE->mapLoader;
    if (!loader || log.loadMapMs.empty()) {
      state.SkipWithError(("the race did not load its map: " + log.firstError).c_str());
      return;
    }
    StepPhysics(engine);
    log.loadMapMs.clear();
  }
  // Nothing races meanwhile: the countdown stands still and physics steps only by hand.
  Time::timeScale = 0.0f;
  size_t pieces = 0, cars = 0;
  for (auto _ : state) {
    if (fresh) {
      SceneManager::LoadSceneNow("GAME");
      GameController* race = GameController::INSTANCE;
      loader = race ? race->mapLoader : nullptr;
      if (!loader) {
        state.SkipWithError("the race scene has no map loader");
        break;
      }
      race->readyOnStart = false;  // this loop loads the map, not the controller
    }
    CupController::ResetLevel();
    const double start = bench::WallSeconds();
    const bool loaded = loader->LoadMap();
    state.SetIterationTime(bench::WallSeconds() - start);
    if (!loaded) {
      state.SkipWithError(("LoadMap failed: " + log.firstError).c_str());
      break;
    }
    pieces = std::max<size_t>(1, loader->listMapPath.size());
    cars = loader->listCar.size();
    StepPhysics(engine);
    engine.Frame();  // starts what was made and frees what was destroyed
  }
  if (!log.loadMapMs.empty())
    state.counters["loggedMs"] = std::accumulate(log.loadMapMs.begin(), log.loadMapMs.end(), 0.0) / static_cast<double>(log.loadMapMs.size());
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["cars"] = static_cast<double>(cars);
  state.SetLabel(label);
}

void LoadCupLevel(benchmark::State& state, bool fresh) {
  bench::LogTap quiet;
  bench::RaceEnvironment env;
  if (!env.ok) {
    state.SkipWithError("no save folder");
    return;
  }
  // The shipped number of bots, from whatever runs the level holds.
  const int bots = RemoteConfig::CONFIG->numBotRacing;
  bench::PrepareCupRace(bench::RACE_LEVEL, bench::RACE_CAR, bots);
  LoadMapTimes(state, "level " + std::to_string(bench::RACE_LEVEL) + ", up to " + std::to_string(bots) + " bots", fresh);
  bench::RaceEnvironment::Reset();
}

void LoadLongestAdventure(benchmark::State& state, bool fresh) {
  bench::LogTap quiet;
  bench::RaceEnvironment env;
  const LevelAdventureItemConfig* map = env.ok ? bench::LongestAdventureMap() : nullptr;
  if (map == nullptr) {
    state.SkipWithError("no adventure map");
    return;
  }
  bench::PrepareAdventure(map->level, bench::RACE_CAR);
  LoadMapTimes(state, "map " + std::to_string(map->level) + " (" + map->name + ", " + std::to_string(map->mapDistance) + " m, " +
                          std::to_string(map->numPath) + " pieces)", fresh);
  bench::RaceEnvironment::Reset();
}

void BM_LoadMapCupLevel80(benchmark::State& state) { LoadCupLevel(state, true); }
BENCHMARK(BM_LoadMapCupLevel80)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReloadMapCupLevel80(benchmark::State& state) { LoadCupLevel(state, false); }
BENCHMARK(BM_ReloadMapCupLevel80)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadMapLongestAdventure(benchmark::State& state) { LoadLongestAdventure(state, true); }
BENCHMARK(BM_LoadMapLongestAdventure)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReloadMapLongestAdventure(benchmark::State& state) { LoadLongestAdventure(state, false); }
BENCHMARK(BM_ReloadMapLongestAdventure)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the fixed step against Box2D's ----

// Hands over the physics world: Box2D makes this joint with the world it belongs to. The joint
// itself welds a static body to the ground, which no solver island ever visits.
class WorldProbe : public Joint2D {
 public:
  static inline b2World* world = nullptr;

 protected:
  b2Joint* CreateJoint(b2World& w, b2Body* own, b2Body* other, Vector2, Vector2) override {
    world = &w;
    b2WeldJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    return w.CreateJoint(&def);
  }
};

// Times every fixed step from the end of the frame's first hook to the end of the step's reports,
// and reads how long b2World::Step took inside it. Last in every hook; idle unless measuring.
class StepClock : public EngineSystem {
 public:
  struct Totals {
    double gameSeconds = 0;
    double box2dSeconds = 0;
    int steps = 0;
  };
  static inline Totals* measuring = nullptr;

  void PreUpdate() override {
    if (measuring) mark = bench::WallSeconds();
  }
  void PostFixedStep() override {
    if (!measuring || !WorldProbe::world) return;
    const double now = bench::WallSeconds();
    measuring->gameSeconds += now - mark;
    measuring->box2dSeconds += WorldProbe::world->GetProfile().step * 1e-3;
    ++measuring->steps;
    mark = now;  // a second step in the same frame starts here
  }

 private:
  double mark = 0;
};
REGISTER_ENGINE_SYSTEM(StepClock, 100000);

void FixedStepOverBox2D(benchmark::State& state, bool bots) {
  bench::LogTap log;
  bench::RaceEnvironment env;
  if (!env.ok) {
    state.SkipWithError("no save folder");
    return;
  }
  if (bots) BotLevel::Get();
  int behaviours = 0;
  StepClock::Totals all;
  for (auto _ : state) {
    if (!PrepareRace(state, bots)) break;
    Engine engine(bench::HeadlessOptions());
    WorldProbe::world = nullptr;
    HeadlessRace::Race(engine, [](GameController& race) { return race.state == GameState::PLAYING; });
    GameObject* probe = GameObject::Create("StepProbe");
    probe->transform().SetPosition({-5000.0f, -5000.0f, 0.0f});
    probe->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::STATIC);
    probe->AddComponent<WorldProbe>();
    engine.Frame();  // the probe's joint is made in this frame's step
    StepClock::Totals race;
    StepClock::measuring = &race;
    HeadlessRace::Run(engine, [](GameController& r) { return r.state != GameState::PLAYING; });
    StepClock::measuring = nullptr;
    behaviours = engine.BehaviourCount();
    if (!WorldProbe::world) {
      state.SkipWithError("the probe never saw the physics world");
      break;
    }
    WorldProbe::world = nullptr;
    all.gameSeconds += race.gameSeconds;
    all.box2dSeconds += race.box2dSeconds;
    all.steps += race.steps;
    state.SetIterationTime(race.gameSeconds);
  }
  bench::RaceEnvironment::Reset();
  if (all.steps == 0 || all.box2dSeconds <= 0) return;
  state.counters["ratio"] = all.gameSeconds / all.box2dSeconds;
  state.counters["gameStepUs"] = all.gameSeconds / all.steps * 1e6;
  state.counters["box2dStepUs"] = all.box2dSeconds / all.steps * 1e6;
  state.counters["steps"] = all.steps / static_cast<double>(state.iterations());
  state.counters["behaviours"] = behaviours;
  state.SetLabel(bots ? BotLevel::Get().label : "no bots");
}

// "ratio" is the whole fixed step of a racing frame (every FixedUpdate, the physics sync, the
// step and its reports) over b2World::Step alone, summed over the racing part of the race.
void BM_FixedStepOverBox2DStep(benchmark::State& state) { FixedStepOverBox2D(state, false); }
BENCHMARK(BM_FixedStepOverBox2DStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FixedStepOverBox2DStepWith5Bots(benchmark::State& state) { FixedStepOverBox2D(state, true); }
BENCHMARK(BM_FixedStepOverBox2DStepWith5Bots)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- drawing ----

// One frame of a race with its bots, twenty seconds in, drawn at 1280 x 720 by the software
// renderer: background, terrain, map objects, cars, drivers, name tags and the HUD.
void BM_DrawRaceSoftware1280x720(benchmark::State& state) {
  bench::LogTap log;
  bench::RaceEnvironment env;
  if (!env.ok || !PrepareBotRace(state)) return;
  Engine engine(bench::HeadlessOptions());
  const bench::RaceOutcome outcome =
      HeadlessRace::Race(engine, [](GameController& race) { return race.state == GameState::PLAYING && race.timePlay >= 20.0f; });
  if (GameController::INSTANCE == nullptr || GameController::INSTANCE->state != GameState::PLAYING) {
    state.SkipWithError(("the race is not running: " + bench::Describe(outcome)).c_str());
    return;
  }
  OffscreenTarget target(1280, 720);
  if (!target.Ok()) {
    state.SkipWithError("no offscreen target");
    return;
  }
  target.DrawFrame();  // warm the caches
  for (auto _ : state) {
    target.DrawFrame();
    benchmark::DoNotOptimize(target.GetSurface());
  }
  state.counters["bots"] = BotCount();
  state.SetLabel(bench::Describe(outcome) + "; " + BotLevel::Get().label);
  bench::RaceEnvironment::Reset();
}
BENCHMARK(BM_DrawRaceSoftware1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
