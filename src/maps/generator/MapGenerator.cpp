#include "maps/generator/MapGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "maps/MapPathToTxtObData.h"
#include "maps/MapPathToTxtObType.h"
#include "maps/Terain.h"
#include "maps/generator/MapGenChecker.h"
#include "maps/generator/MapGenCourse.h"
#include "maps/generator/MapGenFlight.h"
#include "maps/generator/MapGenRandom.h"
#include "maps/generator/MapGenSurface.h"

namespace {

using Kind = MapGenFeature::Kind;
using ObType = MapPathToTxtObType;

// Difficulty from which each feature joins the mix.
constexpr int BUMPS_FROM = 1;
constexpr int JUMP_FROM = 3;
constexpr int DROP_FROM = 6;
constexpr int WATER_FROM = 1;
constexpr int MAX_WATER = 3;
// Faces of cliffs and pits, degrees.
constexpr float FACE_DEG = 72.0f;
// Clearance over the far side that a jump at the reference speed keeps, metres.
constexpr float JUMP_CLEARANCE = 0.15f;
// Level ground kept beyond where a flight comes down, metres.
constexpr float LANDING_CALM = 2.0f;
// Seconds a fast car drives on a cliff's ledge before its lip.
constexpr float LEDGE_SECONDS = 0.35f;
// How far back the flight of a car is followed to know how it arrives, metres.
constexpr float LANDING_LOOK_BACK = 40.0f;
// Bank at the end of a course: a rise, then a steep wall.
constexpr float BANK_RISE = 3.0f;
constexpr float BANK_RISE_DEG = 20.0f;
constexpr Vector2 BANK_WALL{1.5f, 4.0f};
// Bank behind the start line.
constexpr Vector2 START_WALL{MapGenerator::START_WALL_RUN, MapGenerator::START_WALL_RISE};
// Draw orders (the terrain draws at 0): water and bridge supports behind the ground, so the
// ground's edge clips them to their basin.
constexpr int ORDER_WATER = -3;
constexpr int ORDER_SUPPORT = -4;
// Heights above the ground, metres.
constexpr float FUEL_HEIGHT = 0.95f;
constexpr float STAR_HEIGHT = 2.3f;
constexpr float COIN_SPACING = 1.25f;
// Ground without potholes before a calm zone, metres.
constexpr float POTHOLE_FREE_BEFORE_ZONE = 25.0f;
// Level ground kept before and after each fuel can's spot, metres.
constexpr float FUEL_ZONE_BEFORE = 8.0f;
constexpr float FUEL_ZONE_AFTER = 3.0f;
// How far a pickup may move from its spot to find calm ground, metres.
constexpr float FUEL_SHIFT = MapGenerator::FUEL_SHIFT;
constexpr float REVIVE_SHIFT = 8.0f;
constexpr float CHEST_SHIFT = 8.0f;

float Tan(float deg) { return std::tan(deg * Mathf::DEG2RAD); }
float Atan(float v) { return std::atan(v) * Mathf::RAD2DEG; }

struct Interval {
  float a, b;
  bool Contains(float x) const { return x >= a && x <= b; }
};

class Builder {
 public:
  Builder(const Terain& s_, const MapGenLayout& lay_, const MapGenLimits& lim_, int level_, uint64_t seed)
      : s(s_), lay(lay_), lim(lim_), level(level_), difficulty(std::max(0, level_)), rng(seed) {
    minH = s_.MinHeight(level_);
    maxH = std::max(minH + 2.0f, s_.MaxHeight(level_));
  }

  MapGenPiece Run();

 private:
  // Ground.
  void BuildGround();
  // A point to go back to when a shape turns out not to fit.
  struct Mark {
    size_t points, features;
    SplinePoint last;
    int bridges, waters;
  };
  Mark Save() const { return {course.points.size(), course.features.size(), course.points.back(), bridges, waters}; }
  void Restore(const Mark& m) {
    course.points.resize(m.points);
    course.points.back() = m.last;
    course.features.resize(m.features);
    bridges = m.bridges;
    waters = m.waters;
  }
  float X() const { return course.End().x; }
  float Y() const { return course.End().y; }
  float Spacing() { return rng.Range(s.MinDistance(level), std::max(s.MinDistance(level), s.MaxDistance(level))); }
  float Ratio() { return rng.Range(s.minRatioTangent, std::max(s.minRatioTangent, s.maxRatioTangent)); }
  float UpLimit() const { return std::max(4.0f, s.MaxAngle(level)); }
  float DownLimit() const { return std::max(4.0f, -s.MinAngle(level)); }
  // Steepest ease for a height change whose crest stays round enough for a car's belly: an
  // ease of height h at slope a bends with radius h / (2 tan^2 a) at its ends.
  float CrestLimit(float dh) const { return Atan(std::sqrt(std::fabs(dh) / (2.0f * lim.minCrestRadius))); }
  float EaseAngle(float dh) {
    const float limit = std::min(dh > 0 ? UpLimit() : DownLimit(), CrestLimit(dh));
    return rng.Range(0.7f, 1.0f) * limit;
  }
  void EaseBy(float dh, float angleDeg) {
    if (std::fabs(dh) < 0.05f) return;
    course.Ease(dh, MapGenCourse::EaseLength(dh, angleDeg), Spacing(), Ratio());
  }
  void FlatTo(float x, bool potholes);
  bool Hill(float room, bool calm);
  bool Bumps(float room);
  bool Jump(float room);
  bool Drop(float room);
  bool Bridge(float room);
  bool Water(float room);
  void Bank();
  // Level ground a fast car flying off the ground since x needs after the course's end.
  float LandingRun(float x);
  bool InCalmZone(float x, float* zoneEnd) const;

