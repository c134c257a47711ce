#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogConfirmOpenShop: the common frame with its message and result buttons.
class DialogConfirmOpenShop : public ShellDialog<IDialogConfirmOpenShop, DialogConfirmOpenShop> {
 public:
  static constexpr const char* TYPE_NAME = "DialogConfirmOpenShop";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogConfirmOpenShop", 100};

 protected:
  std::string Describe() const override;
  void Choose(int action) override;
};
