/*
 * Describes a request to show the daily missions, with closing as its single action.
 */
#pragma once
#include "screens/dialogs/DialogRecord.h"

// The daily missions.
class IDialogMission : public DialogRecord<IDialogMission> {
 public:
  static constexpr int ACTION_CLOSE = 0;

  explicit IDialogMission(Callback callback = nullptr);

  void ShowDialog() override;
};
