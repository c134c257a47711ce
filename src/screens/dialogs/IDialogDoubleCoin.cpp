/*
 * Builds the double-coin offer from a map style or a cup level, then shows it if the dialog has an
 * instance.
 */
#include "screens/dialogs/IDialogDoubleCoin.h"

#include <utility>

#include "screens/dialogs/DialogDoubleCoin.h"

IDialogDoubleCoin::IDialogDoubleCoin(MapId mapIconId_, Callback callback)
    : DialogRecord(std::move(callback)), mapIconId(mapIconId_) {}

// Subtracting 1 keeps level 10 in style 0, as 9 / 10 is 0; level 11 gives 10 / 10 = 1.
IDialogDoubleCoin::IDialogDoubleCoin(int level_, Callback callback)
    : DialogRecord(std::move(callback)), mapIconId(static_cast<MapId>((level_ - 1) / 10)), level(level_) {}

IDialogDoubleCoin& IDialogDoubleCoin::SetAlwayClose() {
  alwayClose = true;
  return *this;
}

void IDialogDoubleCoin::ShowDialog() {
  if (DialogDoubleCoin* view = DialogDoubleCoin::Instance()) view->ShowDialog(*this);
}
