#pragma once
#include "screens/dialogs/DialogRecord.h"

// Waits for the daily cup's recorded runs before the race starts.
class IDialogWaitingPlayer : public DialogRecord<IDialogWaitingPlayer> {
 public:
  static constexpr int ACTION_CLOSE = 0;
  static constexpr int ACTION_LOAD_COMPLETE = 1;

  explicit IDialogWaitingPlayer(Callback callback = nullptr);

  void ShowDialog() override;
};
