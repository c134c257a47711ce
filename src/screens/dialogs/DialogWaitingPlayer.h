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
class SCGetPlayingDataDailyCup;
class Text;

// Asks the server for other players' runs of the daily cup before the race starts and waits for
// them. The player can go at any time; without an answer within REPLY_SECONDS (or a moment
// after opening while there is no connection) it goes by itself, and the race runs against the
// runs received earlier for the cup, if any.
class DialogWaitingPlayer : public BaseDialog<IDialogWaitingPlayer, DialogWaitingPlayer> {
 public:
  static constexpr const char* TYPE_NAME = "DialogWaitingPlayer";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogWaitingPlayer", 100};
  static constexpr float NO_CONNECTION_SECONDS = 1.0f;  // unscaled
  static constexpr float LOADED_SECONDS = 0.5f;         // unscaled
  static constexpr float REPLY_SECONDS = 8.0f;          // unscaled

  BaseButton* btnClose = nullptr;
  GameObject* spinner = nullptr;


  void Prepare() override;
  void Init() override;
  // The server's runs for the cup have arrived (and are stored): the race can start.
  void OnPlayingDataReceived();

 protected:
  void OnAwake() override;
  void OnDestroying() override;
  void DeclareMessages(EventTable& messages) override;

 private:
  // Sends the request; false while there is no server connection (it then waits in the send
  // buffer for the next one).
  bool SendPlayingDataRequest();
  void OnGetPlayingDataDailyCup(const SCGetPlayingDataDailyCup& reply);
  Routine ReportLater(int action, float seconds);
  void Finish(int action);
  void StopWaiting();

  bool finished = false;
  RoutineId waiting;
  TweenPtr spin;
};
