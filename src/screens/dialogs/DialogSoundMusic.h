#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/IDialogSoundMusic.h"
#include "screens/dialogs/ShellDialog.h"

// Stand-in view of IDialogSoundMusic: the common frame with its message and result buttons.
class DialogSoundMusic : public ShellDialog<IDialogSoundMusic, DialogSoundMusic> {
 public:
  static constexpr const char* TYPE_NAME = "DialogSoundMusic";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogSoundMusic", 100};

 protected:
  std::string Describe() const override;
};
