#pragma once
#include "screens/dialogs/DialogRecord.h"

// The piggy bank and its break offer.
class IDialogPiggyBank : public DialogRecord<IDialogPiggyBank> {
 public:
  static constexpr int ACTION_BREAK = 0;
  static constexpr int ACTION_CLOSE = 1;

  explicit IDialogPiggyBank(Callback callback = nullptr);

  void ShowDialog() override;
};
