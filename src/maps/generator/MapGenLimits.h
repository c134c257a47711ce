#pragma once
#include <vector>

// What the cars can drive, as the map generator shapes ground for it and the map checker
// judges it. Lengths in metres, speeds in m/s, angles in degrees. The defaults are the built-in
// cars at upgrade level 0; MapGenContent reads the real figures from the game configuration and
// the car templates.
struct MapGenLimits {
  // One car's shape as the ground sees it.
  struct CarShape {
    float wheelRadius = 0.42f;      // the smaller wheel
    float wheelbase = 2.0f;         // between the wheel centres
    float bodyAboveWheels = 0.1f;   // body's lowest point above the line through the wheel centres
  };

  // Distance the car with the least range drives on a full tank at its top speed.
  float fuelRange = 190.0f;
  // Share of fuelRange a gap between fuel cans may use: hills, water and bad landings slow the
  // car well below its top speed.
  float fuelMargin = 0.6f;
  // Speed at a ramp's lip that jumps are sized for (jumps must be made at this speed).
  float referenceSpeed = 6.6f;
  // Top speed of the fastest car expected on the map: where its flights off crests and lips
  // come down must be fit to land on.
  float fastSpeed = 11.0f;
  // Slowest top speed of any car; the reference speed of the first levels.
  float minTopSpeed = 9.5f;
  // Body gravity scale that bends flights the most (shortest jumps).
  float gravityScale = 1.5f;
  // Gravity scale of a whole car, body and wheels (longest flights).
  float flightGravityScale = 1.2f;
  // Steepest angle, degrees, between a flight and rising ground where it comes down.
  float maxLandingAngle = 45.0f;
  // Fastest a flight may meet the ground, across it, m/s (a fall of about 7 m).
  float maxLandingSpeed = 14.0f;
  // Climbs: nothing rises steeper than the level's largest slope plus this tolerance over more
  // than stepHeight (measured on the path of the smallest wheel's centre).
  float climbTolerance = 5.0f;
  float stepHeight = 0.3f;
  // Smallest radius of the ground line's bends over a crest (a car's belly scrapes tighter ones).
  float minCrestRadius = 3.0f;
  std::vector<CarShape> cars{CarShape{}};

  float SafeFuelGap() const { return fuelRange * fuelMargin; }
  float MinWheelRadius() const;
};
