#pragma once
#include "core/BaseBehaviour.h"
#include "platform/Math.h"
#include "platform/Routine.h"

class BaseButton;
class GameObject;
class Image;
class Text;
struct MissionItemData;

// One mission slot of the missions dialog: what to do, how far along, the reward, and the
// claim and dismiss buttons. The slot moves on to the next mission of the day when claimed or
// dismissed.
class ItemMission : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemMission";
  static constexpr Vector2 SIZE{700, 112};
  static constexpr float FLIP_SECONDS = 0.3f;
  static constexpr float NOTIFY_SECONDS = 2.0f;

  int index = 0;
  Text* textName = nullptr;
  Text* textProgress = nullptr;
  Image* progress = nullptr;
  GameObject* claim = nullptr;    // claimable: the claim button's glow
  GameObject* claim2 = nullptr;   // claimable marker on a map mission
  GameObject* noMission = nullptr;
  BaseButton* btnClaim = nullptr;
  Text* textClaim = nullptr;
  Image* icon = nullptr;
  GameObject* notify = nullptr;   // "Not finished yet"
  BaseButton* btnClose = nullptr;  // dismiss
  GameObject* viewIconMap = nullptr;
  Text* textMapName = nullptr;
  GameObject* iconCar = nullptr;
  GameObject* circleTouch = nullptr;
  GameObject* viewReward = nullptr;
  GameObject* rewardCoin = nullptr;
  GameObject* rewardBoosterSpeed = nullptr;
  GameObject* rewardBoosterJump = nullptr;
  GameObject* rewardBoosterFuel = nullptr;
  Text* textRewardCoin = nullptr;
  Text* textRewardBoosterSpeed = nullptr;
  Text* textRewardBoosterJump = nullptr;
  Text* textRewardBoosterFuel = nullptr;
  GameObject* content = nullptr;  // what the flip squeezes
  MissionItemData* itemData = nullptr;

  static ItemMission* Create(GameObject* parent, int slot, Vector2 position);
  static const char* TypeIcon(int missionType);

  void Draw();
  void DrawFlip();

 protected:
  void OnAwake() override;

 private:
  void OnClaim();
  void OnDismiss();
  void AfterSlotChange(bool hasNext);
  Routine HideNotifyLater();
  RoutineId notifyRoutine;
  bool flipping = false;
};
