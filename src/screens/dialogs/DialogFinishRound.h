#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogFinishRound.h"
#include "screens/widgets/BaseButton.h"

class GameObject;
class Text;

// The cup round's result: this round's times and prizes beside the level's standings, and the
// way on (next level, restart or home), with doubled coins for an advert from 1000 coins up.
class DialogFinishRound : public BaseDialog<IDialogFinishRound, DialogFinishRound> {
 public:
  static constexpr const char* TYPE_NAME = "DialogFinishRound";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogFinishRound", 100};
  static constexpr int64_t MIN_COIN_TO_DOUBLE = 1000;
  static constexpr const char* WHERE_DOUBLE_COIN = "DialogFinishCup_BtnBonusCoin";
  static constexpr const char* REASON_DOUBLE_COIN = "DialogFinishCup_X2Coin";
  static constexpr float ROW_HEIGHT = 40.0f;  // six racers fit; more share the height
  static constexpr float ROW_GAP = 2.0f;

  Text* textRound = nullptr;
  Text* textLevel = nullptr;
  BaseButton* btnNextLevel = nullptr;
  BaseButton* btnExit = nullptr;      // beside the double-coin offer
  BaseButton* btnExit2 = nullptr;     // without it
  BaseButton* btnRestart = nullptr;   // passed, beside the offer
  BaseButton* btnRestart2 = nullptr;  // passed, without it
  BaseButton* btnRestart3 = nullptr;  // not passed
  BaseButton* btnSendData = nullptr;  // test builds only
  BaseButton* btnDoubleCoin = nullptr;
  Text* textCollectedCoin = nullptr;
  std::string itemRankCupTemplate;  // one line per racer
  GameObject* listItemLevel = nullptr;
  GameObject* listItemRound = nullptr;
  GameObject* titleWin = nullptr;
  GameObject* titleLose = nullptr;


  void Prepare() override;
  void Init() override {}

  // Rewarded advert available and enough coins to be worth doubling.
  static bool CanDoubleCoin(int64_t coinCollected);

 protected:
  void OnAwake() override;

 private:
  void FillLists();
};
