#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"

class MapPathToTxtData;

// The top of the ground along x, sampled every STEP metres, from the terrain pieces of a map text
// tessellated the way the game builds their colliders. Bridge decks may be added as straight
// ground of their own ("drive" height). Heights in metres; NaN where no ground reaches.
class MapGenSurface {
 public:
  static constexpr float STEP = 0.05f;  // metres between samples

  // Decodes the point lines and tessellates every terrain piece. False with a reason when a
  // line does not decode or no piece has an outline.
  bool Build(const MapPathToTxtData& data, std::string* error = nullptr);
  // From closed outlines in world metres (what the tessellator makes); false when none has three
  // points.
  bool Build(const std::vector<std::vector<Vector2>>& outlines);
  // A straight deck from one world point to the other that counts for DriveHeightAt.
  void AddDeck(Vector2 from, Vector2 to);

  bool Empty() const { return ground.empty(); }
  float MinX() const { return originX; }
  float MaxX() const { return originX + STEP * static_cast<float>(ground.empty() ? 0 : ground.size() - 1); }
  int Count() const { return static_cast<int>(ground.size()); }
  float XAt(int index) const { return originX + STEP * static_cast<float>(index); }
  int IndexAt(float x) const;  // nearest sample, clamped

  // Terrain only.
  float HeightAt(float x) const;
  // Terrain or a deck, whichever is higher.
  float DriveHeightAt(float x) const;
  // Slope of the terrain in degrees between x - half and x + half (+ uphill to the right).
  float SlopeAt(float x, float half = 0.5f) const;
  // Height of the centre of a wheel of radius r resting on the terrain at x.
  float WheelCentreAt(float x, float radius) const;
  // WheelCentreAt for every sample.
  std::vector<float> WheelPath(float radius) const;
  const std::vector<float>& Samples() const { return ground; }
  // x of the first sample where a terrain outline folds back over itself (a vertical line meets
  // it more than twice); NaN when none does.
  float FirstFold() const { return firstFold; }

 private:
  static void Raster(std::vector<float>& column, float originX, Vector2 a, Vector2 b);
  static float Interpolate(const std::vector<float>& column, float originX, float x);
  float originX = 0.0f;
  float firstFold = 0.0f;
  std::vector<float> ground;
  std::vector<float> drive;
};
