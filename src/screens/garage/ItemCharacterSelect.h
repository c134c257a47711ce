#pragma once
#include <string>

#include "screens/garage/ItemChoiceCard.h"

class GameObject;
class Text;

// One driver of the driver tab: the figure (a black silhouette while not owned), the name, a
// frame while shown and a tick on the driver in the car.
class ItemCharacterSelect : public ItemChoiceCard {
 public:
  static constexpr const char* TYPE_NAME = "ItemCharacterSelect";
  static constexpr float WIDTH = 168.0f;
  static constexpr float HEIGHT = 190.0f;

  Text* textName = nullptr;
  int characterId = 0;

  static ItemCharacterSelect* Create(GameObject* parent);
  void Init(int characterId, const std::string& name);
  void Mark(bool chosen, bool inCar, bool owned);

 protected:
  void OnAwake() override;
};
