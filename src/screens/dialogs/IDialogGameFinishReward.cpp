/*
 * Stores the car, the skin and the free flag as given, without checking for the -1 that means no
 * reward, then shows the record through the dialog's instance, if any.
 */
#include "screens/dialogs/IDialogGameFinishReward.h"

#include <utility>

#include "screens/dialogs/DialogGameFinishReward.h"

IDialogGameFinishReward::IDialogGameFinishReward(int rewardCarId_, int rewardCarSkinId_, bool isFreeCar_,
                                                 Callback callback)
    : DialogRecord(std::move(callback)),
      rewardCarId(rewardCarId_),
      rewardCarSkinId(rewardCarSkinId_),
      isFreeCar(isFreeCar_) {}

void IDialogGameFinishReward::ShowDialog() {
  if (DialogGameFinishReward* view = DialogGameFinishReward::Instance()) view->ShowDialog(*this);
}
