/*
 * Carries the cup whose ranking is shown.
 */
#pragma once
#include <memory>

#include "screens/dialogs/DialogRecord.h"

class DailyCupInfo;

// The ranking of one daily cup.
class IDialogRankDailyCup : public DialogRecord<IDialogRankDailyCup> {
 public:
  static constexpr int ACTION_EXIT = 0;

  // Shared ownership: the cup's data lives at least as long as a record holding it.
  std::shared_ptr<DailyCupInfo> dailyCupInfo;

  explicit IDialogRankDailyCup(std::shared_ptr<DailyCupInfo> dailyCupInfo, Callback callback = nullptr);

  void ShowDialog() override;
};
