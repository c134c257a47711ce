#pragma once
#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogUnlockMap.h"

class BaseButton;
class Image;
class Text;

// Opens an adventure map early for its gem price; too few gems offer the shop instead. The
// record's mapId carries the map's level.
class DialogUnlockMap : public BaseDialog<IDialogUnlockMap, DialogUnlockMap> {
 public:
  static constexpr const char* TYPE_NAME = "DialogUnlockMap";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogUnlockMap", 100};
  static constexpr const char* WHERE_UNLOCK = "UnlockMapAdventure";

  Image* imgMap = nullptr;
  Text* textName = nullptr;
  Text* textLevelRequired = nullptr;
  Text* textGem = nullptr;
  BaseButton* btnUnlock = nullptr;
  BaseButton* btnClose = nullptr;

  void Prepare() override;
  void Init() override {}
  // Takes the gems and opens the map; false (and the shop prompt) when the gems do not reach.
  bool Unlock();

 protected:
  void OnAwake() override;

 private:
  int Level() const;
  bool unlocked = false;  // a second press in the same showing charges nothing
};
