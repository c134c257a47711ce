#pragma once
#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogNotify.h"

class BaseButton;
class Text;

// The generic notice: a message with OK, or OK and Cancel in confirm mode.
class DialogNotify : public BaseDialog<IDialogNotify, DialogNotify> {
 public:
  static constexpr const char* TYPE_NAME = "DialogNotify";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogNotify", 100};

  BaseButton* btnOK = nullptr;
  BaseButton* btnCancel = nullptr;
  Text* text = nullptr;

  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;
};
