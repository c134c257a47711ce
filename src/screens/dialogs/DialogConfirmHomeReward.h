#pragma once
#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogConfirmHomeReward.h"

class BaseButton;
class Text;

// The home screen's offer: gems for watching a rewarded advert.
class DialogConfirmHomeReward : public BaseDialog<IDialogConfirmHomeReward, DialogConfirmHomeReward> {
 public:
  static constexpr const char* TYPE_NAME = "DialogConfirmHomeReward";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogConfirmHomeReward", 100};
  static constexpr const char* WHERE_ADVERT = "Home_btnGemRewarded";
  static constexpr const char* REASON_GEM = "GemHomeAds";

  BaseButton* btnOK = nullptr;
  BaseButton* btnCancel = nullptr;
  Text* textGem = nullptr;

  void Prepare() override;
  void Init() override {}
  void OnOk();
  // The advert was watched to the end: the gems and their reward dialog.
  static void OnRewarded();

 protected:
  void OnAwake() override;
};
