#pragma once
#include <utility>
#include <vector>

#include "core/SingletonTemplate.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogWaitingPlayer.h"
#include "screens/widgets/BaseButton.h"

class GameObject;
class Text;

// Asks the server for other players' runs of the daily cup before the race starts. Without an
// answer the player can go anyway; without a connection it goes by itself a moment later, and
// the race runs against the runs stored for the cup.
class DialogWaitingPlayer : public BaseDialog<IDialogWaitingPlayer, DialogWaitingPlayer> {
 public:
  static constexpr const char* TYPE_NAME = "DialogWaitingPlayer";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogWaitingPlayer", 100};
  static constexpr float NO_CONNECTION_SECONDS = 1.0f;  // unscaled
  static constexpr float LOADED_SECONDS = 0.5f;         // unscaled

  BaseButton* btnClose = nullptr;
  GameObject* spinner = nullptr;


  void Prepare() override;
  void Init() override;
  // The server's runs for the cup have arrived (and are stored): the race can start.
  void OnPlayingDataReceived();

 protected:
  void OnAwake() override;
  void OnDestroying() override;

 private:
  // False while there is no server connection to send it on.
  bool SendPlayingDataRequest();
  Routine ReportLater(int action, float seconds);
  void Finish(int action);
  void StopWaiting();

  bool finished = false;
  RoutineId waiting;
  TweenPtr spin;
};
