/*
 * Gathers rewards through chained calls, then shows them all in one dialog if it has an instance.
 */
#include "screens/dialogs/IDialogGetReward.h"

#include <utility>

#include "screens/dialogs/DialogGetReward.h"

IDialogGetReward::IDialogGetReward(Callback callback) : DialogRecord(std::move(callback)) { EffectsOff(); }

IDialogGetReward& IDialogGetReward::AddItem(int type, int64_t value) {
  // Both lists grow together, so an index names the same item in each.
  types.push_back(type);
  values.push_back(value);
  return *this;
}

IDialogGetReward& IDialogGetReward::AcceptX2Coin(int64_t amount) {
  // Zero or less leaves an earlier offer standing: 500 followed by 0 keeps 500.
  if (amount > 0) {
    acceptX2Coin = true;
    bonusCoin = amount;
  }
  return *this;
}

IDialogGetReward& IDialogGetReward::AddCar(int carId) {
  carIds.push_back(carId);
  return *this;
}

void IDialogGetReward::ShowDialog() {
  if (DialogGetReward* view = DialogGetReward::Instance()) view->ShowDialog(*this);
}
