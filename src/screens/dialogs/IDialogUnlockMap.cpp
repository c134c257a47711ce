/*
 * Carries the map to unlock to its dialog view, if that view exists.
 */
#include "screens/dialogs/IDialogUnlockMap.h"

#include "screens/dialogs/DialogUnlockMap.h"

IDialogUnlockMap::IDialogUnlockMap(MapId mapId_) : mapId(mapId_) { EffectsOff(); }

void IDialogUnlockMap::ShowDialog() {
  if (DialogUnlockMap* view = DialogUnlockMap::Instance()) view->ShowDialog(*this);
}
