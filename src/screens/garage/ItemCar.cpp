/*
 * Shows one garage car on its stand with a lock and price above it. Create builds the empty
 * element; Init then puts in the car model, price and lock for one configuration, and may be
 * called again to swap the car. Later paint changes arrive as events and repaint the model in
 * place, while RefreshLock reads ownership from the profile again.
 */
#include "screens/garage/ItemCar.h"

#include "core/AppUtils.h"
#include "data/CarConfig.h"
#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/garage/GarageKit.h"
#include "screens/widgets/CarPicture.h"
#include "screens/widgets/UiKit.h"
#include "vehicle/Car.h"

namespace {
constexpr float CAR_UNITS_PER_METRE = 95.0f;
constexpr float CAR_BASE_Y = -70.0f;  // where the wheels meet the floor, from the element's centre
}  // namespace

ItemCar* ItemCar::Create(GameObject* parent) {
  GameObject* root = UiKit::AddElement(parent, "ItemCar", UiKit::CENTER, {0, 0}, {WIDTH, HEIGHT});
  Image* stage = UiKit::AddImage(root, "Stage", "Sprites/UI/GarageStage", UiKit::CENTER, {0, CAR_BASE_Y - 62},
                                 {460, 73});
  stage->raycastTarget = false;
  GameObject* carParent = UiKit::AddElement(root, "CarParent", UiKit::CENTER, {0, CAR_BASE_Y}, {WIDTH, HEIGHT});
  auto* picture = carParent->AddComponent<CarPicture>();
  picture->unitsPerMetre = CAR_UNITS_PER_METRE;
  // The picture takes no presses itself, like the other decorations here.
  picture->raycastTarget = false;

  GameObject* lock = UiKit::AddElement(root, "LockBadge", {0.5f, 1.0f}, {0, -64}, {240, 60});
  Image* plate = UiKit::AddSliced(lock, "Plate", "Sprites/UI/ButtonPill_Grey", 48, 0.5f, UiKit::CENTER, {0, 0},
                                  {240, 60});
  plate->raycastTarget = false;
  Image* padlock = UiKit::AddImage(lock, "Lock", "Sprites/UI/IconLock", {0, 0.5f}, {8, 4}, {64, 64});
  padlock->raycastTarget = false;
  padlock->preserveAspect = true;
  Text* price = GarageKit::AddPrice(lock, "Price", GarageKit::ICON_COIN, 28, UiKit::CENTER, {26, 4}, {170, 44});

  auto* item = root->AddComponent<ItemCar>();
  item->carParent = carParent;
  item->lockBadge = lock;
  item->textPrice = price;
  return item;
}

// The configuration is kept by pointer and not owned, so it must outlive its use here.
void ItemCar::Init(const CarConfig* config) {
  carConfig = config;
  // The old model goes at once, before the new one is created, so two cars never share the stand.
  // The handle gives null if there is no model left to destroy.
  if (Car* previous = currentCar.Get()) GameObject::DestroyImmediate(previous->gameObject());
  currentCar = nullptr;
  if (!config || !carParent) return;
  gameObject()->name = "ItemCar" + std::to_string(config->id);
  // Without a profile the car is shown in skin 0.
  const int skin = GameData::DATA ? GameData::DATA->carData.GetSkin(config->id) : 0;
  currentCar = CarPicture::CreateShowcaseCar(carParent, config->id, skin);
  if (textPrice) textPrice->text = AppUtils::FormatNumber(static_cast<int64_t>(config->priceCoin));
  RefreshLock();
}

// Returns -1 while no configuration is set.
int ItemCar::CarId() const { return carConfig ? carConfig->id : -1; }

void ItemCar::RefreshLock() {
  // Without a configuration or a profile the car counts as not locked and the badge is hidden.
  const bool locked = carConfig && GameData::DATA && !GameData::DATA->carData.IsUnlockCar(carConfig->id);
  if (lockBadge) lockBadge->SetActive(locked);
}

void ItemCar::SayHello() {
  if (!carParent) return;
  Transform* t = &carParent->transform();
  // Stop a hop still running and put the car back on the floor first; otherwise a quick second
  // greeting would start in mid-air and end there.
  Tweens::Kill(carParent);
  t->localPosition = {0, CAR_BASE_Y, 0};
  // Two yoyo loops make one hop: from -70 up to -34 in 0.16 s, then back down in another 0.16 s.
  Tweens::LocalMove(t, {0, CAR_BASE_Y + 36, 0}, 0.16f)->SetEase(Ease::OUT_QUAD).SetLoops(2, LoopType::YOYO).SetLink(carParent);
}

void ItemCar::DeclareEvents(EventTable& events) {
  BaseBehaviour::DeclareEvents(events);
  events.On(&ItemCar::OnChangeSkinCarEvent);
}

void ItemCar::OnChangeSkinCarEvent(const ChangeSkinCarEvent& e) {
  // The event names a car, so an element showing another one ignores it.
  if (Car* car = currentCar.Get(); car && e.carId == CarId()) car->ChangeSkin(e.skinId);
}
