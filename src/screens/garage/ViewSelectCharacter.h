#pragma once
#include <functional>
#include <vector>

#include "core/BaseBehaviour.h"
#include "platform/Handle.h"

class BaseButton;
class Car;
class Character;
class GameObject;
class ItemCharacterSelect;
class Text;

// The driver tab of the garage: the selected car with the chosen driver at the wheel and every
// driver in a row; an owned driver gets in at once, one not owned is previewed and bought with
// gems.
class ViewSelectCharacter : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewSelectCharacter";
  static constexpr float HIDDEN_Y = 1000.0f;
  static inline ViewSelectCharacter* INSTANCE = nullptr;

  BaseButton* btnBack = nullptr;  // none in the garage's layout: its tabs lead away
  BaseButton* btnUnlock = nullptr;
  Text* textGemPrice = nullptr;
  Text* textCharacterName = nullptr;
  GameObject* characterParent = nullptr;
  GameObject* listCharacterSelect = nullptr;
  Handle<Car> previewCar;
  Handle<Character> currentCharacter;
  std::function<void()> hideAction;
  std::vector<ItemCharacterSelect*> listItemCharacterSelect;
  int selectCharacterId = 0;

  static ViewSelectCharacter* Create(GameObject* parent);

  void Show(std::function<void()> hideAction);
  void SelectCharacter(int characterId);
  void OnUnlockClick();
  void Hide();

 protected:
  void OnAwake() override;
  void OnDestroying() override;
};
