#include "screens/dialogs/IDialogBoxInfo.h"

#include <utility>

#include "screens/dialogs/DialogBoxInfo.h"

IDialogBoxInfo::IDialogBoxInfo(BoxType boxType, Callback callback)
    : DialogRecord(std::move(callback)), boxType(boxType) {}

void IDialogBoxInfo::ShowDialog() {
  if (DialogBoxInfo* view = DialogBoxInfo::Instance()) view->ShowDialog(*this);
}
