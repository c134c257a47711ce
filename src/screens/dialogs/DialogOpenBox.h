#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogOpenBox.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogOpenBox: the common frame with its message and result buttons.
class DialogOpenBox : public ShellDialog<IDialogOpenBox, DialogOpenBox> {
 public:
  static constexpr const char* TYPE_NAME = "DialogOpenBox";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogOpenBox", 100};

 protected:
  std::string Describe() const override;
};
