/*
 * Shows the information card through its instance, if there is one.
 */
#include "screens/dialogs/IDialogInfo.h"

#include "screens/dialogs/DialogInfo.h"

IDialogInfo::IDialogInfo() {}

void IDialogInfo::ShowDialog() {
  if (DialogInfo* view = DialogInfo::Instance()) view->ShowDialog(*this);
}
