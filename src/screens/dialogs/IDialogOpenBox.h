#pragma once
#include <cstdint>

#include "data/ChestType.h"
#include "screens/dialogs/DialogRecord.h"

// Opens a box or chest and shows what was inside.
class IDialogOpenBox : public DialogRecord<IDialogOpenBox> {
 public:
  static constexpr int ACTION_CLOSE = 0;

  ChestType type = ChestType::CHEAP;
  int64_t coin = 0;
  int64_t bonusCoin = 0;
  int boosterSpeed = 0;
  int boosterJump = 0;
  int boosterFuel = 0;
  bool acceptX2Coin = false;  // offers doubling the coins for an advert

  explicit IDialogOpenBox(ChestType type, Callback callback = nullptr);

  // Only a positive amount turns the offer on.
  IDialogOpenBox& AcceptX2Coin(int64_t amount);
  IDialogOpenBox& SetCoin(int64_t amount);
  IDialogOpenBox& SetBoosterSpeed(int count);
  IDialogOpenBox& SetBoosterJump(int count);
  IDialogOpenBox& SetBoosterFuel(int count);
  void ShowDialog() override;
};
