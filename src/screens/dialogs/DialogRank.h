#pragma once
#include "platform/Routine.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogRank.h"

class BaseButton;
class ViewRank;

// The leaderboards from the game server in a dialog: the board with world or country and cup,
// adventure or daily cup (ViewRank), the cup or adventure title, and the name prompt for a
// player who never chose one.
class DialogRank : public BaseDialog<IDialogRank, DialogRank> {
 public:
  static constexpr const char* TYPE_NAME = "DialogRank";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRank", 100};
  static constexpr float EDIT_NAME_DELAY = 1.0f;
  static constexpr float NAME_PROMPT_DROP = 64.0f;  // canvas units the name prompt sits lower

  BaseButton* btnClose = nullptr;
  ViewRank* viewRank = nullptr;

  void Prepare() override;
  void Init() override;

 protected:
  void OnAwake() override;

 private:
  Routine AskName();
};