  // Text.
  void WriteTerain();
  void WriteObjects();
  void AddOb(MapPathToTxtObData ob);
  bool Calm(float x, float maxSlope) const;
  std::optional<float> FindCalm(float x, float back, float ahead, float maxSlope) const;
  float GroundAbove(float x, float reach) const;
  std::optional<float> Trajectory(const MapGenFeature& jump, float x) const;
  const MapGenFeature* JumpAt(float x) const;
  bool Occupied(float x) const;
  void PlaceGates();
  void PlaceBridgesAndWater();
  void PlaceFuel();
  void PlaceStars();
  void PlaceChests();
  void PlaceRevives();
  void PlaceCoins();

  const Terain& s;
  const MapGenLayout& lay;
  const MapGenLimits& lim;
  const int level;
  const int difficulty;
  MapGenRandom rng;
  float minH = 0.0f, maxH = 0.0f;
  MapGenCourse course;
  int bridges = 0;
  int waters = 0;
  std::vector<Interval> calmZones;  // level ground kept for chests and fuel cans
  MapGenPiece piece;
  MapGenSurface surface;
  std::vector<Interval> noPickup;  // ground where pickups and checkpoints do not go
  std::vector<Interval> taken;     // x taken by a pickup: coins keep clear
};

// ---- ground ----

bool Builder::InCalmZone(float x, float* zoneEnd) const {
  for (const Interval& z : calmZones)
    if (z.Contains(x)) {
      if (zoneEnd) *zoneEnd = z.b;
      return true;
    }
  return false;
}

void Builder::FlatTo(float x, bool potholes) {
  const float length = x - X();
  if (length <= 0.01f) return;
  if (potholes && length >= 4.0f && rng.Chance(s.probAddPotholes)) {
    float at = X() + rng.Range(1.0f, 2.5f);
    const float r = lim.MinWheelRadius();
    while (true) {
      const float width = rng.Range(s.minDistancePotholes, std::max(s.minDistancePotholes, s.maxDistancePotholes));
      float depth = rng.Range(s.MinChangeHeightPotholes(level),
                              std::max(s.MinChangeHeightPotholes(level), s.MaxChangeHeightPotholes(level)));
      const float ratio = rng.Range(s.minRatioTangentPotholes, std::max(s.minRatioTangentPotholes, s.maxRatioTangentPotholes));
      if (at + width + 1.0f > x) break;
      // No jolts on the way into a calm zone: a fast car hopping out of a pothole would fly
      // over the fuel can there.
      bool nearZone = false;
      for (const Interval& z : calmZones) nearZone = nearZone || (at + width > z.a - POTHOLE_FREE_BEFORE_ZONE && at < z.b);
      if (nearZone) {
        at += 1.0f;
        continue;
      }
      // A pothole is a jolt, not a wall: the wheels drop into it by less than a step, and its
      // walls are no steeper than the level's climbs. (A fast car that hits a deep one noses
      // over.) The wall aims at the start of the rounded bottom, so it is steeper than the chord.
      for (int i = 0; i < 12; ++i) {
        const float wall = Atan(depth / std::max(0.05f, width * (0.5f - ratio)));
        const float wheelDrop = depth - r * (1.0f / std::cos(wall * Mathf::DEG2RAD) - 1.0f);
        if (wall <= UpLimit() + lim.climbTolerance - 2.0f && wheelDrop <= lim.stepHeight - 0.08f) break;
        depth *= 0.85f;
      }
      if (depth >= 0.05f) {
        course.Flat(at - X());
        const float x0 = X();
        course.Pothole(width, depth, ratio);
        course.features.push_back({Kind::POTHOLE, x0, X(), {x0, Y()}, {X(), Y()}, 0.0f, Y() - depth, false});
      }
      // A fast car hops out of a pothole: the next one waits until it is down.
      at = X() + std::max(rng.Range(2.5f, 6.0f), LandingRun(X() - 3.0f) + LANDING_CALM);
    }
  }
  course.Flat(x - X());
}

bool Builder::Hill(float room, bool calm) {
  const float hMin = std::max(0.3f, s.MinChangeHeight(level));
  const float hMax = calm ? std::max(hMin, 1.5f) : std::max(hMin, s.ChangeHeight(level));
  float h1 = rng.Range(hMin, hMax);
  float h2 = rng.Range(hMin, hMax);
  bool upFirst = rng.Chance(55.0f);
  if (upFirst && Y() + h1 > maxH) upFirst = Y() - hMin < minH;
  if (!upFirst && Y() - h1 < minH) upFirst = true;
  const float top = rng.Chance(35.0f) ? rng.Range(2.0f, 7.0f) : 0.0f;
  const float shape1 = rng.Range(0.7f, 1.0f), shape2 = rng.Range(0.7f, 1.0f);
  // Smaller hills when the room is short.
  for (int tries = 0; tries < 3; ++tries, h1 *= 0.5f, h2 *= 0.5f) {
    const float a = std::max(0.0f, upFirst ? std::min(h1, maxH - Y()) : std::min(h1, Y() - minH));
    const float y1 = Y() + (upFirst ? a : -a);
    const float b = std::max(0.0f, upFirst ? std::min(h2, y1 - minH) : std::min(h2, maxH - y1));
    if (a < 0.2f && b < 0.2f) return false;
    const float d1 = upFirst ? a : -a, d2 = upFirst ? -b : b;
    auto angle = [&](float dh, float shape) {
      return shape * std::min(dh > 0 ? UpLimit() : DownLimit(), CrestLimit(dh));
    };
    const float a1 = angle(d1, shape1), a2 = angle(d2, shape2);
    const float total = MapGenCourse::EaseLength(d1, a1) + top + MapGenCourse::EaseLength(d2, a2);
    if (total > room) continue;
    const float x0 = X();
    EaseBy(d1, a1);
    course.Flat(top);
    EaseBy(d2, a2);
    course.features.push_back({Kind::HILL, x0, X(), {}, {}, 0.0f, 0.0f, false});
    return true;
  }
  return false;
}

// A row of short steep humps: a fast car flies over their crests.
bool Builder::Bumps(float room) {
  const int count = rng.RangeInt(2, 4);
  std::vector<std::pair<float, float>> humps;  // height, slope
  float total = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float h = rng.Range(0.7f, 1.2f + 0.01f * static_cast<float>(difficulty));
    const float a = rng.Range(0.8f, 1.0f) * std::min({UpLimit(), DownLimit(), CrestLimit(h)});
    total += 2.0f * MapGenCourse::EaseLength(h, a) + (i + 1 < count ? 0.5f : 0.0f);
    humps.emplace_back(h, a);
  }
  if (total > room || Y() + humps.front().first > maxH + 1.0f) return false;
  const float x0 = X();
  for (size_t i = 0; i < humps.size(); ++i) {
    EaseBy(humps[i].first, humps[i].second);
    EaseBy(-humps[i].first, humps[i].second);
    if (i + 1 < humps.size()) course.Flat(0.5f);
  }
  course.features.push_back({Kind::HILL, x0, X(), {}, {}, 0.0f, 0.0f, false});
  return true;
}

