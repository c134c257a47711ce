/*
 * Presents a won car skin on a showcase car and grants it when the player claims it. The builder
 * makes both a free and an advert claim button, and Prepare shows one of them according to
 * isFreeCar. Both routes end in GrantSkin and report ACTION_GET; leaving, or an advert that ends
 * in the second callback, reports ACTION_BACK without a grant. The advert route may outlive the
 * dialog, so its callbacks hold their own references.
 */
#include "screens/dialogs/DialogGameFinishReward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameData.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderPass.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/widgets/CarPicture.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"
#include "vehicle/Car.h"
#include "vehicle/CharacterInCar.h"

namespace {
constexpr Vector2 SHOWCASE{560, 220};

GameObject* BuildDialogGameFinishReward(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogGameFinishReward::TYPE_NAME, "NEW PAINT JOB!",
                                          DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  Text* message = UiKit::AddBodyText(body, "Message", "You won a new look for your car!", 30.0f, {0.5f, 1.0f},
                                     {0, -14}, {600, 40});
  message->bold = true;
  // The large panel's body is 270 high, so the 220-unit showcase at its bottom leaves 50 for the
  // message.
  Image* showcase = UiKit::AddSliced(body, "Showcase", "Sprites/UI/PanelInner", 28, 1.0f, {0.5f, 0.0f},
                                     {0, SHOWCASE.y / 2}, SHOWCASE);
  showcase->raycastTarget = false;
  Image* floor = UiKit::AddImage(showcase->gameObject(), "Floor", "", {0.5f, 0.0f}, {0, 30}, {SHOWCASE.x - 60, 10});
  floor->color = Color::FromRgb(0x2B2B3A, 0.18f);
  floor->raycastTarget = false;
  GameObject* carParent = UiKit::AddElement(showcase->gameObject(), "CarParent", {0.5f, 0.0f}, {0, 102},
                                            {SHOWCASE.x - 40, SHOWCASE.y - 40});
  auto* picture = carParent->AddComponent<CarPicture>();
  // At 80 units per metre, the 520-unit width of CarParent spans 6.5 metres.
  picture->unitsPerMetre = DialogGameFinishReward::CAR_UNITS_PER_METRE;
  picture->raycastTarget = false;

  BaseButton* back = frame.AddButton("BtnBack", "BACK", "Grey");
  BaseButton* claim = DialogGameOver::AddIconButton(frame, "BtnClaimRewaded", "CLAIM", "Green", "Sprites/UI/IconVideo");
  BaseButton* claimFree = DialogGameOver::AddIconButton(frame, "BtnClaimFree", "CLAIM", "Green", "Sprites/UI/IconCheck");

  auto* view = frame.root->AddComponent<DialogGameFinishReward>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnBack = back;
  view->btnClaimRewaded = claim;
  view->btnClaimFree = claimFree;
  view->carParent = carParent;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogGameFinishReward", BuildDialogGameFinishReward);

// Static, so an advert's callback can grant the skin without a living dialog. Without loaded game
// data it does nothing. A car that is not the selected one gets the skin unlocked but keeps its
// present paint.
void DialogGameFinishReward::GrantSkin(int carId, int skinId) {
  if (!GameData::DATA) return;
  CarData& cars = GameData::DATA->carData;
  cars.UnlockSkin(carId, skinId);
  if (cars.selectedCarId == carId)
    if (ItemCarData* item = cars.GetItemCarData(carId)) item->SelectedSkin(skinId);
}

void DialogGameFinishReward::OnAwake() {
  if (btnBack)
    btnBack->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_FINISH_REWARD, EUIId::DIALOG_GAME_FINISH_REWARD_BTN_BACK);
      ReportAndClose(IDialogGameFinishReward::ACTION_BACK);
    });
  if (btnClaimFree)
    btnClaimFree->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_FINISH_REWARD, EUIId::DIALOG_GAME_FINISH_REWARD_BTN_GET_FREE);
      // Disabled before the grant so that a second click can't claim again while the dialog
      // closes.
      SetButtonsEnabled(false);
      GrantSkin(data->rewardCarId, data->rewardCarSkinId);
      ReportAndClose(IDialogGameFinishReward::ACTION_GET);
    });
  if (btnClaimRewaded)
    btnClaimRewaded->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_FINISH_REWARD, EUIId::DIALOG_GAME_FINISH_REWARD_BTN_GET);
      SetButtonsEnabled(false);
      // The dialog may be destroyed while the advert runs, so the callbacks test this handle
      // instead of using the raw pointer.
      Handle<DialogGameFinishReward> self(this);
      // Keeps the reward's ids alive independently of the dialog, and unchanged if data is later
      // pointed at another record.
      std::shared_ptr<IDialogGameFinishReward> record = data;
      AttributionManager::ShowRewarded();
      AdsManager::ShowRewarded(
          [self, record] {
            AttributionManager::CompleteRewarded();
            // Granted before the handle is tested: an advert watched to its reward pays out even
            // when there is no dialog left to close.
            GrantSkin(record->rewardCarId, record->rewardCarSkinId);
            if (self) self->ReportAndClose(IDialogGameFinishReward::ACTION_GET);
          },
          [self] {
            if (self) self->ReportAndClose(IDialogGameFinishReward::ACTION_BACK);
          },
          WHERE_REWARDED);
    });
}

void DialogGameFinishReward::SetButtonsEnabled(bool enable) {
  for (BaseButton* button : {btnBack, btnClaimRewaded, btnClaimFree})
    if (button) button->SetEnable(enable);
}

void DialogGameFinishReward::Prepare() {
  // Undoes the disabling that a claim in an earlier showing left behind.
  SetButtonsEnabled(true);
  // A negative car id stands for no car to show, and the showcase step is skipped.
  if (data->rewardCarId >= 0) ShowCar(data->rewardCarId, data->rewardCarSkinId);
  if (btnClaimFree) btnClaimFree->gameObject()->SetActive(data->isFreeCar);
  if (btnClaimRewaded) btnClaimRewaded->gameObject()->SetActive(!data->isFreeCar);
  // Comes after the claim buttons are switched, because only active ones are given a place. BACK
  // is not switched here, and its parent leads to the row.
  if (btnBack) DialogFrame::LayoutButtons(btnBack->gameObject()->parent());
}

void DialogGameFinishReward::ShowCar(int carId, int skinId) {
  if (!carParent) return;
  carParent->SetActive(true);
  // Removed at once, so the old car and the new one are never together under carParent.
  if (Car* previous = currentCar.Get()) GameObject::DestroyImmediate(previous->gameObject());
  // Cleared before the new car is made, so a failed creation leaves an empty handle and the next
  // call has nothing to destroy.
  currentCar = nullptr;
  Car* car = CarPicture::CreateShowcaseCar(carParent, carId, skinId);
  if (!car) return;
  currentCar = car;
}
