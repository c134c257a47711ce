#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogGameFinishReward.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogGameFinishReward: the common frame with its message and result buttons.
class DialogGameFinishReward : public ShellDialog<IDialogGameFinishReward, DialogGameFinishReward> {
 public:
  static constexpr const char* TYPE_NAME = "DialogGameFinishReward";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogGameFinishReward", 100};

 protected:
  std::string Describe() const override;
};
