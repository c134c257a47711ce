#include "screens/dialogs/DialogInfo.h"

#include <string>

#include "data/GameData.h"
#include "platform/Resources.h"

namespace {
GameObject* BuildDialogInfo(GameObject* parent) {
  return DialogInfo::BuildShell(parent, "PLAYER",
                                {
                                    {"BtnClose", "CLOSE", "Grey", DialogInfo::CLOSE_ONLY},
                                });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogInfo", BuildDialogInfo);

std::string DialogInfo::Describe() const {
  return GameData::DATA ? GameData::DATA->name : std::string("Your racing record");
}
