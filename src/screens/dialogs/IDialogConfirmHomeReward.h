#pragma once
#include "screens/dialogs/DialogRecord.h"

// Confirms the home screen's free reward.
class IDialogConfirmHomeReward : public DialogRecord<IDialogConfirmHomeReward> {
 public:
  IDialogConfirmHomeReward();

  void ShowDialog() override;
};
