#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogRank.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogRank: the common frame with its message and result buttons.
class DialogRank : public ShellDialog<IDialogRank, DialogRank> {
 public:
  static constexpr const char* TYPE_NAME = "DialogRank";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRank", 100};

 protected:
  std::string Describe() const override;
};
