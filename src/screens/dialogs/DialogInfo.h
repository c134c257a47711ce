/*
 * Declares the player card's view, whose widget pointers are filled in by the template builder and
 * then used by OnAwake and Prepare.
 */
#pragma once
#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogInfo.h"

class BaseButton;
class Image;
class Text;

// The player's card: name, flag, driver, wallet and the totals of a career.
class DialogInfo : public BaseDialog<IDialogInfo, DialogInfo> {
 public:
  static constexpr const char* TYPE_NAME = "DialogInfo";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogInfo", 100};

  // These are public because the builder is a free function that assigns them from outside the
  // class.
  BaseButton* btnClose = nullptr;
  BaseButton* btnEditName = nullptr;
  Image* imgFlag = nullptr;
  Text* textName = nullptr;
  Text* textCoin = nullptr;
  Text* textGem = nullptr;
  Text* textTotalMaxDistance = nullptr;
  Text* textTotalDistance = nullptr;
  Text* textGoldMedalCollected = nullptr;
  Text* textSilverMedalCollected = nullptr;
  Text* textBronzeMedalCollected = nullptr;
  Text* textVerhicleUnlocked = nullptr;
  Text* textMapUnlocked = nullptr;
  Text* textFlips = nullptr;
  Text* textAirTime = nullptr;
  Image* imgAvatar = nullptr;

  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;

 private:
  // Kept apart from Prepare so that a rename can refresh the name without recomputing the
  // statistics.
  void WriteName();
};
