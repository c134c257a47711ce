#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogUpgradeCar.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogUpgradeCar: the common frame with its message and result buttons.
class DialogUpgradeCar : public ShellDialog<IDialogUpgradeCar, DialogUpgradeCar> {
 public:
  static constexpr const char* TYPE_NAME = "DialogUpgradeCar";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogUpgradeCar", 100};

 protected:
  std::string Describe() const override;
};
