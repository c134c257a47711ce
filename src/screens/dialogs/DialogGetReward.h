#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogGetReward: the common frame with its message and result buttons.
class DialogGetReward : public ShellDialog<IDialogGetReward, DialogGetReward> {
 public:
  static constexpr const char* TYPE_NAME = "DialogGetReward";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogGetReward", 100};

 protected:
  std::string Describe() const override;
};
