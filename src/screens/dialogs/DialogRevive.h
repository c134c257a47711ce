#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogRevive.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogRevive: the common frame with its message and result buttons.
class DialogRevive : public ShellDialog<IDialogRevive, DialogRevive> {
 public:
  static constexpr const char* TYPE_NAME = "DialogRevive";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRevive", 100};

 protected:
  std::string Describe() const override;
};
