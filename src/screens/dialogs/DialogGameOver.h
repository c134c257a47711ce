#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogGameOver.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogGameOver: the common frame with its message and result buttons.
class DialogGameOver : public ShellDialog<IDialogGameOver, DialogGameOver> {
 public:
  static constexpr const char* TYPE_NAME = "DialogGameOver";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogGameOver", 100};

 protected:
  std::string Describe() const override;
};
