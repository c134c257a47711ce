#pragma once
#include <functional>

#include "screens/dialogs/DialogRecord.h"

// Not enough coins or gems: offers the shop. closeShopAction runs when the player
// declines or when the shop opened from here closes.
class IDialogConfirmOpenShop : public DialogRecord<IDialogConfirmOpenShop> {
 public:
  static constexpr int TYPE_COIN = 0;
  static constexpr int TYPE_GEM = 1;

  int type = TYPE_COIN;
  std::function<void()> closeShopAction;  // may be empty

  IDialogConfirmOpenShop(int type, std::function<void()> closeShopAction = nullptr);

  void ShowDialog() override;
};
