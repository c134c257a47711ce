#include "screens/dialogs/IDialogGameFinishReward.h"

#include <utility>

#include "screens/dialogs/DialogGameFinishReward.h"

IDialogGameFinishReward::IDialogGameFinishReward(int rewardCarId, int rewardCarSkinId, bool isFreeCar,
                                                 Callback callback)
    : DialogRecord(std::move(callback)),
      rewardCarId(rewardCarId),
      rewardCarSkinId(rewardCarSkinId),
      isFreeCar(isFreeCar) {}

void IDialogGameFinishReward::ShowDialog() {
  if (DialogGameFinishReward* view = DialogGameFinishReward::Instance()) view->ShowDialog(*this);
}
