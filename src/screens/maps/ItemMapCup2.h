#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/Events.h"
#include "platform/Handle.h"

class Animator;
class BaseButton;
class GameObject;
class Image;
class Text;

// One cup level's marker on the road: its number, medal, pass tick, the adventure map it opens,
// and its open or closed look. Every marker registers itself by level in dicItemMapCup.
class ItemMapCup2 : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemMapCup2";
  static constexpr int SPRITE_NORMAL = 0;
  static constexpr int SPRITE_NEXT = 1;  // the level to play next

  static inline std::map<int, ItemMapCup2*> dicItemMapCup;  // level -> marker

  int level = 0;
  Text* textLevel = nullptr;
  GameObject* tick = nullptr;
  Image* imgLevel = nullptr;
  std::vector<std::string> spriteLevels;  // normal, next
  GameObject* viewMedal = nullptr;
  Image* imgMedal = nullptr;
  std::vector<std::string> spriteMedals;  // gold, silver, bronze: index rank - 1
  GameObject* obLevelAdventureUnlock = nullptr;
  Image* imgLevelAdventureUnlock = nullptr;
  Text* textNameLevelAdventureUnlock = nullptr;
  GameObject* obRequired = nullptr;  // marks the frontier level
  GameObject* body = nullptr;        // the open look
  GameObject* bodyLock = nullptr;    // the closed look
  BaseButton* btnClick = nullptr;
  Animator* animator = nullptr;  // "MedalGrow" on viewMedal

  void Display();
  void SetMedal(int rank);
  // Shows fromRank's medal, then changes it to toRank with the medal effect.
  void ChangeRank(int fromRank, int toRank);
  // The open or closed look alone (the road's move opens the reached level).
  void SetLockLook(bool locked);
  void OnClick();

 protected:
  void OnAwake() override;
  void OnDestroying() override;
  void DeclareEvents(EventTable& events) override;

 private:
  void OnChangeLevelCupSelected(const ChangeLevelCupSelected& e);
  void ShowMedal(int rank);  // plays the change sound
};
