#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogInfo.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogInfo: the common frame with its message and result buttons.
class DialogInfo : public ShellDialog<IDialogInfo, DialogInfo> {
 public:
  static constexpr const char* TYPE_NAME = "DialogInfo";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogInfo", 100};

 protected:
  std::string Describe() const override;
};