bool Builder::Jump(float room) {
  const float v = lim.referenceSpeed;
  const float g = std::fabs(lay.gravityY) * lim.gravityScale;
  const float kick = rng.Range(0.6f, 1.0f + 0.012f * static_cast<float>(difficulty));
  const float lipDeg = rng.Range(10.0f, std::max(11.0f, std::min(24.0f, UpLimit() + 3.0f)));
  const float below = rng.Range(0.3f, 0.8f + 0.025f * static_cast<float>(difficulty));  // far side under the lip
  // Widest gap a car leaving the lip at v clears with the wheels JUMP_CLEARANCE above the far side.
  const float c = std::cos(lipDeg * Mathf::DEG2RAD), t = Tan(lipDeg);
  const float a = g / (2.0f * v * v * c * c);
  const float fall = below - JUMP_CLEARANCE;
  const float widest = (t + std::sqrt(t * t + 4.0f * a * fall)) / (2.0f * a);
  const float gap = rng.Range(0.6f, 0.85f) * widest;
  // The pit: a face down, a floor, a wall the car can climb out on, rising to the far side.
  const float wallDeg = std::min(24.0f, UpLimit());
  const float faceRun = 1.0f / Tan(FACE_DEG), wallRun = Mathf::PI / (2.0f * Tan(wallDeg));
  float depth = (gap - 0.6f - below * faceRun) / (faceRun + wallRun);  // far side over the floor
  depth = std::min({depth, 3.0f, MapGenerator::MaxDrop(difficulty) - below});
  if (depth < 0.45f || gap < 2.2f) return false;
  const float floor = gap - (below + depth) * faceRun - depth * wallRun;
  const float lipY = Y() + kick;
  float land = rng.Range(0.8f, 1.5f + 0.02f * static_cast<float>(difficulty));
  land = std::min(land, lipY - below - minH);
  if (land < 0.3f || lipY > maxH + 2.0f) return false;
  const float landDeg = EaseAngle(-land);
  const float runUp = rng.Range(5.0f, 9.0f);
  const float total = runUp + MapGenCourse::KickerLength(kick, lipDeg) + gap + MapGenCourse::EaseLength(land, landDeg);
  if (total > room) return false;

  const float x0 = X();
  course.Flat(runUp);
  course.Kicker(kick, lipDeg);
  const Vector2 lip = course.End();
  course.LineTo(lip + Vector2{(below + depth) * faceRun, -(below + depth)});
  const float floorY = Y();
  course.Flat(floor);
  course.Ease(depth, depth * wallRun, Spacing(), Ratio());
  const Vector2 far = course.End();
  EaseBy(-land, landDeg);
  course.features.push_back({Kind::JUMP, x0, X(), lip, far, lipDeg, floorY, false});
  return true;
}

bool Builder::Drop(float room) {
  float height = rng.Range(0.8f, MapGenerator::MaxDrop(difficulty));
  float rise = rng.Range(0.5f, std::max(0.6f, height * 0.8f));
  const float ledge = rng.Range(4.0f, 8.0f);
  float land = rng.Range(0.5f, 1.2f + 0.02f * static_cast<float>(difficulty));
  rise = std::min(rise, maxH + 1.0f - Y());
  if (Y() + rise - height - land < minH) land = Y() + rise - height - minH;
  if (land < 0.3f) {
    height -= 0.3f - land;
    land = 0.3f;
  }
  if (height < 0.6f || rise < 0.0f) return false;
  const float riseDeg = EaseAngle(rise), landDeg = EaseAngle(-land);
  const float total = MapGenCourse::EaseLength(rise, riseDeg) + ledge + height / Tan(FACE_DEG) +
                      MapGenCourse::EaseLength(land, landDeg);
  if (total > room) return false;
  const Mark mark = Save();
  const float x0 = X();
  EaseBy(rise, riseDeg);
  // A fast car thrown off the rise comes down on the ledge, not on the lip.
  const float ledgeRun = std::max({ledge, LandingRun(x0) + LANDING_CALM, LEDGE_SECONDS * lim.fastSpeed});
  if (X() - x0 + ledgeRun + height / Tan(FACE_DEG) + MapGenCourse::EaseLength(land, landDeg) > room) {
    Restore(mark);
    return false;
  }
  course.Flat(ledgeRun);
  const Vector2 lip = course.End();
  course.LineTo(lip + Vector2{height / Tan(FACE_DEG), -height});
  const Vector2 foot = course.End();
  EaseBy(-land, landDeg);
  course.features.push_back({Kind::DROP, x0, X(), lip, foot, 0.0f, foot.y, false});
  return true;
}

