/*
 * Declares the mission dialog's view, which holds its rows and close button and polls the keys in
 * Update.
 */
#pragma once
#include <array>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogMission.h"

class BaseButton;
class ItemMission;

// The day's three missions, one row per slot.
class DialogMission : public BaseDialog<IDialogMission, DialogMission> {
 public:
  static constexpr const char* TYPE_NAME = "DialogMission";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogMission", 100};

  std::array<ItemMission*, 3> items{};
  BaseButton* btnClose = nullptr;

  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;
  void Update() override;

 private:
  void Finish();
  // True from the first close request until the next Prepare.
  bool finished = false;
};
