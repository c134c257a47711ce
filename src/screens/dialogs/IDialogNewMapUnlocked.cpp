/*
 * Stores the unlocked map, calls EffectsOff while the record is built, and shows it if the dialog
 * has an instance.
 */
#include "screens/dialogs/IDialogNewMapUnlocked.h"

#include <utility>

#include "screens/dialogs/DialogNewMapUnlocked.h"

IDialogNewMapUnlocked::IDialogNewMapUnlocked(MapId mapId_, Callback callback)
    : DialogRecord(std::move(callback)), mapId(mapId_) {
  EffectsOff();
}

void IDialogNewMapUnlocked::ShowDialog() {
  if (DialogNewMapUnlocked* view = DialogNewMapUnlocked::Instance()) view->ShowDialog(*this);
}
