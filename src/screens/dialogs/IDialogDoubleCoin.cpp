#include "screens/dialogs/IDialogDoubleCoin.h"

#include <utility>

#include "screens/dialogs/DialogDoubleCoin.h"

IDialogDoubleCoin::IDialogDoubleCoin(MapId mapIconId, Callback callback)
    : DialogRecord(std::move(callback)), mapIconId(mapIconId) {}

IDialogDoubleCoin::IDialogDoubleCoin(int level, Callback callback)
    : DialogRecord(std::move(callback)), mapIconId(static_cast<MapId>((level - 1) / 10)), level(level) {}

IDialogDoubleCoin& IDialogDoubleCoin::SetAlwayClose() {
  alwayClose = true;
  return *this;
}

void IDialogDoubleCoin::ShowDialog() {
  if (DialogDoubleCoin* view = DialogDoubleCoin::Instance()) view->ShowDialog(*this);
}
