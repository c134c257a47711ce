#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogDailyReward.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogDailyReward: the common frame with its message and result buttons.
class DialogDailyReward : public ShellDialog<IDialogDailyReward, DialogDailyReward> {
 public:
  static constexpr const char* TYPE_NAME = "DialogDailyReward";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogDailyReward", 100};

 protected:
  std::string Describe() const override;
};
