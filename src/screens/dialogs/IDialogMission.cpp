/*
 * Keeps the callback and shows the missions dialog when an instance of it exists.
 */
#include "screens/dialogs/IDialogMission.h"

#include <utility>

#include "screens/dialogs/DialogMission.h"

IDialogMission::IDialogMission(Callback callback) : DialogRecord(std::move(callback)) {}

void IDialogMission::ShowDialog() {
  if (DialogMission* view = DialogMission::Instance()) view->ShowDialog(*this);
}
