/*
 * Keeps the box type beside the callback and shows the record through the DialogBoxInfo instance,
 * if there is one.
 */
#include "screens/dialogs/IDialogBoxInfo.h"

#include <utility>

#include "screens/dialogs/DialogBoxInfo.h"

IDialogBoxInfo::IDialogBoxInfo(BoxType boxType_, Callback callback)
    : DialogRecord(std::move(callback)), boxType(boxType_) {}

void IDialogBoxInfo::ShowDialog() {
  if (DialogBoxInfo* view = DialogBoxInfo::Instance()) view->ShowDialog(*this);
}
