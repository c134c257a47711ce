/*
 * Turns a seed and the game configuration into the six BotPlans of a cup level. The constructor
 * copies the usable cars and driver ids; Level then draws name, car, skin, upgrades and strength
 * for each slot, and SkillFor turns strength and intent into handling values. Draws come from one
 * stream per level, so adding, removing or reordering a draw changes what follows it in that
 * level. Adjusted, NewPlayer and ExpectedPlayer make single plans outside the field.
 */
#include "race/BotRoster.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/CarConfig.h"
#include "data/CarUpgradeType.h"
#include "data/GameConfig.h"
#include "maps/generator/MapGenContent.h"

namespace {
constexpr CarUpgradeType PARTS[] = {CarUpgradeType::ENGINE, CarUpgradeType::SUSPENSION, CarUpgradeType::TIRE,
                                    CarUpgradeType::FUEL};
// Where each racer of a field stands against the level's mean strength; shuffled per level.
constexpr float SPREAD[BotRoster::RUNS_PER_LEVEL] = {-0.24f, -0.15f, -0.06f, 0.03f, 0.11f, 0.2f};
// Below this level every run finishes: a new player should see a field that drives through.
constexpr int FIRST_LEVEL_WITH_EARLY_ENDS = 25;
constexpr int FIRST_LEVEL_WITH_TWO_EARLY_ENDS = 55;

// Maps the ladder onto 0..1: level 1 gives 0, level 41 about 0.51, level 80 gives 1; levels
// outside are clamped.
float Rating(int level) {
  return std::clamp(static_cast<float>(level - 1) / (BotRoster::NUM_LEVEL - 1), 0.0f, 1.0f);
}

int LadderLevel(int carId) {
  // Ids outside the table get level 81, above the last cup level, so the constructor drops those
  // cars.
  if (carId < 0 || carId >= static_cast<int>(std::size(MapGenContent::LADDER_LEVEL))) return BotRoster::NUM_LEVEL + 1;
  return MapGenContent::LADDER_LEVEL[carId];
}
}  // namespace

BotRoster::BotRoster(const GameConfig& config, uint64_t seed_) : seed(seed_) {
  for (const CarConfig& car : config.listCarConfig) {
    if (!car.enable || LadderLevel(car.id) > NUM_LEVEL) continue;
    CarInfo info;
    info.id = car.id;
    // At least one skin, so the range 0..skins - 1 drawn in Level is never negative.
    info.skins = std::max(1, static_cast<int>(car.skins.size()));
    for (CarUpgradeType part : PARTS) info.topUpgrade[static_cast<size_t>(part)] = car.GetMaxUpgrade(part);
    cars.push_back(info);
  }
  // The id order matters: PickCar reads the newest car from the back, ExpectedPlayer keeps the
  // last match, and both count on ladder levels rising with the id.
  std::sort(cars.begin(), cars.end(), [](const CarInfo& a, const CarInfo& b) { return a.id < b.id; });
  // A placeholder with id 0 keeps cars.front() valid for the fallbacks in Info and PickCar.
  if (cars.empty()) cars.push_back(CarInfo{});
  for (const auto& character : config.listCharacterConfig) characterIds.push_back(character.id);
  if (characterIds.empty()) characterIds.push_back(0);
}

float BotRoster::LevelStrength(int level) {
  // The first levels are slower than the autopilot on the free car, so a new player wins them.
  return 0.28f + 0.6f * Rating(level);
}

// The number of draws does not depend on strength, so one seed gives the same random offsets to a
// weak and a strong driver. At strength 0.5 the motor share is 0.8 give or take 0.02, the deepest
// gas 0.85, with 10 lifts a minute.
BotPlan::Skill BotRoster::SkillFor(float strength, uint64_t seed) {
  const float s = std::clamp(strength, 0.0f, 1.0f);
  const float clumsy = 1.0f - s;
  MapGenRandom random(seed);
  BotPlan::Skill k;
  k.motorShare = std::min(1.0f, 0.6f + 0.4f * s + random.Range(-0.02f, 0.02f));
  k.maxGas = 0.7f + 0.3f * s;
  k.gasRamp = 0.5f + 0.5f * s;
  k.liftsPerMinute = 20.0f * clumsy;
  k.liftSeconds = 0.25f + 0.35f * clumsy;
  k.liftDepth = 0.2f + 0.4f * s;
  k.reactionSeconds = 0.12f + 0.18f * clumsy;
  k.noseUpLimit = 32.0f + random.Range(-4.0f, 4.0f);
  k.noseUpBrake = 55.0f + random.Range(-5.0f, 5.0f);
  k.airTolerance = 12.0f + clumsy * random.Range(0.0f, 6.0f);
  k.airLookAhead = 0.35f + random.Range(-0.05f, 0.05f);
  return k;
}

