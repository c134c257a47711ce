#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogBoxInfo.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogBoxInfo: the common frame with its message and result buttons.
class DialogBoxInfo : public ShellDialog<IDialogBoxInfo, DialogBoxInfo> {
 public:
  static constexpr const char* TYPE_NAME = "DialogBoxInfo";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogBoxInfo", 100};

 protected:
  std::string Describe() const override;
};
