#pragma once
#include "screens/dialogs/DialogRecord.h"

// The player's information card.
class IDialogInfo : public DialogRecord<IDialogInfo> {
 public:
  IDialogInfo();

  void ShowDialog() override;
};
