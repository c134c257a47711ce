/*
 * Fills the record of a box opening through chained setters, then passes it to the box dialog's
 * view, if there is one.
 */
#include "screens/dialogs/IDialogOpenBox.h"

#include <utility>

#include "screens/dialogs/DialogOpenBox.h"

IDialogOpenBox::IDialogOpenBox(ChestType type_, Callback callback) : DialogRecord(std::move(callback)), type(type_) {
  EffectsOff();
}

IDialogOpenBox& IDialogOpenBox::AcceptX2Coin(int64_t amount) {
  // Zero or less changes neither field: after AcceptX2Coin(0) a fresh record still has no offer
  // and a bonus of 0.
  if (amount > 0) {
    acceptX2Coin = true;
    bonusCoin = amount;
  }
  return *this;
}

IDialogOpenBox& IDialogOpenBox::SetCoin(int64_t amount) {
  coin = amount;
  return *this;
}

IDialogOpenBox& IDialogOpenBox::SetBoosterSpeed(int count) {
  boosterSpeed = count;
  return *this;
}

IDialogOpenBox& IDialogOpenBox::SetBoosterJump(int count) {
  boosterJump = count;
  return *this;
}

IDialogOpenBox& IDialogOpenBox::SetBoosterFuel(int count) {
  boosterFuel = count;
  return *this;
}

void IDialogOpenBox::ShowDialog() {
  if (DialogOpenBox* view = DialogOpenBox::Instance()) view->ShowDialog(*this);
}
