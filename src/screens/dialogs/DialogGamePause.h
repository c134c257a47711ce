#pragma once
#include <utility>
#include <vector>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogGamePause.h"
#include "screens/widgets/BaseButton.h"

class Text;

// The race's pause menu: carry on, restart, leave, and the music switch.
class DialogGamePause : public BaseDialog<IDialogGamePause, DialogGamePause> {
 public:
  static constexpr const char* TYPE_NAME = "DialogGamePause";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogGamePause", 100};

  BaseButton* btnResume = nullptr;
  BaseButton* btnExit = nullptr;
  BaseButton* btnRestart = nullptr;
  BaseButton* btnMusic = nullptr;  // reports nothing: switches the music
  BaseButton* btnClose = nullptr;
  Text* textMusic = nullptr;


  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;

 private:
  void ShowMusic();
};
