#pragma once
#include <string>
#include <vector>

#include "maps/generator/MapGenLayout.h"
#include "maps/generator/MapGenLimits.h"

class MapGenPiece;
class Terain;

// Judges a generated piece by what its map text builds (the ground as the game tessellates it,
// the object lines), against its layout and what the cars can drive at its level:
// - the ground covers the layout without holes; the start is level and below the car's drop;
// - climbs: nothing steeper than the level's largest slope (plus tolerance) rises more than a
//   step, on the path of the smallest wheel's centre, so potholes and pits count as they drive;
// - drops: nothing falls steeper than the level's steepest descent (plus tolerance) by more
//   than the level's highest cliff;
// - crests: no car's belly touches the ground between its wheels (lips of jumps excepted);
// - jumps: from every lip a car at the reference speed lands on ground that does not rise
//   against it (it cleared the gap);
// - flights: a fast car thrown off a crest or lip comes down neither on a lip nor on ground
//   rising steeply against its flight;
// - fuel: no gap between the start, the cans and the finish longer than the safe fuel gap;
// - gates at their places on the ground; coins, cans, stars and chests on or above the ground.
// Each problem is one line that names the x where it is.
class MapGenChecker {
 public:
  // Shortest time in the air that counts as a flight (shorter ones are hops over bumps), seconds.
  static constexpr float MIN_FLIGHT_SECONDS = 0.25f;
  // Ground after a touch-down that the car's wheels come down on, metres.
  static constexpr float LANDING_LENGTH = 4.0f;

  // settings must outlive the checker.
  MapGenChecker(const Terain& settings, MapGenLayout layout, MapGenLimits limits);

  std::vector<std::string> Check(const MapGenPiece& piece, int level) const;

  // The pieces of one adventure map in order, each pieceLength long, for a race of
  // raceDistance: every joint at one height with level ground on both sides, every piece that
  // long, and the fuel gaps along the whole map.
  static std::vector<std::string> CheckChain(const std::vector<MapGenPiece>& pieces, float pieceLength,
                                             float raceDistance, const MapGenLimits& limits);

 private:
  const Terain& settings;
  MapGenLayout layout;
  MapGenLimits limits;
};
