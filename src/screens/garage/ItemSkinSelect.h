#pragma once
#include <cstdint>

#include "screens/garage/ItemChoiceCard.h"

class GameObject;
class Text;

// One paint of the paint tab: the car drawn in that paint, a frame while it is the one shown,
// a tick on the paint the car wears, and the gem price while it is not owned.
class ItemSkinSelect : public ItemChoiceCard {
 public:
  static constexpr const char* TYPE_NAME = "ItemSkinSelect";
  static constexpr float WIDTH = 200.0f;
  static constexpr float HEIGHT = 150.0f;

  GameObject* priceTag = nullptr;
  Text* textPrice = nullptr;
  int carId = 0;
  int skinId = 0;

  static ItemSkinSelect* Create(GameObject* parent);
  void Init(int carId, int skinId, int64_t priceGem, bool owned, bool worn);
  void Mark(bool chosen, bool worn, bool owned);

 protected:
  void OnAwake() override;
};
