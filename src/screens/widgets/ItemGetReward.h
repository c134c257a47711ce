#pragma once
#include <array>
#include <string>

#include "core/BaseBehaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Tween.h"

class GameObject;
class Image;
class Text;

// One reward tile: an icon per reward type (or a car picture) over its amount. Pops in from
// nothing when shown.
class ItemGetReward : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemGetReward";
  static constexpr Vector2 SIZE{128, 156};
  static constexpr float POP_SECONDS = 0.3f;

  std::array<GameObject*, 5> items{};  // by IDialogGetReward type: coin, gem, speed, jump, fuel
  Image* imgCar = nullptr;
  Text* textValue = nullptr;
  GameObject* viewItem = nullptr;  // the part that pops in
  int type = -1;                   // the IDialogGetReward type shown; -1 for a car

  // A tile under parent, centred at position.
  static ItemGetReward* Create(GameObject* parent, Vector2 position = {0, 0});

  void Set(int index, const std::string& value);
  void SetCarItem(int carId, const std::string& value);
  void ChangeValue(const std::string& value);
  // Scales viewItem from 0 to 1 over 0.3 s after delay seconds.
  void Show(float delay);

 private:
  TweenPtr popIn;
};
