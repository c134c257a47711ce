/*
 * Defines the request that opens the pause menu, with one code each for resuming, leaving and
 * restarting.
 */
#pragma once
#include "screens/dialogs/DialogRecord.h"

// The race's pause menu.
class IDialogGamePause : public DialogRecord<IDialogGamePause> {
 public:
  static constexpr int ACTION_RESUME = 0;
  static constexpr int ACTION_EXIT = 1;
  static constexpr int ACTION_RESTART = 2;

  explicit IDialogGamePause(Callback callback = nullptr);

  void ShowDialog() override;
};
