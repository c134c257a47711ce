#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/SingletonTemplate.h"
#include "platform/Math.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogGameOver.h"
#include "screens/widgets/BaseButton.h"

class BaseButton;
class DialogFrame;
class GameObject;
class Text;

// The adventure run's result: why it ended, the coins (collected, the bonus an advert pays, the
// purse) and the distance against the best. Also home of the pieces the other race results
// share: the pill with a picture and the advert that pays coins.
class DialogGameOver : public BaseDialog<IDialogGameOver, DialogGameOver> {
 public:
  static constexpr const char* TYPE_NAME = "DialogGameOver";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogGameOver", 100};
  static constexpr const char* WHERE_BONUS_COIN = "DialogGameOver_BtnBonusCoin";
  static constexpr const char* REASON_BONUS_COIN = "DialogGameOver_X2Coin";

  GameObject* titleDriverDown = nullptr;
  GameObject* titleOutOfFuel = nullptr;
  GameObject* titleFinish = nullptr;
  Text* textCoinCollected = nullptr;
  Text* textCoinBonus = nullptr;
  Text* textTotalCoin = nullptr;
  Text* textDistance = nullptr;
  Text* textBestDistance = nullptr;
  BaseButton* btnBonusCoin = nullptr;
  BaseButton* btnExit = nullptr;
  BaseButton* btnNext = nullptr;
  BaseButton* btnRestart = nullptr;


  void Prepare() override;
  void Init() override {}

  // A pill of the frame's button row with a picture before its label.
  static BaseButton* AddIconButton(DialogFrame& frame, const std::string& name, const std::string& label,
                                   const std::string& colour, const std::string& icon);
  // The same look anywhere: a pill of the given size with a picture before its label.
  static BaseButton* AddIconButton(GameObject* parent, const std::string& name, const std::string& label,
                                   const std::string& colour, const std::string& icon, Vector2 anchor,
                                   Vector2 position, Vector2 size);
  // Disables the button and plays a rewarded advert at where. Watched: the coins are added for
  // reason, the reward dialog shows them and granted runs; the button stays off. Not watched:
  // the button is enabled again. The button may be gone by the time the advert ends.
  static void WatchAdvertForCoins(BaseButton* button, int64_t amount, const std::string& where,
                                  const std::string& reason, std::function<void()> granted = nullptr);
  // Shown only while a rewarded advert can play and there is something to pay.
  static bool CanOfferCoins(int64_t amount);

 protected:
  void OnAwake() override;

 private:
  void ShowTotalCoin();
};
