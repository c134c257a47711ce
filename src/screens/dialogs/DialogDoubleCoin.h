#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogDoubleCoin.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogDoubleCoin: the common frame with its message and result buttons.
class DialogDoubleCoin : public ShellDialog<IDialogDoubleCoin, DialogDoubleCoin> {
 public:
  static constexpr const char* TYPE_NAME = "DialogDoubleCoin";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogDoubleCoin", 100};

 protected:
  std::string Describe() const override;
};
