/*
 * Holds the shared part of the dialog records: each setter raises one flag and returns the same
 * record, so calls can be chained up to Show(), which goes straight to the subclass's
 * ShowDialog().
 */
#include "screens/dialogs/AbstractDialogData.h"

#include <utility>

AbstractDialogData::AbstractDialogData(Callback callback) : callbackAction(std::move(callback)) {}

void AbstractDialogData::Show() { ShowDialog(); }

AbstractDialogData& AbstractDialogData::IgnoreEffectClose() {
  ignoreEffectClose = true;
  return *this;
}

AbstractDialogData& AbstractDialogData::IgnoreEffectOpen() {
  ignoreEffectOpen = true;
  return *this;
}

AbstractDialogData& AbstractDialogData::IgnoreClose() {
  ignoreClose = true;
  return *this;
}

void AbstractDialogData::Report(int action) const {
  if (callbackAction) callbackAction(action);
}
