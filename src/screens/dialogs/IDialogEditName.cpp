/*
 * Wraps the caller's callback in a record and gives it to the name editor's instance, if any.
 */
#include "screens/dialogs/IDialogEditName.h"

#include <utility>

#include "screens/dialogs/DialogEditName.h"

IDialogEditName::IDialogEditName(Callback callback) : DialogRecord(std::move(callback)) {}

void IDialogEditName::ShowDialog() {
  if (DialogEditName* view = DialogEditName::Instance()) view->ShowDialog(*this);
}
