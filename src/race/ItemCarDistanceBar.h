#pragma once
#include <string>

#include "core/BaseBehaviour.h"

class GameObject;
class Image;

// An opponent's marker on the distance bar: the racer's flag, or a cross once the car died.
class ItemCarDistanceBar : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemCarDistanceBar";
  static constexpr const char* TEMPLATE = "Race/ItemCarDistanceBar";
  static constexpr int CAR_STATE_RUN = 0;
  static constexpr int CAR_STATE_DEAD = 1;

  GameObject* viewFlag = nullptr;
  Image* imgFlag = nullptr;
  Image* imgDead = nullptr;

  // Shows the picture "Flags/" + countryCode; a missing picture leaves the flag empty.
  void Init(const std::string& countryCode);
  // A dead car's marker stays dead: CAR_STATE_RUN changes nothing.
  void SetState(int carState);
};
