#pragma once
#include <string>
#include <vector>

#include "core/SingletonTemplate.h"
#include "platform/Routine.h"
#include "screens/dialogs/IDialogOpenBox.h"
#include "screens/dialogs/RewardDialog.h"

class SkeletonAnimation;

// A chest that drops in, bursts open and glows, then shows its coins and boosters; the coins can
// be doubled for a rewarded advert.
class DialogOpenBox : public RewardDialog<IDialogOpenBox, DialogOpenBox> {
 public:
  static constexpr const char* TYPE_NAME = "DialogOpenBox";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogOpenBox", 100};
  static constexpr const char* WHERE_X2 = "DialogOpenBox_x2Coin";
  static constexpr const char* SKELETON = "Skeletons/Chest";
  // The chest appears at once, opens at 2 s (then glows on) and shows its contents at 2.5 s.
  static constexpr float OPEN_AT = 2.0f;
  static constexpr float REVEAL_AT = 2.5f;

  GameObject* skeleton = nullptr;  // the chest's element, which the appear and reveal tweens move
  SkeletonAnimation* chest = nullptr;
  std::string skin = "Cheap";  // "Cheap", "Silver" or "Golden", from the record's type
  std::vector<ItemGetReward*> tiles;

  static std::string SkinName(ChestType type);

  void Prepare() override;
  void Init() override;

 protected:
  void OnAwake() override;

 private:
  void ResetChest();
  Routine PlayChest();
  void Reveal();
  void OnClaim();
};
