#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogRate.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogRate: the common frame with its message and result buttons.
class DialogRate : public ShellDialog<IDialogRate, DialogRate> {
 public:
  static constexpr const char* TYPE_NAME = "DialogRate";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRate", 100};

 protected:
  std::string Describe() const override;
};
