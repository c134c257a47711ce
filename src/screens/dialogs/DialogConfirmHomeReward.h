#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogConfirmHomeReward.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogConfirmHomeReward: the common frame with its message and result buttons.
class DialogConfirmHomeReward : public ShellDialog<IDialogConfirmHomeReward, DialogConfirmHomeReward> {
 public:
  static constexpr const char* TYPE_NAME = "DialogConfirmHomeReward";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogConfirmHomeReward", 100};

 protected:
  std::string Describe() const override;
};