// Starts from the plain skill and overwrites only what makes the run fail, so the remaining values
// still follow strength and seed.
BotPlan::Skill BotRoster::SkillFor(BotPlan::Intent intent, float strength, uint64_t seed) {
  BotPlan::Skill k = SkillFor(strength, seed);
  switch (intent) {
    case BotPlan::Intent::RECKLESS:
      // Flat out, late on the brake and careless in the air: the car lands on its roof.
      k.maxGas = 1.0f;
      k.liftsPerMinute = 0.0f;
      k.noseUpLimit = 70.0f;
      k.noseUpBrake = 110.0f;
      k.airTolerance = 45.0f;
      k.airLookAhead = 0.0f;
      k.reactionSeconds = 0.4f;
      break;
    case BotPlan::Intent::THIRSTY:
      // Crawls along, stopping now and then, and the tank runs dry before the finish.
      k.motorShare = 0.2f;
      k.maxGas = 0.45f;
      k.liftsPerMinute = 40.0f;
      k.liftSeconds = 1.0f;
      // The cap becomes maxGas * 0, so the pedal is fully released during a lift.
      k.liftDepth = 0.0f;
      break;
    case BotPlan::Intent::RACE:
      break;
  }
  return k;
}

const BotRoster::CarInfo& BotRoster::Info(int carId) const {
  for (const CarInfo& car : cars)
    if (car.id == carId) return car;
  return cars.front();
}

int BotRoster::PickCar(int level, MapGenRandom& random) const {
  std::vector<int> owned;
  for (const CarInfo& car : cars)
    if (LadderLevel(car.id) <= level) owned.push_back(car.id);
  if (owned.empty()) return cars.front().id;
  // Newest cars first: most racers drive what they bought last, some an older favourite.
  static constexpr float BY_AGE[] = {4.0f, 3.0f, 1.5f, 0.6f};
  std::vector<int> choice;
  std::vector<float> weights;
  // With three cars owned the newest weighs 4, the one before 3 and the oldest 1.5; from the fifth
  // newest on each weighs 0.2.
  for (size_t age = 0; age < owned.size(); ++age) {
    choice.push_back(owned[owned.size() - 1 - age]);
    weights.push_back(age < std::size(BY_AGE) ? BY_AGE[age] : 0.2f);
  }
  // A few have saved up for the next car early.
  for (const CarInfo& car : cars)
    if (LadderLevel(car.id) > level) {
      // At level 10 a next car with ladder level 16 or lower can be chosen, one at 17 cannot.
      if (level >= 5 && LadderLevel(car.id) <= level + 6) {
        choice.push_back(car.id);
        weights.push_back(0.7f);
      }
      // Only the first car above the level is considered, whether or not it was near enough.
      break;
    }
  // A negative pick falls back to index 0, the newest owned car.
  return choice[static_cast<size_t>(std::max(0, random.Pick(weights)))];
}

int BotRoster::Upgrade(int level, int carId, int top, MapGenRandom& random) {
  if (level <= 2 || top <= 0) return 0;
  // Zero for a car bought ahead of its ladder level, which then gets only the base and rating
  // shares.
  const float owned = static_cast<float>(std::max(0, level - LadderLevel(carId)));
  // Level 41 with a car from level 26: 0.04 + 15 / 30 + 0.35 * 0.51 is about 0.72, so with a
  // random factor of 1 and a top of 10 the part gets 7.
  const float share = std::clamp(0.04f + owned / 30.0f + 0.35f * Rating(level), 0.0f, 1.0f) * random.Range(0.6f, 1.15f);
  return std::clamp(static_cast<int>(std::lround(share * static_cast<float>(top))), 0, top);
}

