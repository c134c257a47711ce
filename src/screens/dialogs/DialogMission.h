#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogMission.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogMission: the common frame with its message and result buttons.
class DialogMission : public ShellDialog<IDialogMission, DialogMission> {
 public:
  static constexpr const char* TYPE_NAME = "DialogMission";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogMission", 100};

 protected:
  std::string Describe() const override;
};
