#pragma once
#include <cstdint>

#include "core/SingletonTemplate.h"
#include "platform/Routine.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogPiggyBank.h"

class BaseButton;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;

// The piggy bank: how many gems it holds of its ceiling, and the button that breaks it.
class DialogPiggyBank : public BaseDialog<IDialogPiggyBank, DialogPiggyBank> {
 public:
  static constexpr const char* TYPE_NAME = "DialogPiggyBank";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogPiggyBank", 100};

  BaseButton* btnBreak = nullptr;
  BaseButton* btnClose = nullptr;
  Text* textHalfGem = nullptr;
  Text* textMaxGem = nullptr;
  Text* textCurrentGem = nullptr;
  Image* imgProgess = nullptr;
  static constexpr const char* SKELETON = "Skeletons/Piggy";

  SkeletonAnimation* animation = nullptr;  // the piggy: "Idle", "Shake", "Break"
  GameObject* broken = nullptr;            // the burst of light where it breaks

  void Prepare() override;
  void Init() override {}
  void Draw();

 protected:
  void OnAwake() override;

 private:
  void PlayIdle();
  void OnBreak();
  Routine BreakSequence(int64_t gems);
  RoutineId breakRoutine;
};
