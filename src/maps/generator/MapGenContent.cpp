/*
 * Turns the car configuration and a level or map number into the settings, layout and limits that
 * MapGenerator takes, then runs it with a seed derived from the same number. The constructor
 * measures the enabled cars once; the const methods afterwards only read those results, so one
 * object can serve levels in whatever order. CupLevel makes a single piece, while AdventureMap has
 * to work from left to right, because a piece can only be laid out once the end height of the one
 * before is known.
 */
#include "maps/generator/MapGenContent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AppUtils.h"
#include "data/CarUpgradeType.h"
#include "data/GameConfig.h"
#include "data/LevelAdventureItemConfig.h"
#include "maps/MapStyles.h"
#include "maps/Terain.h"
#include "maps/generator/MapGenRandom.h"
#include "maps/generator/MapGenerator.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace {

// Seed streams of rerolled adventure pieces.
constexpr uint64_t REROLL_TAG = 0x52455230ull;

// The shape of a car template as the ground sees it; false when the template cannot be read.
bool ReadCarShape(int carId, MapGenLimits::CarShape& out) {
  const std::string path = "Cars/Car" + std::to_string(carId);
  const auto text = Resources::LoadText(path);
  Json json;
  std::string error;
  if (!text || !ParseJson(*text, json, &error) || !json.is_object()) {
    // The parser's message stays empty when the file is missing or holds something other than an
    // object, so the suffix is left out then.
    AppUtils::LogError("MapGenContent: car template " + path + " does not read" + (error.empty() ? "" : ": " + error));
    return false;
  }
  try {
    const Json& wheels = json.at("wheels");
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float radius = std::numeric_limits<float>::max(), centreY = 0.0f;
    for (const Json& w : wheels) {
      const float x = w.at("x").get<float>();
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      radius = std::min(radius, w.at("radius").get<float>());
      centreY += w.at("y").get<float>();
    }
    // Tested before the division below, since an empty list would divide by zero and a single
    // wheel would give a wheelbase of 0. The catch block turns the throw into a log line and
    // false.
    if (wheels.size() < 2) throw std::runtime_error("fewer than two wheels");
    centreY /= static_cast<float>(wheels.size());
    float bodyBottom = std::numeric_limits<float>::max();
    for (const Json& p : json.at("bodyOutline")) bodyBottom = std::min(bodyBottom, p.at(1).get<float>());
    // Written only after all reads have succeeded, so a template that fails leaves out as the
    // caller passed it.
    out.wheelRadius = radius;
    out.wheelbase = maxX - minX;
    // Measured from the mean height of the wheel centres: centres at -0.5 and a lowest outline
    // point at -0.2 give 0.3.
    out.bodyAboveWheels = bodyBottom - centreY;
    return true;
  } catch (const std::exception& e) {
    AppUtils::LogError("MapGenContent: car template " + path + " is broken: " + e.what());
    return false;
  }
}

}  // namespace

// The three car vectors are filled together, so one index means the same car in each. Range and
// slowest speed are minimums over the enabled cars, which makes the shared limits fit the weakest
// of them.
MapGenContent::MapGenContent(const GameConfig& config) {
  limits.cars.clear();
  float range = std::numeric_limits<float>::max();
  float slowest = std::numeric_limits<float>::max();
  for (const CarConfig& car : config.listCarConfig) {
    if (!car.enable) continue;
    // The configuration counts speed in tenths of a metre per second: 200 becomes 20 m/s.
    const float topSpeed = static_cast<float>(car.upgradeEngine.maxSpeed) / 10.0f;
    carIds.push_back(car.id);
    carTopSpeeds.push_back(topSpeed);
    // With the engine a player has at that stage: a quarter of its levels.
    const int engine = car.GetMaxUpgrade(CarUpgradeType::ENGINE) / 4;
    // The quarter is an integer division, so 10 engine levels count as 2. With maxSpeed 200 and
    // dMaxSpeed 5 that gives (200 + 2 * 5) / 10 = 21 m/s.
    carFastSpeeds.push_back(static_cast<float>(car.upgradeEngine.maxSpeed + engine * car.upgradeEngine.dMaxSpeed) / 10.0f);
    // Seconds of fuel times top speed: 100 units last 20 s, which at 20 m/s is 400 m.
    range = std::min(range, static_cast<float>(car.upgradeFuel.maxFuel) / FUEL_PER_SECOND * topSpeed);
    slowest = std::min(slowest, topSpeed);
    MapGenLimits::CarShape shape;
    // A car whose template fails still counts for the speeds and the range; only its shape is
    // missing.
    if (ReadCarShape(car.id, shape)) limits.cars.push_back(shape);
  }
  // Keeps at least one shape in the list, even if no template could be read.
  if (limits.cars.empty()) limits.cars.push_back(MapGenLimits::CarShape{});
  // With no car enabled both minimums still hold the largest float, so the default limits stay in
  // place.
  if (!carIds.empty()) {
    limits.fuelRange = range;
    limits.minTopSpeed = slowest;
  }
  // Has to follow the assignment of minTopSpeed above; a slowest car of 20 m/s gives 12 m/s.
  limits.referenceSpeed = REFERENCE_SPEED_SHARE * limits.minTopSpeed;
}

