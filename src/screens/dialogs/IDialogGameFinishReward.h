#pragma once
#include "screens/dialogs/DialogRecord.h"

// Offers a car skin won on the cup level.
class IDialogGameFinishReward : public DialogRecord<IDialogGameFinishReward> {
 public:
  static constexpr int ACTION_BACK = 0;
  static constexpr int ACTION_GET = 1;

  int rewardCarId = -1;  // -1: no reward
  int rewardCarSkinId = 0;
  bool isFreeCar = false;  // claimed without an advert

  explicit IDialogGameFinishReward(int rewardCarId, int rewardCarSkinId, bool isFreeCar, Callback callback = nullptr);

  void ShowDialog() override;
};
