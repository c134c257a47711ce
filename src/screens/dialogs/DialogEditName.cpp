#include "screens/dialogs/DialogEditName.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogEditName(GameObject* parent) {
  return DialogEditName::BuildShell(parent, "YOUR NAME",
                                    {
                                        {"BtnClose", "CLOSE", "Grey", IDialogEditName::ACTION_CLOSE},
                                        {"BtnOK", "OK", "Green", IDialogEditName::ACTION_OK},
                                    });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogEditName", BuildDialogEditName);

std::string DialogEditName::Describe() const { return "Letters, digits and spaces, 6 to 20 characters."; }
