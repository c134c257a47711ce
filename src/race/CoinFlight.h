#pragma once
#include "platform/Math.h"

class GameObject;
class Text;

// A coin picked up on the road flies from where it lay to the HUD's coin counter along a curve,
// and the counter's icon gives a little pop when it lands. The count itself changes at once:
// the flight is only the eye's way there.
class CoinFlight {
 public:
  static constexpr float DURATION = 0.55f;  // seconds in the air
  static constexpr float AXIS = -110.0f;    // the direction (from the counter) it arrives along
  static constexpr float SIZE = 40.0f;      // canvas units

  // Launches one coin from a world point towards the counter whose text is counterText (the
  // icon is its sibling "Icon"). Returns the flying object; null when the counter is not shown.
  static GameObject* Launch(Text* counterText, Vector3 worldPos);
};