bool Builder::Bridge(float room) {
  const float span = rng.Range(s.minBridgeLength, std::max(s.minBridgeLength, s.maxBridgeLength));
  // The creek's banks are climbable: a car that misses the deck drives out.
  const float bankDeg = std::min({26.0f, UpLimit(), DownLimit()});
  const float run = Mathf::PI / (2.0f * Tan(bankDeg));
  float rise = rng.Range(-s.maxBridgeHeight, s.maxBridgeHeight);  // far rim over the near one
  if (Y() + rise > maxH || Y() + rise < minH) rise = -rise;
  float depth = (span - 0.8f - rise * run) / (2.0f * run);
  depth = std::min(depth, 3.0f);
  if (depth < 0.5f || depth + rise < 0.4f) return false;
  const float floor = span - (2.0f * depth + rise) * run;
  const float total = 3.0f + span + 3.0f;
  if (total > room || floor < 0.3f) return false;
  const bool water = MapGenerator::StyleHasWater(static_cast<int>(s.mapId)) && rng.Chance(60.0f);
  const float x0 = X();
  course.Flat(3.0f);
  const Vector2 near = course.End();
  course.Ease(-depth, depth * run, Spacing(), Ratio());
  const float floorY = Y();
  course.Flat(floor);
  course.Ease(depth + rise, (depth + rise) * run, Spacing(), Ratio());
  const Vector2 far = course.End();
  course.Flat(3.0f);
  course.features.push_back({Kind::BRIDGE, x0, X(), near, far, 0.0f, floorY, water});
  ++bridges;
  return true;
}

bool Builder::Water(float room) {
  const float depth = rng.Range(1.0f, std::min(2.0f, 1.3f + 0.01f * static_cast<float>(difficulty)));
  const float bankDeg = std::min({16.0f, UpLimit(), DownLimit(), CrestLimit(depth) * 1.6f});
  const float bank = MapGenCourse::EaseLength(depth, bankDeg);
  const float floor = rng.Range(2.0f, 5.0f);
  if (2.0f + 2.0f * bank + floor + 2.0f > room || Y() - depth < minH - 3.0f) return false;
  const float x0 = X();
  course.Flat(2.0f);
  const Vector2 near = course.End();
  course.Ease(-depth, bank, Spacing(), Ratio());
  const float floorY = Y();
  course.Flat(floor);
  course.Ease(depth, bank, Spacing(), Ratio());
  const Vector2 far = course.End();
  course.Flat(2.0f);
  course.features.push_back({Kind::WATER, x0, X(), near, far, 0.0f, floorY, true});
  ++waters;
  return true;
}

void Builder::Bank() {
  const float x0 = X();
  course.Ease(BANK_RISE, MapGenCourse::EaseLength(BANK_RISE, BANK_RISE_DEG), Spacing(), Ratio());
  course.LineTo(course.End() + BANK_WALL);
  course.features.push_back({Kind::BANK, x0, X(), {}, {}, 0.0f, 0.0f, false});
}

float Builder::LandingRun(float x) {
  // The course from well before x (a flight depends on how the car came), as its map text will
  // build it, level beyond its end.
  size_t first = 0;
  while (first + 1 < course.points.size() && course.points[first + 1].position.x < x - LANDING_LOOK_BACK - 5.0f) ++first;
  MapPathToTxtData part;
  part.listTerain.push_back(course.ToTerain(first, course.points.size() - 1, minH - 20.0f));
  MapGenSurface ground;
  if (!ground.Build(part)) return 0.0f;
  const std::vector<float> path = ground.WheelPath(MapGenFlight::BODY_RADIUS);
  const float g = std::fabs(lay.gravityY) * lim.flightGravityScale;
  const float from = std::max(ground.MinX() + 1.0f, x - LANDING_LOOK_BACK);
  float end = X();
  for (const float speed : {lim.fastSpeed, 0.7f * lim.fastSpeed})
    for (const auto& f : MapGenFlight::Simulate(path, ground.MinX(), MapGenSurface::STEP, from, X() + 80.0f, speed, g))
      // Shorter hops than the checker counts too: the text's two-decimal cut moves crests a little.
      if (f.airTime >= 0.6f * MapGenChecker::MIN_FLIGHT_SECONDS) end = std::max(end, f.landX + MapGenChecker::LANDING_LENGTH);
  return end - X();
}

