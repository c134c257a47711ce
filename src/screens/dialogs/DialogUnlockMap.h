#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogUnlockMap.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogUnlockMap: the common frame with its message and result buttons.
class DialogUnlockMap : public ShellDialog<IDialogUnlockMap, DialogUnlockMap> {
 public:
  static constexpr const char* TYPE_NAME = "DialogUnlockMap";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogUnlockMap", 100};

 protected:
  std::string Describe() const override;
};
