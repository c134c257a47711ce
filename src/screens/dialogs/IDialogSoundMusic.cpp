/*
 * Opens the sound settings through their view; no view, no dialog.
 */
#include "screens/dialogs/IDialogSoundMusic.h"

#include "screens/dialogs/DialogSoundMusic.h"

IDialogSoundMusic::IDialogSoundMusic() {}

void IDialogSoundMusic::ShowDialog() {
  if (DialogSoundMusic* view = DialogSoundMusic::Instance()) view->ShowDialog(*this);
}