void Builder::BuildGround() {
  const float y0 = lay.startHeight;
  if (lay.wallAtStart) {
    course.Begin({lay.groundStart, y0 + START_WALL.y});
    course.LineTo({lay.groundStart + START_WALL.x, y0});
    course.Flat(MapGenerator::START_CALM - X());
  } else {
    course.Begin({0.0f, y0});
    course.Flat(6.0f);
  }

  for (const MapGenLayout::ChestSpot& chest : lay.chests) {
    const float x = chest.distance - lay.distanceOffset;
    if (x >= 0.0f && x < lay.length) calmZones.push_back({x - 7.0f, x + 7.0f});
  }
  // Fuel cans stand on level ground that no flight crosses: they are the race's lifeline.
  if (s.isGenObject)
    for (int i = 0; i < 10000; ++i) {
      const float distance = s.DistanceFuel(i);
      if (distance >= lay.raceDistance) break;
      const float x = distance - lay.distanceOffset;
      if (x >= 0.0f && x < lay.length) calmZones.push_back({x - FUEL_ZONE_BEFORE, x + FUEL_ZONE_AFTER});
    }

  const float bankLength = MapGenerator::EndBankLength();
  float featureEnd = lay.wallAtEnd ? lay.groundEnd - bankLength - 8.0f : lay.groundEnd - 6.0f;
  if (lay.HasFinishGate()) featureEnd = std::min(featureEnd, lay.finishGateX - MapGenerator::GATE_CALM);
  // Past the finish only gentle ground: the race is over there.
  const bool calm = lay.raceDistance <= lay.distanceOffset;
  const bool hasWater = MapGenerator::StyleHasWater(static_cast<int>(s.mapId));

  while (X() < featureEnd - 0.5f) {
    float zoneEnd = 0.0f;
    if (InCalmZone(X() + 0.01f, &zoneEnd)) {
      course.Flat(std::min(zoneEnd, featureEnd) - X());
      continue;
    }
    float limit = featureEnd;
    const Interval* nextZone = nullptr;
    for (const Interval& z : calmZones)
      if (z.a > X() && z.a < limit) {
        limit = z.a;
        nextZone = &z;
      }
    // A car still in the air comes down on level ground before anything else begins.
    if (const float clear = LandingRun(X()); clear > 0.0f) {
      FlatTo(std::min(limit, X() + clear + LANDING_CALM), false);
      continue;
    }
    const float room = limit - X();
    if (room < 8.0f) {
      FlatTo(limit, true);
      continue;
    }
    const float t = std::min(1.0f, static_cast<float>(difficulty) / 60.0f);
    enum { HILL, FLAT, JUMP, DROP, BRIDGE, WATER, BUMPS };
    std::vector<float> weights(7, 0.0f);
    weights[HILL] = 5.0f;
    weights[FLAT] = 0.8f;
    if (!calm) {
      if (difficulty >= BUMPS_FROM) weights[BUMPS] = 1.8f;
      if (difficulty >= JUMP_FROM) weights[JUMP] = 1.0f + 2.5f * t;
      if (difficulty >= DROP_FROM) weights[DROP] = 0.6f + 1.4f * t;
      if (bridges < s.maxNumBridge) weights[BRIDGE] = 3.0f * s.probAddBridge / 100.0f;
      if (hasWater && difficulty >= WATER_FROM && waters < MAX_WATER) weights[WATER] = 0.9f;
    }
    const int kind = rng.Pick(weights);
    const float featureStart = X();
    const Mark mark = Save();
    bool made = false;
    switch (kind) {
      case HILL: made = Hill(room, calm); break;
      case BUMPS: made = Bumps(room); break;
      case JUMP: made = Jump(room); break;
      case DROP: made = Drop(room); break;
      case BRIDGE: made = Bridge(room); break;
      case WATER: made = Water(room); break;
      default: break;
    }
    // Where a car thrown off the feature comes down the ground is level and whole; a feature
    // whose flights reach into the middle of the next calm zone is taken back.
    if (made) {
      const float clear = LandingRun(featureStart);
      if (nextZone && X() + clear > (nextZone->a + nextZone->b) * 0.5f - 2.0f) {
        Restore(mark);
        made = false;
      } else if (clear > 0.0f) {
        FlatTo(std::min(limit, X() + clear + LANDING_CALM), false);
      }
    }
    const float breather = made ? rng.Range(2.0f, 6.0f) + (kind == HILL ? 0.0f : 3.0f) : rng.Range(6.0f, 16.0f);
    FlatTo(std::min(limit, X() + breather), true);
  }

  if (lay.wallAtEnd) {
    FlatTo(lay.groundEnd - bankLength, !lay.HasFinishGate());
    Bank();
  } else {
    FlatTo(lay.groundEnd, !lay.HasFinishGate());
  }
  course.Finish();
  piece.features = course.features;
  piece.endHeight = lay.wallAtEnd ? Y() : course.End().y;
}

// ---- text ----

void Builder::WriteTerain() {
  const std::vector<SplinePoint>& pts = course.points;
  float lowest = pts.front().position.y;
  for (const SplinePoint& p : pts) lowest = std::min(lowest, p.position.y);
  const float bottom = lowest - std::max(2.0f, s.splineHeight);

  // Cut long courses at level joints outside features, about TERAIN_PIECE_LENGTH apart.
  std::vector<size_t> cuts{0};
  auto insideFeature = [&](float x) {
    for (const MapGenFeature& f : course.features)
      if (x > f.x0 + 0.01f && x < f.x1 - 0.01f) return true;
    return false;
  };
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    const SplinePoint& p = pts[i];
    const bool flat = p.mode == ShapeTangentMode::CONTINUOUS && std::fabs(p.leftTangent.y) < 1e-6f &&
                      std::fabs(p.rightTangent.y) < 1e-6f;
    if (flat && !insideFeature(p.position.x) &&
        p.position.x - pts[cuts.back()].position.x >= MapGenerator::TERAIN_PIECE_LENGTH &&
        pts.back().position.x - p.position.x >= MapGenerator::TERAIN_PIECE_LENGTH * 0.4f)
      cuts.push_back(i);
  }
  cuts.push_back(pts.size() - 1);

  for (size_t c = 0; c + 1 < cuts.size(); ++c) piece.data.listTerain.push_back(course.ToTerain(cuts[c], cuts[c + 1], bottom));
}

