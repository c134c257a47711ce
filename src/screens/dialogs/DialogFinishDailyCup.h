#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/SingletonTemplate.h"
#include "platform/Tween.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogFinishDailyCup.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/ItemRankDailyCup.h"

class SCGetRankFinishDailyCup;

class GameObject;
class Text;

// The daily cup's result: the coins of the race and, once the server answers, the cup's top
// drivers and the player's own place. Until then it shows its loading view; the buttons work
// either way. A further race is free while the cup allows it, then costs gems.
class DialogFinishDailyCup : public BaseDialog<IDialogFinishDailyCup, DialogFinishDailyCup> {
 public:
  static constexpr const char* TYPE_NAME = "DialogFinishDailyCup";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogFinishDailyCup", 100};
  static constexpr const char* WHERE_DOUBLE_COIN = "DialogFinishDailyCup_BtnBonusCoin";
  static constexpr const char* REASON_DOUBLE_COIN = "DialogFinishDailyCup_X2Coin";
  static constexpr const char* REASON_RESTART_GEM = "DialogFinishDailyCup_BtnRestartByGem";
  static constexpr float ROW_HEIGHT = 44.0f;
  static constexpr float ROW_GAP = 3.0f;

  Text* textLevel = nullptr;
  BaseButton* btnDoubleCoin = nullptr;
  BaseButton* btnExit = nullptr;   // beside the double-coin offer
  BaseButton* btnExit2 = nullptr;  // without it
  BaseButton* btnRestart = nullptr;
  BaseButton* btnRestartGem = nullptr;
  Text* textDailyCupGem = nullptr;
  Text* textCollectedCoin = nullptr;
  std::string itemRankDailyCupTemplate;
  GameObject* listRankTop = nullptr;
  GameObject* listMyRank = nullptr;
  GameObject* viewRank = nullptr;
  GameObject* viewLoading = nullptr;
  GameObject* titleWin = nullptr;
  GameObject* titleLose = nullptr;


  void Prepare() override;
  void Init() override;
  // The server's ranking of the cup: the loading view gives way to the lines.
  void ShowRank(const std::vector<RankItemInfo>& listTop, const std::optional<RankItemInfo>& myRank);

 protected:
  void OnAwake() override;
  void OnDestroying() override;
  void DeclareMessages(EventTable& messages) override;

 private:
  // Asks the server for the cup's top three and the player's place.
  void SendRankRequest();
  void OnGetRankFinishDailyCup(const SCGetRankFinishDailyCup& reply);
  void OnRestartGem();

  TweenPtr spin;
};
