#pragma once
#include <optional>

class MapPath;

// Scenery of a map piece that is not part of its map text: pictures of the map style stood along
// the ground and the distance signs. Purely visual (no colliders), left out by the exporter.
class MapScenery {
 public:
  static constexpr const char* GROUP = "Scenery";

  // Stands scenery along the piece's terrain (already built). distanceOffset is the race
  // distance at the piece's x = 0, for the distance signs. The same piece gets the same
  // scenery every time.
  static void Decorate(MapPath& mapPath, float distanceOffset = 0.0f);
  // Height of the ground's top at x, both relative to the piece, in metres; none where no
  // terrain piece spans x.
  static std::optional<float> GroundHeightAt(const MapPath& mapPath, float x);
};