void Builder::AddOb(MapPathToTxtObData ob) {
  ob.Encode();
  piece.data.listOb.push_back(ob.data);
}

bool Builder::Calm(float x, float maxSlope) const {
  if (std::isnan(surface.HeightAt(x - 1.5f)) || std::isnan(surface.HeightAt(x + 1.5f))) return false;
  for (const Interval& z : noPickup)
    if (z.Contains(x)) return false;
  return std::fabs(surface.SlopeAt(x, 1.5f)) <= maxSlope;
}

std::optional<float> Builder::FindCalm(float x, float back, float ahead, float maxSlope) const {
  // Nearest calm spot, looking back first at each distance (pickups spaced by a bound must not
  // drift forward).
  for (float d = 0.0f; d <= std::max(back, ahead) + 1e-3f; d += 0.5f) {
    if (d <= back && Calm(x - d, maxSlope)) return x - d;
    if (d <= ahead && d > 0.0f && Calm(x + d, maxSlope)) return x + d;
  }
  return std::nullopt;
}

float Builder::GroundAbove(float x, float reach) const {
  float y = surface.DriveHeightAt(x);
  for (float u : {-reach, reach}) {
    const float h = surface.DriveHeightAt(x + u);
    if (!std::isnan(h)) y = std::isnan(y) ? h : std::max(y, h);
  }
  return y;
}

const MapGenFeature* Builder::JumpAt(float x) const {
  for (const MapGenFeature& f : piece.features)
    if (f.kind == Kind::JUMP && x >= f.a.x && x <= f.b.x + 6.0f) return &f;
  return nullptr;
}

// Height of the wheels of a car leaving the jump's lip at the reference speed, at x.
std::optional<float> Builder::Trajectory(const MapGenFeature& jump, float x) const {
  const float v = lim.referenceSpeed, g = std::fabs(lay.gravityY) * lim.gravityScale;
  const float c = std::cos(jump.angle * Mathf::DEG2RAD);
  const float dx = x - jump.a.x;
  if (dx < 0.0f) return std::nullopt;
  return jump.a.y + dx * Tan(jump.angle) - g * dx * dx / (2.0f * v * v * c * c);
}

bool Builder::Occupied(float x) const {
  for (const Interval& z : taken)
    if (z.Contains(x)) return true;
  return false;
}

void Builder::PlaceGates() {
  if (lay.startGate) {
    MapPathToTxtObData gate;
    gate.type = static_cast<int>(ObType::GATE_START);
    gate.pos = {0.0f, surface.HeightAt(0.0f)};
    AddOb(gate);
    taken.push_back({-3.0f, 3.0f});
  }
  if (lay.HasFinishGate()) {
    MapPathToTxtObData gate;
    gate.type = static_cast<int>(ObType::GATE_FINISH);
    gate.pos = {lay.finishGateX, surface.HeightAt(lay.finishGateX)};
    AddOb(gate);
    taken.push_back({lay.finishGateX - 3.0f, lay.finishGateX + 3.0f});
  }
}

void Builder::PlaceBridgesAndWater() {
  for (const MapGenFeature& f : piece.features) {
    if (f.kind == Kind::BRIDGE) {
      // Planks hang between the rims with their tops level with the ground.
      constexpr float PLANK_HALF = 0.12f;
      MapPathToTxtObData bridge;
      bridge.type = static_cast<int>(ObType::BRIDGE);
      bridge.pos = {(f.a.x + f.b.x) * 0.5f, (f.a.y + f.b.y) * 0.5f};
      bridge.from = {f.a.x, f.a.y - PLANK_HALF};
      bridge.to = {f.b.x, f.b.y - PLANK_HALF};
      AddOb(bridge);
      surface.AddDeck({f.a.x, f.a.y}, {f.b.x, f.b.y});
      for (const Vector2& rim : {f.a, f.b}) {
        const float inward = rim.x == f.a.x ? 0.45f : -0.45f;
        MapPathToTxtObData support;
        support.type = static_cast<int>(ObType::TRUCAU);
        support.width = 0.45f;
        support.heigh = rim.y - f.floorY + 1.0f;
        support.pos = {rim.x + inward, rim.y - support.heigh * 0.5f};
        support.order = ORDER_SUPPORT;
        AddOb(support);
      }
    }
    if (f.kind == Kind::WATER || (f.kind == Kind::BRIDGE && f.water)) {
      const float top = std::min(f.a.y, f.b.y) - (f.kind == Kind::WATER ? 0.25f : 0.35f * (std::min(f.a.y, f.b.y) - f.floorY));
      // Where the banks cross the surface.
      float left = f.a.x, right = f.b.x;
      for (float x = f.a.x; x <= f.b.x; x += MapGenSurface::STEP)
        if (surface.HeightAt(x) < top) {
          left = x;
          break;
        }
      for (float x = f.b.x; x >= f.a.x; x -= MapGenSurface::STEP)
        if (surface.HeightAt(x) < top) {
          right = x;
          break;
        }
      MapPathToTxtObData water;
      water.type = static_cast<int>(ObType::WATER);
      const float bottom = f.floorY - 0.3f;
      water.width = right - left + 0.8f;
      water.heigh = top - bottom;
      water.pos = {(left + right) * 0.5f, (top + bottom) * 0.5f};
      water.order = ORDER_WATER;
      AddOb(water);
    }
  }
}

