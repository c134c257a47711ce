#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/AppUtils.h"
#include "core/Enums.h"
#include "data/GameData.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/ItemGetReward.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"
#include "sound/ESound.h"

// What the reward summary and the box opening share: a claim button, the offer to double the
// coins for a rewarded advert, and the coin tile that counts up when it is taken.
template <typename T, typename R>
class RewardDialog : public BaseDialog<T, R> {
 public:
  static constexpr float BUTTON_SECONDS = 0.3f;
  static constexpr int64_t COUNT_STEP = 500;

  BaseButton* btnOK = nullptr;
  BaseButton* btnX2Coin = nullptr;
  GameObject* itemParent = nullptr;
  ItemGetReward* itemCoin = nullptr;
  int64_t currentCoin = 0;

  // Counts the coin tile up by bonusCoin in steps of 500 (at most 2 s in all, 0.05 s a step).
  void HandlerX2Coin(int64_t bonusCoin) {
    if (!itemCoin) return;
    UiSound::Play(static_cast<int>(ESound::GET_REWARD));
    this->StopAllRoutines();
    this->StartRoutine(CountUp(bonusCoin));
  }

 protected:
  // The two buttons start hidden (scale 0) and grow in after delay seconds.
  void HideButtons() {
    for (BaseButton* b : {btnOK, btnX2Coin})
      if (b) b->gameObject()->transform().localScale = {0, 0, 1};
  }
  void GrowButtons(float delay) {
    for (BaseButton* b : {btnOK, btnX2Coin}) {
      if (!b || !b->gameObject()->activeSelf()) continue;
      Tweens::Scale(&b->gameObject()->transform(), {1, 1, 1}, BUTTON_SECONDS)
          ->SetEase(Ease::OUT_BACK)
          .SetDelay(delay)
          .SetLink(b->gameObject());
    }
  }
  void ShowX2Offer(bool accept) {
    if (!btnX2Coin) return;
    btnX2Coin->gameObject()->SetActive(accept && AdsManager::CheckCanShowVideoReward());
    btnX2Coin->SetEnable(true);
    if (btnOK) btnOK->SetEnable(true);
  }
  // Disabled at the first press; hidden once the advert paid.
  void WatchForDouble(int64_t bonusCoin, EViewId view, EUIId ui, const std::string& where,
                      const std::string& reason) {
    if (!btnX2Coin || !btnX2Coin->isEnable) return;
    btnX2Coin->SetEnable(false);
    CSLogUIEvent::Send(view, ui);
    Handle<R> self(static_cast<R*>(this));
    AttributionManager::ShowRewarded();
    AdsManager::ShowRewarded(
        [self, bonusCoin, reason] {
          AttributionManager::CompleteRewarded();
          if (GameData* profile = GameData::DATA.get())
            profile->UpdateCoin(bonusCoin, reason, std::nullopt, true, true, false);
          if (!self) return;
          self->btnX2Coin->gameObject()->SetActive(false);
          // The claim button is left alone in its row: back to the middle.
          if (self->btnOK) DialogFrame::LayoutButtons(self->btnOK->gameObject()->parent());
          self->HandlerX2Coin(bonusCoin);
        },
        [] {}, where);
  }
  // Both buttons off: the first press of either wins.
  bool TakeClaim() {
    if (!btnOK || !btnOK->isEnable) return false;
    btnOK->SetEnable(false);
    if (btnX2Coin) btnX2Coin->SetEnable(false);
    return true;
  }

 private:
  Routine CountUp(int64_t bonusCoin) {
    const int64_t n = bonusCoin / COUNT_STEP;
    int64_t shown = currentCoin;
    if (n > 0) {
      const float step = std::min(2.0f / static_cast<float>(n), 0.05f);
      for (int64_t i = 0; i < n; ++i) {
        co_await WaitForSeconds(step);
        shown += COUNT_STEP;
        if (itemCoin) itemCoin->ChangeValue(AppUtils::FormatNumber(shown));
      }
    }
    currentCoin += bonusCoin;
    if (itemCoin) itemCoin->ChangeValue(AppUtils::FormatNumber(currentCoin));
  }
};
