#pragma once
#include <string>

#include "screens/dialogs/DialogRecord.h"

// A notice with an OK button, or with OK and Cancel in confirm mode ("Buy complete",
// "Not enough gem!").
class IDialogNotify : public DialogRecord<IDialogNotify> {
 public:
  static constexpr int ACTION_OK = 0;
  static constexpr int ACTION_CANCEL = 1;

  std::string content;
  bool modNotify = true;  // notice only; false shows the Cancel button too

  explicit IDialogNotify(std::string content, Callback callback = nullptr);

  IDialogNotify& SetConfirmMode();
  void ShowDialog() override;
};