std::vector<BotPlan> BotRoster::Level(int level) const {
  MapGenRandom random(MapGenRandom::Mix(seed, static_cast<uint64_t>(level)));
  // Names have their own stream, so drawing them does not shift the cars and strengths drawn from
  // random.
  RacerNames names(MapGenRandom::Mix(seed ^ 0x4E616D6573ull, static_cast<uint64_t>(level)));
  std::vector<float> spread(std::begin(SPREAD), std::end(SPREAD));
  for (size_t i = spread.size(); i > 1; --i)
    std::swap(spread[i - 1], spread[static_cast<size_t>(random.RangeInt(0, static_cast<int>(i) - 1))]);

  std::vector<int> earlyEnds;
  if (level >= FIRST_LEVEL_WITH_EARLY_ENDS && random.Chance(45.0f)) earlyEnds.push_back(random.RangeInt(0, RUNS_PER_LEVEL - 1));
  // Both draws may hit the same slot, in which case just one run ends early.
  if (level >= FIRST_LEVEL_WITH_TWO_EARLY_ENDS && random.Chance(35.0f)) earlyEnds.push_back(random.RangeInt(0, RUNS_PER_LEVEL - 1));

  std::vector<BotPlan> plans;
  for (int slot = 0; slot < RUNS_PER_LEVEL; ++slot) {
    BotPlan p;
    p.level = level;
    p.slot = slot;
    p.racer = names.Next();
    p.characterId = characterIds[static_cast<size_t>(random.RangeInt(0, static_cast<int>(characterIds.size()) - 1))];
    p.carId = PickCar(level, random);
    const CarInfo& car = Info(p.carId);
    p.carSkinId = random.Chance(50.0f) ? 0 : random.RangeInt(0, car.skins - 1);
    for (CarUpgradeType part : PARTS) {
      const size_t i = static_cast<size_t>(part);
      p.upgrades[i] = Upgrade(level, p.carId, car.topUpgrade[i], random);
    }
    // The clamp matters at both ends: level 1 with spread -0.24 gives 0.04 and is raised to 0.05,
    // level 80 with 0.2 gives 1.08 and is cut to 1.
    p.strength = std::clamp(LevelStrength(level) + spread[static_cast<size_t>(slot)] + random.Range(-0.04f, 0.04f), 0.05f, 1.0f);
    p.seed = random.NextU64();
    if (std::find(earlyEnds.begin(), earlyEnds.end(), slot) != earlyEnds.end())
      p.intent = random.Chance(50.0f) ? BotPlan::Intent::RECKLESS : BotPlan::Intent::THIRSTY;
    // Has to follow the upgrade loop, which would otherwise fill the fuel part again.
    if (p.intent == BotPlan::Intent::THIRSTY) p.upgrades[static_cast<size_t>(CarUpgradeType::FUEL)] = 0;
    p.skill = SkillFor(p.intent, p.strength, p.seed);
    plans.push_back(p);
  }
  return plans;
}

// The change counts from the strength of the plan passed in, so adjusting an adjusted plan adds
// up. The same plan, change and attempt give the same result.
BotPlan BotRoster::Adjusted(const BotPlan& plan, float change, int attempt) const {
  BotPlan p = plan;
  p.intent = BotPlan::Intent::RACE;
  p.strength = std::clamp(plan.strength + change, 0.0f, 1.0f);
  p.seed = MapGenRandom::Mix(plan.seed, static_cast<uint64_t>(attempt));
  p.skill = SkillFor(p.strength, p.seed);
  return p;
}

BotPlan BotRoster::NewPlayer(int level) {
  BotPlan p;
  p.level = level;
  p.racer = {"Player_1000000000", "Newcomer", "us"};
  p.strength = 1.0f;
  return p;  // default skill: the autopilot untouched
}

BotPlan BotRoster::ExpectedPlayer(int level) const {
  BotPlan p = NewPlayer(level);
  // Cars are sorted by id, so the last match is the newest one; without a match carId stays 0.
  for (const CarInfo& car : cars)
    if (LadderLevel(car.id) <= level) p.carId = car.id;
  const CarInfo& car = Info(p.carId);
  // Integer division rounds down: a top of 10 gives 2, a top of 3 gives 0.
  for (size_t i = 0; i < p.upgrades.size(); ++i) p.upgrades[i] = car.topUpgrade[i] / 4;
  return p;
}
