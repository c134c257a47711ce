#pragma once
#include <utility>
#include <vector>

#include "core/SingletonTemplate.h"
#include "platform/Routine.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogRevive.h"

class BaseButton;
class MyClock;
class Text;

// Offers to carry on from the last checkpoint: free while the player has free revives left,
// otherwise for gems or a rewarded advert. Declines by itself when its countdown runs out.
class DialogRevive : public BaseDialog<IDialogRevive, DialogRevive> {
 public:
  static constexpr const char* TYPE_NAME = "DialogRevive";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRevive", 100};
  // Free revives used so far, in the tamper-resistant store; it only grows.
  static constexpr const char* PREF_FREE_REVIVE_USE = "pref_free_revive_use";
  static constexpr const char* WHERE_REWARDED = "DialogRevive_btnRevive";

  BaseButton* btnReviveRewarded = nullptr;
  BaseButton* btnReviveGem = nullptr;
  BaseButton* btnReviveFree = nullptr;
  BaseButton* btnNo = nullptr;   // with the paid offer
  BaseButton* btnNo2 = nullptr;  // with the free offer
  Text* textReviveGem = nullptr;
  MyClock* clock = nullptr;


  void Prepare() override;
  void Init() override;

  static int GetFreeReviveUsed();

 protected:
  void OnAwake() override;

 private:
  void OnRewarded();
  void OnGem();
  void OnFree();
  // Every way out goes through here, so the countdown cannot report a second time.
  void Finish(int action);
  void HoldClock();
  void ResumeClock();
  Routine EnableSkipLater(float seconds);

  bool finished = false;
  RoutineId skipRoutine;
};
