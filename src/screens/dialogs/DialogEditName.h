#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogEditName.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogEditName: the common frame with its message and result buttons.
class DialogEditName : public ShellDialog<IDialogEditName, DialogEditName> {
 public:
  static constexpr const char* TYPE_NAME = "DialogEditName";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogEditName", 100};

 protected:
  std::string Describe() const override;
};
