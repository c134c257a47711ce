#pragma once
#include "screens/dialogs/DialogRecord.h"

// The sound and music settings.
class IDialogSoundMusic : public DialogRecord<IDialogSoundMusic> {
 public:
  IDialogSoundMusic();

  void ShowDialog() override;
};