std::string MapGenContent::CupPath(int level) { return "Levels/Cups/Level" + std::to_string(level); }

std::string MapGenContent::AdventurePath(int map, int piece) {
  const std::string m = std::to_string(map);
  return "Levels/Map" + m + "/MapPath" + m + "_" + std::to_string(piece);
}

// Level 20 has reached the ladder entries 1, 2, 6, 12 and 19, so with cars 0 to 4 enabled the
// result is 4. Ids outside the table cannot raise the result, and without enabled cars it is 0.
int MapGenContent::LadderCar(int level) const {
  int best = carIds.empty() ? 0 : carIds.front();
  for (int id : carIds)
    if (id >= 0 && id < static_cast<int>(std::size(LADDER_LEVEL)) && LADDER_LEVEL[id] <= level) best = std::max(best, id);
  return best;
}

// LadderCar picks from carIds whenever that list has entries, so the fallback is reached only when
// no car is enabled.
float MapGenContent::ReferenceSpeed(int level) const {
  const int car = LadderCar(level);
  for (size_t i = 0; i < carIds.size(); ++i)
    if (carIds[i] == car) return REFERENCE_SPEED_SHARE * carTopSpeeds[i];
  return limits.referenceSpeed;
}

// Same lookup as ReferenceSpeed, but with the car's full upgraded speed instead of a share of it.
// The constructor does not set limits.fastSpeed, so the fallback is the default of MapGenLimits.
float MapGenContent::FastSpeed(int level) const {
  const int car = LadderCar(level);
  for (size_t i = 0; i < carIds.size(); ++i)
    if (carIds[i] == car) return carFastSpeeds[i];
  return limits.fastSpeed;
}

int MapGenContent::MusicFor(int mapId) { return MapStyles::ForMap(mapId).music; }

// Used for cup levels only; AdventureLayout takes the camera flag from the map's configuration.
bool MapGenContent::FixedCameraFor(int mapId) {
  return mapId == static_cast<int>(MapId::MOON) || mapId == static_cast<int>(MapId::CAVE);
}

// CupSettings and AdventureSettings call this first and then add what belongs to their mode. A
// negative difficulty counts as 0 in the ramps.
void MapGenContent::GroundSettings(int difficulty, Terain& t) const {
  const float l = static_cast<float>(std::max(0, difficulty));
  t.minHeight = 2.0f;
  t.maxHeight = 16.0f;
  t.dHeight = 0.2f;
  t.minMinHeight = 0.0f;
  t.maxMaxHeight = 32.0f;
  t.changeHeight = 4.0f;
  t.dChangeHeight = 0.1f;
  t.maxChangeHeight = 12.0f;
  t.minChangeHeight = 1.0f;
  t.minDistance = 2.5f;
  t.maxDistance = 5.0f;
  t.dDistance = 0.01f;
  t.minMinDistance = 1.8f;
  t.minMaxDistance = 4.0f;
  t.minAngle = -20.0f;
  t.maxAngle = 16.0f;
  t.dAngle = 0.22f;
  t.minMinAngle = -40.0f;
  t.maxMaxAngle = 32.0f;
  t.splineHeight = 30.0f;  // ground below the lowest point: the camera never sees its bottom
  t.minRatioTangent = 0.28f;
  t.maxRatioTangent = 0.36f;

  // At the hardest cup difficulty, 79, this reaches 35 + 47.4 = 82.4, just under the cap.
  t.probAddPotholes = std::min(85.0f, 35.0f + 0.6f * l);
  t.minDistancePotholes = 1.2f;
  t.maxDistancePotholes = 2.2f;
  t.minChangeHeightPotholes = 0.12f;
  t.maxChangeHeightPotholes = 0.25f;
  t.dChangeHeightPotholes = 0.005f;
  t.maxMinChangeHeightPotholes = 0.45f;
  t.maxMaxChangeHeightPotholes = 0.6f;

  // Difficulty is the cup level minus one, so cup levels 1 to 3 have no bridge, 4 to 25 at most
  // one and later ones at most two.
  t.maxNumBridge = difficulty < 3 ? 0 : (difficulty < 25 ? 1 : 2);
  t.probAddBridge = std::min(60.0f, 30.0f + 0.3f * l);
  t.minBridgeLength = 5.0f;
  t.maxBridgeLength = 9.0f;
  t.maxBridgeHeight = 0.6f;

  t.isGenObject = true;
  t.minHeightCoin = 1.3f;  // within the car's collector, body and driver
  t.maxHeightCoin = 1.9f;
  // Cans spaced by DistanceFuel's growing gaps, capped so the car with the least range always
  // reaches the next can (a can may move back to calm ground by up to FUEL_SHIFT, and at an
  // adventure joint its neighbour forward by half that).
  t.distanceFuel = 80.0f;
  t.dDistanceFuel = 10.0f;
  t.maxDistanceFuel = std::min(200.0f, limits.SafeFuelGap() - 1.5f * MapGenerator::FUEL_SHIFT);
}

