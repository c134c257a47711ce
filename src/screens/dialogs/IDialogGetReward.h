#pragma once
#include <cstdint>
#include <vector>

#include "screens/dialogs/DialogRecord.h"

// Shows the coins, gems, boosters and cars just received.
class IDialogGetReward : public DialogRecord<IDialogGetReward> {
 public:
  // Item types; the dialog reports ACTION_CLOSE when it closes.
  static constexpr int TYPE_COIN = 0;
  static constexpr int TYPE_GEM = 1;
  static constexpr int TYPE_BOOSTER_SPEED = 2;
  static constexpr int TYPE_BOOSTER_JUMP = 3;
  static constexpr int TYPE_BOOSTER_FUEL = 4;
  static constexpr int ACTION_CLOSE = 0;

  std::vector<int> types;       // one item type per item
  std::vector<int64_t> values;  // one amount per item
  std::vector<int> carIds;
  int64_t bonusCoin = 0;
  bool acceptX2Coin = false;  // offers doubling the coins for an advert

  explicit IDialogGetReward(Callback callback = nullptr);

  IDialogGetReward& AddItem(int type, int64_t value);
  // Only a positive amount turns the offer on.
  IDialogGetReward& AcceptX2Coin(int64_t amount);
  IDialogGetReward& AddCar(int carId);
  void ShowDialog() override;
};
