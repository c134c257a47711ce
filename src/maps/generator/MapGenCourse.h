#pragma once
#include <vector>

#include "maps/MapPathToTxtTerainData.h"
#include "maps/SplinePoint.h"
#include "maps/generator/MapGenFeature.h"

// The ground line of a course as it is being built, left to right: spline control points in
// world metres with their tangents, and the features laid along it. Each shape starts where
// the last one ended and sets the outgoing tangent of that point; Finish gives every point the
// tangent mode its tangents call for (continuous where they line up, broken at corners).
class MapGenCourse {
 public:
  std::vector<SplinePoint> points;
  std::vector<MapGenFeature> features;

  void Begin(Vector2 start);
  Vector2 End() const;

  // Straight level ground.
  void Flat(float length);
  // A straight line to p: a corner at both ends on this side.
  void LineTo(Vector2 p);
  // Height change with slope 0 at both ends, steepest in the middle:
  // y = y0 + dh * (1 - cos(pi * u)) / 2 for u from 0 to 1. Split into segments of about
  // `spacing` metres whose tangents are `ratio` times the segment (1/3 follows the curve best).
  void Ease(float dh, float length, float spacing, float ratio);
  // A rising parabola from level ground to a lip of slope lipDeg; the lip is a corner.
  void Kicker(float height, float lipDeg);
  // A dip into level ground: straight walls down to a rounded bottom `depth` below, `width`
  // across; bottomRatio sets the bottom's tangents as a share of the width.
  void Pothole(float width, float depth, float bottomRatio);
  void Finish();

  // The terrain piece of the ground line from point first to point last (indices), closed by two
  // corners at bottomY, as the map text keeps it: placed at the origin, tangents cut to two
  // decimals and each point's mode taken from the cut tangents (a tangent cut to nothing must not
  // be mirrored from the other side, as a continuous point would).
  MapPathToTxtTerainData ToTerain(size_t first, size_t last, float bottomY) const;

  // Length an Ease of height dh needs for its steepest slope to be slopeDeg.
  static float EaseLength(float dh, float slopeDeg);
  // Steepest slope in degrees of an Ease of height dh over length.
  static float EaseSlope(float dh, float length);
  // Horizontal distance from its start at which an Ease of dh over length has changed height
  // by `part` (same sign as dh, at most dh).
  static float EaseDistance(float dh, float length, float part);
  // Length of a Kicker.
  static float KickerLength(float height, float lipDeg);

 private:
  SplinePoint& Last() { return points.back(); }
  void Append(Vector2 position, Vector2 leftTangent);
};