void MapGenContent::CupSettings(int level, Terain& t) const {
  GroundSettings(CupDifficulty(level), t);
  t.isCupMode = true;
  t.mapId = static_cast<MapId>(CupMapId(level));
  t.mapLength = CupDistance(level);
  t.numStar = 0;  // stars are an adventure pickup
  t.templateFolder = "Levels/Cups/";
  t.templateName = "Level";
  t.fromPath = t.toPath = level;
}

// Level 10, for example, races over 290 m on ground from -24 to 350, with a coin budget of 750.
MapGenLayout MapGenContent::CupLayout(int level) const {
  MapGenLayout layout;
  const float distance = static_cast<float>(CupDistance(level));
  layout.length = distance;
  layout.groundStart = -24.0f;
  layout.groundEnd = distance + CUP_RUN_OUT;
  layout.startHeight = START_HEIGHT;
  layout.wallAtStart = layout.wallAtEnd = true;
  layout.startGate = true;
  layout.finishGateX = distance;
  layout.distanceOffset = 0.0f;
  layout.raceDistance = distance;
  layout.revives = true;
  layout.gravityY = -9.8f;
  layout.sound = MusicFor(CupMapId(level));
  layout.isFixedCamera = FixedCameraFor(CupMapId(level));
  layout.coinBudget = 600.0f + 15.0f * static_cast<float>(level);
  return layout;
}

// Works on a copy, so the shared limits keep the values of the slowest car while the two speeds
// follow the level's expected car.
MapGenLimits MapGenContent::CupLimits(int level) const {
  MapGenLimits l = limits;
  l.referenceSpeed = ReferenceSpeed(level);
  l.fastSpeed = FastSpeed(level);
  return l;
}

MapGenPiece MapGenContent::CupLevel(int level, uint64_t seed, const MapGenerator::Accept& accept, int maxAttempts) const {
  Terain t;
  CupSettings(level, t);
  MapGenPiece piece = MapGenerator(t, CupLayout(level), CupLimits(level))
                          .Generate(CupDifficulty(level), CupSeed(seed, level), accept, maxAttempts);
  piece.reward = CupReward(level);
  return piece;
}

// Only an exact level match pays out: level 20 gives car 3 skin 3 for free, level 21 a default
// SkinReward.
MapGenPiece::SkinReward MapGenContent::CupReward(int level) {
  // level, car the paint is for (it goes to the best owned car up to that one), skin, free
  struct Row {
    int level, carId, skinId;
    bool free;
  };
  static constexpr Row ROWS[] = {{3, 0, 1, true},   {10, 1, 2, false}, {20, 3, 3, true},
                                 {30, 4, 1, false}, {40, 6, 2, true},  {50, 7, 3, false},
                                 {60, 8, 1, true},  {70, 9, 2, false}, {80, 9, 3, true}};
  for (const Row& row : ROWS)
    if (row.level == level) return {row.carId, row.skinId, row.free};
  return {};
}

// A map unlocked at level 75 would give piece 6 difficulty 81, which is capped to 79.
int MapGenContent::AdventureDifficulty(const LevelAdventureItemConfig& map, int piece) const {
  return std::min(CupDifficulty(NUM_CUP_LEVEL), std::max(0, map.levelCupToUnlock) + piece);
}

void MapGenContent::AdventureSettings(const LevelAdventureItemConfig& map, int piece, Terain& t) const {
  GroundSettings(AdventureDifficulty(map, piece), t);
  t.isCupMode = false;
  t.mapId = map.mapId;
  t.mapLength = static_cast<int>(ADVENTURE_PIECE_LENGTH);
  // Counts up to the first star whose distance reaches mapDistance; that star itself is not
  // included.
  t.numStar = 0;
  while (t.DistanceStar(t.numStar) < static_cast<float>(map.mapDistance)) ++t.numStar;
  t.templateFolder = "Levels/";
  t.templateName = "MapPath" + std::to_string(map.level) + "_";
  t.fromPath = 0;
  t.toPath = map.numPath - 1;
}

