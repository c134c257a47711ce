#pragma once
#include <array>

#include "core/BaseBehaviour.h"
#include "core/SingletonTemplate.h"
#include "platform/Routine.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogDailyReward.h"
#include "screens/widgets/IconAmount.h"

class BaseButton;
class GameObject;

// One day of the seven-day cycle.
class ItemDailyReward : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemDailyReward";
  static constexpr int STATE_GET = 0;       // taken
  static constexpr int STATE_GET_ABLE = 1;  // due now
  static constexpr int STATE_CANT_GET = 2;

  int day = 1;
  GameObject* tick = nullptr;
  GameObject* light = nullptr;
  GameObject* glow = nullptr;
  IconAmount textValue;
  int state = STATE_CANT_GET;

  void SetState(int value);
};

// The seven-day daily reward: the days taken, the day due, and the button that collects it.
class DialogDailyReward : public BaseDialog<IDialogDailyReward, DialogDailyReward> {
 public:
  static constexpr const char* TYPE_NAME = "DialogDailyReward";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogDailyReward", 100};

  BaseButton* btnCollect = nullptr;
  GameObject* textCollect = nullptr;
  GameObject* textComeBack = nullptr;
  std::array<ItemDailyReward*, 7> items{};
  ItemDailyReward* itemGetAble = nullptr;  // the due tile, if any

  // A reward is due today (the home screen opens the dialog by itself then).
  static bool HasDailyReward();

  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;
  void Update() override;

 private:
  void Collect();
  void Finish();
  Routine CloseLater();
  bool finished = false;
};
