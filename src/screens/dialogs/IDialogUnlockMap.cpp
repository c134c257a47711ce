#include "screens/dialogs/IDialogUnlockMap.h"

#include "screens/dialogs/DialogUnlockMap.h"

IDialogUnlockMap::IDialogUnlockMap(MapId mapId) : mapId(mapId) { EffectsOff(); }

void IDialogUnlockMap::ShowDialog() {
  if (DialogUnlockMap* view = DialogUnlockMap::Instance()) view->ShowDialog(*this);
}