void Builder::PlaceFuel() {
  for (int i = 0;; ++i) {
    const float distance = s.DistanceFuel(i);
    if (distance >= lay.raceDistance || i > 10000) break;
    const float x = distance - lay.distanceOffset;
    if (x < 0.0f) continue;
    if (x >= lay.length) break;
    const float spot = FindCalm(x, std::min(FUEL_SHIFT, x - 2.0f), std::min(FUEL_SHIFT * 0.5f, lay.length - x - 1.0f), 22.0f)
                           .value_or(x);
    MapPathToTxtObData fuel;
    fuel.type = static_cast<int>(ObType::FUEL);
    fuel.pos = {spot, GroundAbove(spot, 0.6f) + FUEL_HEIGHT};
    AddOb(fuel);
    taken.push_back({spot - 1.6f, spot + 1.6f});
  }
}

void Builder::PlaceStars() {
  for (int i = 0; i < s.numStar; ++i) {
    const float distance = s.DistanceStar(i);
    if (distance >= lay.raceDistance) break;
    const float x = distance - lay.distanceOffset;
    if (x < 0.0f) continue;
    if (x >= lay.length) break;
    float y = GroundAbove(x, 1.0f) + STAR_HEIGHT;
    if (const MapGenFeature* jump = JumpAt(x))
      if (auto path = Trajectory(*jump, x)) y = std::max(y, *path + 1.6f);
    piece.stars.push_back({x, y});
    taken.push_back({x - 1.8f, x + 1.8f});
  }
}

void Builder::PlaceChests() {
  for (const MapGenLayout::ChestSpot& chest : lay.chests) {
    const float x = chest.distance - lay.distanceOffset;
    if (x < 0.0f || x >= lay.length) continue;
    const float spot = FindCalm(x, CHEST_SHIFT, CHEST_SHIFT, 6.0f).value_or(x);
    piece.chests.push_back({chest.id, {spot, surface.HeightAt(spot)}});
    taken.push_back({spot - 2.2f, spot + 2.2f});
  }
}

void Builder::PlaceRevives() {
  if (!lay.revives) return;
  const float end = lay.HasFinishGate() ? lay.finishGateX - 3.0f : lay.length;
  for (float x = MapGenerator::REVIVE_SPACING; x < end; x += MapGenerator::REVIVE_SPACING) {
    const auto spot = FindCalm(x, 0.0f, std::min(REVIVE_SHIFT, end - x), 14.0f);
    if (!spot) continue;
    MapPathToTxtObData revive;
    revive.type = static_cast<int>(ObType::REVIVE);
    revive.pos = {*spot, surface.HeightAt(*spot)};
    AddOb(revive);
  }
}

void Builder::PlaceCoins() {
  struct Group {
    std::vector<Vector2> coins;
    int64_t value = 0;
  };
  std::vector<Group> groups;
  const float end = std::min(lay.HasFinishGate() ? lay.finishGateX - 3.0f : lay.length - 1.0f,
                             lay.raceDistance - lay.distanceOffset - 1.0f);
  float x = (lay.wallAtStart ? MapGenerator::START_CALM : 0.0f) + rng.Range(2.0f, 8.0f);
  while (x < end) {
    const int count = rng.RangeInt(s.minNumCoinInGroup, std::max(s.minNumCoinInGroup, s.maxNumCoinInGroup));
    const float height = rng.Range(s.minHeightCoin, std::max(s.minHeightCoin, s.maxHeightCoin));
    const MapGenFeature* jump = JumpAt(x);
    if (!jump)
      for (const MapGenFeature& f : piece.features)
        if (f.kind == Kind::JUMP && x >= f.a.x - 4.0f && x < f.a.x) jump = &f;
    float at = jump ? jump->a.x + 0.6f : x;
    Group group;
    for (int i = 0; i < count && at < end; ++i, at += COIN_SPACING) {
      if (Occupied(at)) continue;
      const float ground = GroundAbove(at, 0.8f);
      if (std::isnan(ground)) continue;
      float y = ground + height;
      if (jump)
        if (auto path = Trajectory(*jump, at)) y = std::max(y, *path + 0.9f);
      group.coins.push_back({at, y});
    }
    if (!group.coins.empty()) groups.push_back(std::move(group));
    x = at + rng.Range(static_cast<float>(s.minDistanceBetweenGroupCoin),
                       static_cast<float>(std::max(s.minDistanceBetweenGroupCoin, s.maxDistanceBetweenGroupCoin)));
  }
  if (groups.empty() || s.coinValues.empty()) return;

  // Coin values: by their odds; with a budget, the cheapest first and dearer groups drawn while
  // they fit. A dear coin stands alone or in threes.
  const int64_t cheapest = *std::min_element(s.coinValues.begin(), s.coinValues.end());
  const int64_t dearest = *std::max_element(s.coinValues.begin(), s.coinValues.end());
  auto trimmed = [&](const Group& g, int64_t value) {
    size_t keep = g.coins.size();
    if (value == dearest && value > cheapest) keep = 1;
    else if (value * 5 > dearest && value > cheapest) keep = std::min<size_t>(keep, 3);
    const size_t first = (g.coins.size() - keep) / 2;
    return std::vector<Vector2>(g.coins.begin() + static_cast<std::ptrdiff_t>(first),
                                g.coins.begin() + static_cast<std::ptrdiff_t>(first + keep));
  };
  auto draw = [&]() { return s.coinValues[static_cast<size_t>(std::max(0, rng.Pick(s.probCoinValues)))]; };
  if (lay.coinBudget <= 0.0f) {
    for (Group& g : groups) {
      g.value = draw();
      g.coins = trimmed(g, g.value);
    }
  } else {
    int64_t total = 0;
    for (Group& g : groups) {
      g.value = cheapest;
      total += cheapest * static_cast<int64_t>(g.coins.size());
    }
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<size_t>(rng.RangeInt(0, static_cast<int>(i) - 1))]);
    const auto budget = static_cast<int64_t>(lay.coinBudget);
    for (int pass = 0; pass < 4; ++pass)
      for (size_t i : order) {
        Group& g = groups[i];
        const int64_t value = draw();
        if (value <= g.value) continue;
        std::vector<Vector2> coins = trimmed(g, value);
        const int64_t after = total - g.value * static_cast<int64_t>(g.coins.size()) + value * static_cast<int64_t>(coins.size());
        if (after > budget) continue;
        total = after;
        g.value = value;
        g.coins = std::move(coins);
      }
  }
  for (const Group& g : groups)
    for (Vector2 p : g.coins) {
      MapPathToTxtObData coin;
      coin.type = static_cast<int>(ObType::COIN);
      coin.pos = p;
      coin.value = static_cast<int>(g.value);
      AddOb(coin);
    }
}

