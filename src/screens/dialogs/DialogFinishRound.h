#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogFinishRound.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogFinishRound: the common frame with its message and result buttons.
class DialogFinishRound : public ShellDialog<IDialogFinishRound, DialogFinishRound> {
 public:
  static constexpr const char* TYPE_NAME = "DialogFinishRound";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogFinishRound", 100};

 protected:
  std::string Describe() const override;
};
