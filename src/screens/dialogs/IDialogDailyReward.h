/*
 * Describes one request to show the daily reward, with closing as its single action code.
 */
#pragma once
#include "screens/dialogs/DialogRecord.h"

// The seven-day daily reward.
class IDialogDailyReward : public DialogRecord<IDialogDailyReward> {
 public:
  static constexpr int ACTION_CLOSE = 0;

  explicit IDialogDailyReward(Callback callback = nullptr);

  void ShowDialog() override;
};
