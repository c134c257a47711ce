#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogFinishDailyCup.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogFinishDailyCup: the common frame with its message and result buttons.
class DialogFinishDailyCup : public ShellDialog<IDialogFinishDailyCup, DialogFinishDailyCup> {
 public:
  static constexpr const char* TYPE_NAME = "DialogFinishDailyCup";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogFinishDailyCup", 100};

 protected:
  std::string Describe() const override;
};
