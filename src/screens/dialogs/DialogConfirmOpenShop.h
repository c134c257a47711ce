#pragma once
#include <array>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"

class BaseButton;
class GameObject;

// Shown wherever coins or gems are short: offers to open the shop at the right section.
class DialogConfirmOpenShop : public BaseDialog<IDialogConfirmOpenShop, DialogConfirmOpenShop> {
 public:
  static constexpr const char* TYPE_NAME = "DialogConfirmOpenShop";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogConfirmOpenShop", 100};

  BaseButton* btnOK = nullptr;
  BaseButton* btnCancel = nullptr;
  std::array<GameObject*, 2> items{};  // the message: [0] coins short, [1] gems short

  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;

 private:
  void OpenShop();
  void Decline();
  bool answered = false;
};
