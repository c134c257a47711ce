/*
 * Fills a notice record and hands it to the notify dialog's view, if one exists.
 */
#include "screens/dialogs/IDialogNotify.h"

#include <utility>

#include "screens/dialogs/DialogNotify.h"

IDialogNotify::IDialogNotify(std::string content_, Callback callback)
    : DialogRecord(std::move(callback)), content(std::move(content_)) {}

// Returns the record itself, so the call can be chained.
IDialogNotify& IDialogNotify::SetConfirmMode() {
  modNotify = false;
  return *this;
}

void IDialogNotify::ShowDialog() {
  if (DialogNotify* view = DialogNotify::Instance()) view->ShowDialog(*this);
}
