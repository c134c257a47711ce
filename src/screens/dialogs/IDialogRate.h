#pragma once
#include "screens/dialogs/DialogRecord.h"

// Asks for a rating in the store.
class IDialogRate : public DialogRecord<IDialogRate> {
 public:
  static constexpr int ACTION_CLOSE = 0;

  explicit IDialogRate(Callback callback = nullptr);

  void ShowDialog() override;
};
