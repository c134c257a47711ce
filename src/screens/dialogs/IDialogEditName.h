/*
 * Defines the request that opens the name editor, with separate codes for confirming and closing.
 */
#pragma once
#include "screens/dialogs/DialogRecord.h"

// The player's name editor.
class IDialogEditName : public DialogRecord<IDialogEditName> {
 public:
  static constexpr int ACTION_OK = 0;
  static constexpr int ACTION_CLOSE = 1;

  explicit IDialogEditName(Callback callback = nullptr);

  void ShowDialog() override;
};
