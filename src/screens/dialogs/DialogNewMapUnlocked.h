#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogNewMapUnlocked.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogNewMapUnlocked: the common frame with its message and result buttons.
class DialogNewMapUnlocked : public ShellDialog<IDialogNewMapUnlocked, DialogNewMapUnlocked> {
 public:
  static constexpr const char* TYPE_NAME = "DialogNewMapUnlocked";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogNewMapUnlocked", 100};

 protected:
  std::string Describe() const override;
};
