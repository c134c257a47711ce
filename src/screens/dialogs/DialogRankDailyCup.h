/*
 * Declares the dialog that asks the game server for a daily cup's standings and shows the answer
 * as rows.
 */
#pragma once
#include "core/SingletonTemplate.h"
#include "online/SCGetRankFinishDailyCup.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogRankDailyCup.h"

class BaseButton;
class GameObject;
class Text;

// One daily cup's standings from the game server: the top six and the player's own row.
class DialogRankDailyCup : public BaseDialog<IDialogRankDailyCup, DialogRankDailyCup> {
 public:
  static constexpr const char* TYPE_NAME = "DialogRankDailyCup";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRankDailyCup", 100};
  // The number of top rows asked for in the request. The answer's rows are all drawn, with no
  // second limit here.
  static constexpr int NUM_TOP = 6;

  BaseButton* btnClose = nullptr;
  Text* textName = nullptr;
  GameObject* list = nullptr;
  GameObject* viewLoading = nullptr;
  Text* textEmpty = nullptr;

  void Prepare() override;
  void Init() override;
  // Reached through the registration in DeclareMessages; rebuilds the whole list from the answer.
  void OnRankFinishDailyCup(const SCGetRankFinishDailyCup& answer);
  // Counts the list's children, or gives 0 when there is no list.
  int NumRow() const;

 protected:
  void OnAwake() override;
  void DeclareMessages(EventTable& messages) override;
};
