#include "screens/dialogs/DialogSoundMusic.h"

#include <string>

#include "platform/Resources.h"

namespace {
GameObject* BuildDialogSoundMusic(GameObject* parent) {
  return DialogSoundMusic::BuildShell(parent, "SETTINGS",
                                      {
                                          {"BtnClose", "CLOSE", "Grey", DialogSoundMusic::CLOSE_ONLY},
                                      });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogSoundMusic", BuildDialogSoundMusic);

std::string DialogSoundMusic::Describe() const { return "Sound and music"; }
