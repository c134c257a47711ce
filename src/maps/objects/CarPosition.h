#pragma once
#include <optional>

// Where the player's car is, for the pickups' "how far ahead" reports.
class CarPosition {
 public:
  // World x of the player's car body in metres, or none while there is no race controller or
  // no player's car.
  static std::optional<float> PlayerCarX();
};
