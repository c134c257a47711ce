#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogWaitingPlayer.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogWaitingPlayer: the common frame with its message and result buttons.
class DialogWaitingPlayer : public ShellDialog<IDialogWaitingPlayer, DialogWaitingPlayer> {
 public:
  static constexpr const char* TYPE_NAME = "DialogWaitingPlayer";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogWaitingPlayer", 100};

 protected:
  std::string Describe() const override;
};
