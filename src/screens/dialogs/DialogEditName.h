/*
 * Declares the dialog for editing the player's name, with its name check public and static so that
 * it can be used without an open dialog.
 */
#pragma once
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogEditName.h"

class BaseButton;
class InputField;

// The player's name: letters, digits and spaces, 6 to 20 characters.
class DialogEditName : public BaseDialog<IDialogEditName, DialogEditName> {
 public:
  static constexpr const char* TYPE_NAME = "DialogEditName";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogEditName", 100};
  static constexpr const char* TEXT_INVALID = "Only A-Z, a-z, 0-9.\nLength 6-20 characters";

  BaseButton* btnOK = nullptr;
  BaseButton* btnClose = nullptr;
  InputField* textName = nullptr;

  // Needs no trimming or conversion first: the text is judged exactly as given, spaces at either
  // end included.
  static bool IsValidName(const std::string& name);

  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;

 private:
  void OnOK();
};