MapGenLayout MapGenContent::AdventureLayout(const LevelAdventureItemConfig& map, int piece, float startHeight) const {
  const float length = ADVENTURE_PIECE_LENGTH;
  const float distance = static_cast<float>(map.mapDistance);
  // The finish gate's piece and place; a gate at a joint belongs to the end of the piece before
  // it (a gate below x 10 reads as a start gate).
  int gatePiece = static_cast<int>(std::floor(distance / length));
  float gateX = distance - length * static_cast<float>(gatePiece);
  // A 700 m map has its gate in piece 4 at x 100. At 600 m the division gives piece 4 at x 0,
  // which becomes piece 3 at x 150.
  if (gateX < 10.0f && gatePiece > 0) {
    --gatePiece;
    gateX += length;
  }
  MapGenLayout layout;
  layout.length = length;
  // Only the first piece has ground behind x 0; the others begin exactly where their predecessor
  // ends.
  layout.groundStart = piece == 0 ? -24.0f : 0.0f;
  layout.groundEnd = length;
  layout.startHeight = startHeight;
  layout.wallAtStart = piece == 0;
  layout.wallAtEnd = piece == map.numPath - 1;
  layout.startGate = piece == 0;
  // -1 marks a piece without the finish gate.
  layout.finishGateX = piece == gatePiece ? gateX : -1.0f;
  layout.distanceOffset = length * static_cast<float>(piece);
  layout.raceDistance = distance;
  layout.revives = false;  // checkpoints are a cup thing
  layout.gravityY = map.gravityY;
  layout.sound = MusicFor(static_cast<int>(map.mapId));
  layout.isFixedCamera = map.fixBgCamera;
  // On a map of level 5 this is 150 * (1.5 + 0.5) = 300 for each piece.
  layout.coinBudget = length * (1.5f + 0.1f * static_cast<float>(map.level));
  // Each piece receives the full chest list with posX unchanged; nothing is filtered or shifted to
  // the piece here.
  for (const auto& chest : map.listReward) layout.chests.push_back({chest.id, chest.posX});
  return layout;
}

// An unlock level of 0 or less is treated as cup level 1, the lowest entry of the ladder.
MapGenLimits MapGenContent::AdventureLimits(const LevelAdventureItemConfig& map) const {
  MapGenLimits l = limits;
  l.referenceSpeed = ReferenceSpeed(std::max(1, map.levelCupToUnlock));
  l.fastSpeed = FastSpeed(std::max(1, map.levelCupToUnlock));
  return l;
}

std::vector<MapGenPiece> MapGenContent::AdventureMap(const LevelAdventureItemConfig& map, uint64_t seed, int rerollFrom,
                                                     int reroll) const {
  std::vector<MapGenPiece> pieces;
  float height = START_HEIGHT;
  const MapGenLimits l = AdventureLimits(map);
  for (int i = 0; i < map.numPath; ++i) {
    Terain t;
    AdventureSettings(map, i, t);
    uint64_t pieceSeed = AdventureSeed(seed, map.level, i);
    // The reroll number is mixed on top of the normal seed, so pieces before rerollFrom keep their
    // seeds and, with the same inputs, their start heights.
    if (reroll > 0 && i >= rerollFrom) pieceSeed = MapGenRandom::Mix(pieceSeed, REROLL_TAG + static_cast<uint64_t>(reroll));
    pieces.push_back(MapGenerator(t, AdventureLayout(map, i, height), l).Generate(AdventureDifficulty(map, i), pieceSeed));
    // Carries the real end height into the next layout; without it the ground would step at the
    // joint.
    height = pieces.back().endHeight;
  }
  return pieces;
}

// The added constants keep cup levels and adventure maps on different mix inputs. Changing one
// gives all levels of that mode other seeds, and so other maps.
uint64_t MapGenContent::CupSeed(uint64_t seed, int level) { return MapGenRandom::Mix(seed, 1000u + static_cast<uint64_t>(level)); }

// Map and piece are mixed in two rounds rather than added, so piece 1 of map 2 does not share its
// input with piece 2 of map 1.
uint64_t MapGenContent::AdventureSeed(uint64_t seed, int map, int piece) {
  return MapGenRandom::Mix(MapGenRandom::Mix(seed, 5000u + static_cast<uint64_t>(map)), static_cast<uint64_t>(piece));
}
