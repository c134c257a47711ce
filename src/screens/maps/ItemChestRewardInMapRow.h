#pragma once
#include <string>

#include "core/BaseBehaviour.h"

class GameObject;
class SkeletonAnimation;
enum class ChestType : int;

// One chest of an adventure card's reward row: the animated chest in its type's skin, idling
// shut until its reward is collected, then glowing open.
class ItemChestRewardInMapRow : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemChestRewardInMapRow";
  static constexpr const char* SKELETON = "Skeletons/Chest";
  static constexpr const char* IDLE = "Idle";
  static constexpr const char* OPEN_IDLE = "OpenIdle";

  SkeletonAnimation* icon = nullptr;

  static ItemChestRewardInMapRow* Create(GameObject* parent, const std::string& name, float x);
  void InitData(ChestType type, bool collected);
};
