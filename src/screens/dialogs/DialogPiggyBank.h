#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogPiggyBank.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogPiggyBank: the common frame with its message and result buttons.
class DialogPiggyBank : public ShellDialog<IDialogPiggyBank, DialogPiggyBank> {
 public:
  static constexpr const char* TYPE_NAME = "DialogPiggyBank";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogPiggyBank", 100};

 protected:
  std::string Describe() const override;
};
