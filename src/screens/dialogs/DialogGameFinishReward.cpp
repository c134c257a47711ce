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
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"
#include "vehicle/Car.h"
#include "vehicle/CharacterInCar.h"

namespace {
constexpr Vector2 SHOWCASE{560, 220};

// Draws a world object (the car) inside an interface element. The world pass would draw it at
// canvas coordinates read as metres, under the dialog, so its renderers are taken over here and
// drawn in their own order at CAR_UNITS_PER_METRE, centred on this element.
class CarPicture : public Graphic {
 public:
  static constexpr const char* TYPE_NAME = "CarPicture";

  void Show(GameObject* object) {
    renderers.clear();
    if (!object) return;
    std::vector<Renderer*> found;
    object->GetComponentsInChildren<Renderer>(found, true);
    for (Renderer* r : found) {
      r->SetEnabled(false);
      renderers.emplace_back(r);
    }
  }

  void Draw(const UiDrawContext& ctx) override {
    GameObject* self = gameObject();
    if (!ctx.renderer || renderers.empty()) return;
    const Affine2D world = self->transform().LocalToWorld();
    const float worldScale = std::sqrt(world.a * world.a + world.b * world.b);
    if (worldScale < 1e-6f) return;  // the opening effect starts at scale 0
    Affine2D units;
    units.a = units.d = DialogGameFinishReward::CAR_UNITS_PER_METRE;
    const Affine2D toScreen = ctx.localToScreen * units * world.Inverse();
    const float ppm = toScreen.a;
    if (ppm <= 1e-6f) return;
    RenderContext rc;
    rc.renderer = ctx.renderer;
    rc.widthPx = RenderPass::TargetWidth();
    rc.heightPx = RenderPass::TargetHeight();
    rc.pixelsPerMetre = ppm;
    rc.cameraPosition = {(0.5f * static_cast<float>(rc.widthPx) - toScreen.tx) / ppm,
                         (toScreen.ty - 0.5f * static_cast<float>(rc.heightPx)) / ppm};

    struct Item {
      int layer, order;
      uint64_t sequence;
      Renderer* renderer;
    };
    std::vector<Item> items;
    for (const Handle<Renderer>& h : renderers)
      if (Renderer* r = h.Get(); r && r->gameObject()->activeInHierarchy())
        items.push_back({Renderer::SortingLayerIndex(r->sortingLayer), r->sortingOrder, r->CreationSequence(), r});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      return a.sequence < b.sequence;
    });
    for (const Item& item : items) item.renderer->Draw(rc);
  }

  bool HitTest(Vector2) const override { return false; }

 private:
  std::vector<Handle<Renderer>> renderers;
};

GameObject* BuildDialogGameFinishReward(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogGameFinishReward::TYPE_NAME, "NEW PAINT JOB!",
                                          DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  Text* message = UiKit::AddBodyText(body, "Message", "You won a new look for your car!", 30.0f, {0.5f, 1.0f},
                                     {0, -14}, {600, 40});
  message->bold = true;
  Image* showcase = UiKit::AddSliced(body, "Showcase", "Sprites/UI/PanelInner", 28, 1.0f, {0.5f, 0.0f},
                                     {0, SHOWCASE.y / 2}, SHOWCASE);
  showcase->raycastTarget = false;
  Image* floor = UiKit::AddImage(showcase->gameObject(), "Floor", "", {0.5f, 0.0f}, {0, 30}, {SHOWCASE.x - 60, 10});
  floor->color = Color::FromRgb(0x2B2B3A, 0.18f);
  floor->raycastTarget = false;
  GameObject* carParent = UiKit::AddElement(showcase->gameObject(), "CarParent", {0.5f, 0.0f}, {0, 102},
                                            {SHOWCASE.x - 40, SHOWCASE.y - 40});
  auto* picture = carParent->AddComponent<CarPicture>();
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
      SetButtonsEnabled(false);
      GrantSkin(data->rewardCarId, data->rewardCarSkinId);
      ReportAndClose(IDialogGameFinishReward::ACTION_GET);
    });
  if (btnClaimRewaded)
    btnClaimRewaded->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_FINISH_REWARD, EUIId::DIALOG_GAME_FINISH_REWARD_BTN_GET);
      SetButtonsEnabled(false);
      Handle<DialogGameFinishReward> self(this);
      std::shared_ptr<IDialogGameFinishReward> record = data;
      AttributionManager::ShowRewarded();
      AdsManager::ShowRewarded(
          [self, record] {
            AttributionManager::CompleteRewarded();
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
  SetButtonsEnabled(true);
  if (data->rewardCarId >= 0) ShowCar(data->rewardCarId, data->rewardCarSkinId);
  if (btnClaimFree) btnClaimFree->gameObject()->SetActive(data->isFreeCar);
  if (btnClaimRewaded) btnClaimRewaded->gameObject()->SetActive(!data->isFreeCar);
  if (btnBack) DialogFrame::LayoutButtons(btnBack->gameObject()->parent());
}

void DialogGameFinishReward::ShowCar(int carId, int skinId) {
  if (!carParent) return;
  carParent->SetActive(true);
  if (Car* previous = currentCar.Get()) GameObject::DestroyImmediate(previous->gameObject());
  currentCar = nullptr;
  // Built at the scene's root at its own size, then moved into the panel: under the panel its
  // colliders would be made at the opening effect's zero scale.
  GameObject* object = Resources::Instantiate("Cars/Car" + std::to_string(carId));
  Car* car = object ? object->GetComponentInChildren<Car>(true) : nullptr;
  if (!car) {
    if (object) GameObject::DestroyImmediate(object);
    return;
  }
  // A picture, not a vehicle: nothing falls or rolls while it is shown.
  std::vector<Rigidbody2D*> bodies;
  object->GetComponentsInChildren<Rigidbody2D>(bodies, true);
  for (Rigidbody2D* body : bodies) body->SetSimulated(false);
  // Nor does it collide; its shapes would otherwise be rebuilt at the effects' zero scale.
  std::vector<Collider2D*> colliders;
  object->GetComponentsInChildren<Collider2D>(colliders, true);
  for (Collider2D* collider : colliders) collider->SetEnabled(false);
  object->SetParent(carParent, false);
  object->transform().localPosition = {0, 0, 0};
  car->ChangeSkin(skinId);
  if (car->characterInCar) car->characterInCar->gameObject()->SetActive(false);
  car->SetInFront();
  if (auto* picture = carParent->GetComponent<CarPicture>()) picture->Show(object);
  currentCar = car;
}