void Builder::WriteObjects() {
  for (const MapGenFeature& f : piece.features) {
    switch (f.kind) {
      case Kind::JUMP: noPickup.push_back({f.a.x - 1.5f, f.b.x + 2.0f}); break;
      case Kind::DROP: noPickup.push_back({f.a.x - 1.0f, f.a.x + 9.0f}); break;
      case Kind::BRIDGE: noPickup.push_back({f.a.x - 1.0f, f.b.x + 1.0f}); break;
      case Kind::WATER: noPickup.push_back({f.a.x - 0.5f, f.b.x + 0.5f}); break;
      case Kind::POTHOLE: noPickup.push_back({f.x0 - 0.8f, f.x1 + 0.8f}); break;
      case Kind::BANK: noPickup.push_back({f.x0 - 2.0f, f.x1 + 1.0f}); break;
      case Kind::HILL: break;
    }
  }
  PlaceGates();
  PlaceBridgesAndWater();
  if (!s.isGenObject) return;
  // Fuel cans and checkpoints go where a fast car is on the ground, not under its flights.
  const std::vector<float> path = surface.WheelPath(MapGenFlight::BODY_RADIUS);
  const float g = std::fabs(lay.gravityY) * lim.flightGravityScale;
  for (const float speed : {lim.fastSpeed, 0.7f * lim.fastSpeed})
    for (const auto& f : MapGenFlight::Simulate(path, surface.MinX(), MapGenSurface::STEP, surface.MinX() + 1.0f,
                                                surface.MaxX() - 1.0f, speed, g))
      if (f.airTime >= 0.6f * MapGenChecker::MIN_FLIGHT_SECONDS) noPickup.push_back({f.launchX - 0.5f, f.landX + 1.0f});
  PlaceFuel();
  PlaceStars();
  PlaceChests();
  PlaceRevives();
  PlaceCoins();
}

MapGenPiece Builder::Run() {
  piece.data.mapId = s.mapId;
  piece.data.sound = lay.sound;
  piece.data.isFixedCamera = lay.isFixedCamera;
  piece.data.gravityY = lay.gravityY;
  piece.data.mapLength = lay.length;
  BuildGround();
  WriteTerain();
  // Objects go on the ground as the text gives it back (two-decimal cut included).
  surface.Build(piece.data);
  WriteObjects();
  return std::move(piece);
}

}  // namespace

MapGenerator::MapGenerator(const Terain& settings_, MapGenLayout layout_, MapGenLimits limits_)
    : settings(settings_), layout(std::move(layout_)), limits(std::move(limits_)) {}

MapGenPiece MapGenerator::Build(int level, uint64_t seed) const {
  return Builder(settings, layout, limits, level, seed).Run();
}

MapGenPiece MapGenerator::Generate(int level, uint64_t seed, const Accept& accept, int maxAttempts) const {
  const MapGenChecker checker(settings, layout, limits);
  MapGenPiece piece;
  for (int attempt = 0; attempt < std::max(1, maxAttempts); ++attempt) {
    piece = Build(level, MapGenRandom::Mix(seed, static_cast<uint64_t>(attempt)));
    piece.attempts = attempt + 1;
    if (checker.Check(piece, level).empty() && (!accept || accept(piece))) break;
  }
  return piece;
}

float MapGenerator::MaxDrop(int difficulty) { return std::min(4.0f, 1.2f + 0.036f * static_cast<float>(std::max(0, difficulty))); }

float MapGenerator::EndBankLength() { return MapGenCourse::EaseLength(BANK_RISE, BANK_RISE_DEG) + BANK_WALL.x; }

bool MapGenerator::StyleHasWater(int mapId) {
  switch (static_cast<MapId>(mapId)) {
    case MapId::COUNTRY_SIDE:
    case MapId::DESERT:
    case MapId::FOREST:
    case MapId::ARCITIC:
    case MapId::BEACH:
    case MapId::CAVE:
      return true;
    default:
      return false;
  }
}
