#pragma once
#include <cstdint>
#include <functional>

#include "maps/generator/MapGenLayout.h"
#include "maps/generator/MapGenLimits.h"
#include "maps/generator/MapGenPiece.h"

class Terain;

// The map generator: builds one map piece from the generator settings (Terain), the piece's
// place in its race (MapGenLayout) and what the cars can drive (MapGenLimits). The ground is a
// run of features drawn by the level functions: rolling hills (smooth, continuous tangents),
// potholes, kicker jumps over pits and cliff drops (broken tangents at the lips), creeks with a
// bridge, water basins; then gates, fuel cans at DistanceFuel, stars at DistanceStar, coin
// groups, checkpoints and chests are placed on the ground as the map text gives it back.
// Every choice comes from a MapGenRandom seeded by the caller: the same settings, layout,
// level and seed give the same text.
class MapGenerator {
 public:
  // Tries Generate makes before it returns a piece the checker still rejects.
  static constexpr int MAX_ATTEMPTS = 16;
  // Distance between the start line and the first feature, and the calm stretch before a gate.
  static constexpr float START_CALM = 10.0f;
  static constexpr float GATE_CALM = 18.0f;
  // Terrain pieces of a long course are cut about this long (at level joints).
  static constexpr float TERAIN_PIECE_LENGTH = 150.0f;
  // Farthest a fuel can moves back from its DistanceFuel spot to find calm ground, metres.
  static constexpr float FUEL_SHIFT = 20.0f;
  // Checkpoints of a cup race, metres apart (the cup generator's distanceBetweenRevive).
  static constexpr float REVIVE_SPACING = 20.0f;
  // The bank behind the start line: a wall this far along and this high above the start.
  static constexpr float START_WALL_RUN = 3.0f;
  static constexpr float START_WALL_RISE = 7.0f;

  // settings must outlive the generator.
  MapGenerator(const Terain& settings, MapGenLayout layout, MapGenLimits limits = {});

  // A further test a piece must pass (a race on it, say); true accepts it.
  using Accept = std::function<bool(const MapGenPiece&)>;

  // A piece the checker (MapGenChecker) accepts, and accept too when given, trying derived
  // seeds in turn; after maxAttempts the last try is returned as it is (its attempts field
  // says so).
  MapGenPiece Generate(int level, uint64_t seed, const Accept& accept = {}, int maxAttempts = MAX_ATTEMPTS) const;
  // One unchecked try.
  MapGenPiece Build(int level, uint64_t seed) const;

  // Highest cliff a car drives off at that difficulty, metres.
  static float MaxDrop(int difficulty);
  // Length of the bank that ends a course (a rise, then a wall).
  static float EndBankLength();
  // Whether a map style has water in its creeks and basins.
  static bool StyleHasWater(int mapId);

  const Terain& Settings() const { return settings; }
  const MapGenLayout& Layout() const { return layout; }
  const MapGenLimits& Limits() const { return limits; }

 private:
  const Terain& settings;
  MapGenLayout layout;
  MapGenLimits limits;
};
