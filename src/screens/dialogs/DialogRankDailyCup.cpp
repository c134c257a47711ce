#include "screens/dialogs/DialogRankDailyCup.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogRankDailyCup(GameObject* parent) {
  return DialogRankDailyCup::BuildShell(parent, "DAILY CUP",
                                        {
                                            {"BtnExit", "CLOSE", "Grey", IDialogRankDailyCup::ACTION_EXIT},
                                        });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogRankDailyCup", BuildDialogRankDailyCup);

std::string DialogRankDailyCup::Describe() const { return "Today's fastest drivers."; }
