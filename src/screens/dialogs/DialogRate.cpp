#include "screens/dialogs/DialogRate.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogRate(GameObject* parent) {
  return DialogRate::BuildShell(parent, "ENJOYING IT?",
                                {
                                    {"BtnLater", "LATER", "Grey", IDialogRate::ACTION_CLOSE},
                                });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogRate", BuildDialogRate);

std::string DialogRate::Describe() const { return "Tell us how you like Dune Hop!"; }
