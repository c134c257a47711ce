/*
 * Carries a daily cup result to its dialog: the coins, whether the finish was reached, and codes
 * for leaving or racing again.
 */
#pragma once
#include <cstdint>

#include "screens/dialogs/DialogRecord.h"

// The daily cup's result.
class IDialogFinishDailyCup : public DialogRecord<IDialogFinishDailyCup> {
 public:
  static constexpr int ACTION_EXIT = 0;
  static constexpr int ACTION_RESTART = 1;

  int64_t coinCollected = 0;
  bool isFinish = false;  // through the finish gate

  explicit IDialogFinishDailyCup(int64_t coinCollected, bool isFinish, Callback callback = nullptr);

  void ShowDialog() override;
};
