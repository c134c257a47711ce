#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogShop.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogShop: the common frame with its message and result buttons.
class DialogShop : public ShellDialog<IDialogShop, DialogShop> {
 public:
  static constexpr const char* TYPE_NAME = "DialogShop";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogShop", 100};

 protected:
  std::string Describe() const override;
};
