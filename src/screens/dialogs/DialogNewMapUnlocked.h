/*
 * Declares the dialog that names and pictures a newly opened map; Prepare fills the widgets that
 * the template builder assigned.
 */
#pragma once
#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogNewMapUnlocked.h"

class BaseButton;
class Image;
class Text;
struct LevelAdventureItemConfig;

// Announces an adventure map that has just opened.
class DialogNewMapUnlocked : public BaseDialog<IDialogNewMapUnlocked, DialogNewMapUnlocked> {
 public:
  static constexpr const char* TYPE_NAME = "DialogNewMapUnlocked";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogNewMapUnlocked", 100};

  BaseButton* btnClose = nullptr;
  Text* textMapName = nullptr;
  Image* imgIconMap = nullptr;
  // Looked up again in Prepare and not owned here; null when there is no config or no entry for
  // the map.
  const LevelAdventureItemConfig* levelConfig = nullptr;

  void Prepare() override;
  void Init() override;

 protected:
  void OnAwake() override;
};
