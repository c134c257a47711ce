#include "screens/dialogs/DialogRank.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogRank(GameObject* parent) {
  return DialogRank::BuildShell(parent, "RANKING",
                                {
                                    {"BtnClose", "CLOSE", "Grey", IDialogRank::ACTION_CLOSE},
                                });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogRank", BuildDialogRank);

std::string DialogRank::Describe() const {
  static const char* const TYPES[] = {"Cup", "Adventure", "Daily cup"};
  int type = data->currentType;
  return std::string(type >= 0 && type < 3 ? TYPES[type] : "Cup") +
         (data->currentArea == 1 ? " - your country" : " - world");
}
