/*
 * Names the shop's tabs by number and carries the one to open.
 */
#pragma once
#include "screens/dialogs/DialogRecord.h"

// The gem shop.
class IDialogShop : public DialogRecord<IDialogShop> {
 public:
  static constexpr int TAB_OFFER = 0;
  static constexpr int TAB_COIN = 1;
  static constexpr int TAB_GEM = 2;
  static constexpr int TAB_BOOSTER = 3;
  static constexpr int ACTION_CLOSE = 0;

  // Without a SetTab call the shop is asked for the offers.
  int tab = TAB_OFFER;

  explicit IDialogShop(Callback callback = nullptr);

  IDialogShop& SetTab(int section);
  void ShowDialog() override;
};
