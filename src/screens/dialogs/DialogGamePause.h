#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogGamePause.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogGamePause: the common frame with its message and result buttons.
class DialogGamePause : public ShellDialog<IDialogGamePause, DialogGamePause> {
 public:
  static constexpr const char* TYPE_NAME = "DialogGamePause";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogGamePause", 100};

 protected:
  std::string Describe() const override;
};
