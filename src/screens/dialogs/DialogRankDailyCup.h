#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogRankDailyCup.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogRankDailyCup: the common frame with its message and result buttons.
class DialogRankDailyCup : public ShellDialog<IDialogRankDailyCup, DialogRankDailyCup> {
 public:
  static constexpr const char* TYPE_NAME = "DialogRankDailyCup";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRankDailyCup", 100};

 protected:
  std::string Describe() const override;
};
