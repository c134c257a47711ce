#pragma once
#include "core/SingletonTemplate.h"
#include "platform/Routine.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogRate.h"

class BaseButton;

// Asks for a rating: five stars open the store page; fewer are only recorded.
class DialogRate : public BaseDialog<IDialogRate, DialogRate> {
 public:
  static constexpr const char* TYPE_NAME = "DialogRate";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRate", 100};

  BaseButton* btnRate5 = nullptr;
  BaseButton* btnRate1To4 = nullptr;

  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;

 private:
  void Rate(int stars);
  Routine CloseLater();
};
