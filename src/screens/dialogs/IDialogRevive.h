#pragma once
#include "screens/dialogs/DialogRecord.h"

// Offers to revive the car at the last checkpoint.
class IDialogRevive : public DialogRecord<IDialogRevive> {
 public:
  static constexpr int ACTION_REVIVE = 0;
  static constexpr int ACTION_NO = 1;

  bool freeRevive = false;  // this revive costs nothing

  explicit IDialogRevive(Callback callback = nullptr);

  IDialogRevive& SetFreeRevive(bool isFreeRevive);
  void ShowDialog() override;
};
