#pragma once
#include <utility>
#include <vector>

#include "core/SingletonTemplate.h"
#include "platform/Handle.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogGameFinishReward.h"
#include "screens/widgets/BaseButton.h"

class Car;
class GameObject;
class Text;

// The paint job won on a cup level, shown on the car it goes to: claimed free on some maps,
// for a rewarded advert on the others.
class DialogGameFinishReward : public BaseDialog<IDialogGameFinishReward, DialogGameFinishReward> {
 public:
  static constexpr const char* TYPE_NAME = "DialogGameFinishReward";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogGameFinishReward", 100};
  static constexpr const char* WHERE_REWARDED = "DialogGameFinishReward_GetSkin";
  static constexpr float CAR_UNITS_PER_METRE = 80.0f;  // canvas units the shown car takes per metre

  BaseButton* btnBack = nullptr;
  BaseButton* btnClaimRewaded = nullptr;
  BaseButton* btnClaimFree = nullptr;
  GameObject* carParent = nullptr;
  Handle<Car> currentCar;


  void Prepare() override;
  void Init() override {}

  // Unlocks the skin on the car; paints the car with it at once when it is the one raced.
  static void GrantSkin(int carId, int skinId);

 protected:
  void OnAwake() override;

 private:
  void ShowCar(int carId, int skinId);
  void SetButtonsEnabled(bool enable);
};
