#pragma once
#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogBoxInfo.h"
#include "screens/widgets/IconAmount.h"

class BaseButton;
class MyClock;
class Text;
struct BoxConfig;
struct BoxItemData;

// A started, unfinished timer-after-win box: what it holds, the time left, and the ways to open
// it early (gems, a rewarded advert) or to give it up.
class DialogBoxInfo : public BaseDialog<IDialogBoxInfo, DialogBoxInfo> {
 public:
  static constexpr const char* TYPE_NAME = "DialogBoxInfo";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogBoxInfo", 100};
  static constexpr const char* WHERE_REWARDED = "DialogBoxInfo_BtnOpenByRewaded";
  static constexpr const char* SKIP_QUESTION = "Do you want to skip this reward!";

  BaseButton* btnClose = nullptr;
  BaseButton* btnSkip = nullptr;
  BaseButton* btnOpen = nullptr;
  BaseButton* btnOpenByGem = nullptr;
  BaseButton* btnOpenByRewarded = nullptr;
  Text* textGemOpen = nullptr;
  IconAmount viewCoin, viewGem, viewBoosterSpeed, viewBoosterJump, viewBoosterFuel;
  GameObject* viewTimer = nullptr;
  MyClock* myClock = nullptr;
  const BoxConfig* boxConfig = nullptr;
  BoxItemData* boxItemData = nullptr;

  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;

 private:
  void ShowTimeUp();
  void OpenByGem();
  void OpenByRewarded();
  void Skip();
  void LayoutContents();
  bool busy = false;  // an advert or the skip question is open
};
