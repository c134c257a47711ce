/*
 * Shows what lies around the player's car as markers on a strip, all placed by the same
 * metres-to-canvas scale. SetListCar makes the opponents' markers and pairs them with their cars,
 * and Update then moves them each frame and scrolls the bar's picture. The fuel, star, chest and
 * target markers move just when a caller passes a distance to their Display methods.
 */
#include "race/ViewDistanceBar.h"

#include "core/AppUtils.h"
#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "race/GameController.h"
#include "race/ItemCarDistanceBar.h"
#include "vehicle/Car.h"

namespace {
std::string ProfilePlayerId() { return GameData::DATA ? GameData::DATA->playerId : std::string(); }

// Prefers the rigid body's position and falls back to the car's own transform when there is no
// body.
float BodyX(const Car* car) {
  if (car->carRigidBody) return car->carRigidBody->transform()->GetPosition().x;
  return car->transform()->GetPosition().x;
}

void SetLocalX(GameObject* marker, float x) {
  RectTransform* rt = RectTransform::Of(marker);
  // Every fuel can asks for the marker each frame, and nearly always it is already there.
  if (Vector2 known; rt->KnownAnchoredPosition(&known) && known.x == x) return;
  Vector2 p = rt->AnchoredPosition();
  rt->SetAnchoredPosition({x, p.y});
}

// The opponent markers stand for other racers: not the profile's own id, nor the player's car.
bool IsOpponent(const Car* car, const std::string& myId) { return car != Car::INSTANCE && car->PlayerId() != myId; }
}  // namespace

void ViewDistanceBar::SetListCar(const std::vector<Car*>& cars) {
  listCar.clear();
  for (Car* car : cars) listCar.emplace_back(car);
  if (carParent) {
    for (const auto& child : carParent->children()) child->SetActive(false);
    AppUtils::RemoveAllChild(carParent);
  }
  // Both lists point at the markers just removed, so they are emptied before the early return
  // below; otherwise Update would use old markers when there is no parent or template.
  dicCar.clear();
  opponents.clear();
  if (!carParent || itemCarDistanceTemplate.empty()) return;
  const std::string myId = ProfilePlayerId();
  for (Car* car : cars) {
    if (!car || !IsOpponent(car, myId)) continue;
    const std::string id = car->PlayerId();
    if (dicCar.count(id)) continue;  // one marker per racer id: the first car keeps it
    GameObject* o = Resources::Instantiate(itemCarDistanceTemplate, carParent);
    if (!o) return;
    auto* item = o->GetComponent<ItemCarDistanceBar>();
    if (!item) {
      GameObject::Destroy(o);
      continue;
    }
    RectTransform::Of(o)->SetAnchoredPosition({0, 0});
    // A new marker stays hidden until Update or DisplayCarNearBy finds its car in range.
    o->SetActive(false);
    item->Init(car->CountryCode());
    dicCar[id] = item;
  }
  for (Car* car : cars)
    if (car && IsOpponent(car, myId))
      if (auto it = dicCar.find(car->PlayerId()); it != dicCar.end()) opponents.push_back({Handle<Car>(car), it->second});
}

void ViewDistanceBar::Reset() {
  HideFuelNearBy();
  HideStarNearBy();
  HideBest();
}

// The near limit is exclusive and the far one inclusive: at 8 m the marker is hidden, at 150 m it
// still shows. At 75 m it sits at 75 / 50 * 128 = 192 canvas units.
bool ViewDistanceBar::DisplayObject(GameObject* marker, float d) {
  if (!marker) return false;
  if (d <= MIN_OBJECT_DISTANCE || d > 3.0f * BASE_DISTANCE) {
    marker->SetActive(false);
    return false;
  }
  marker->SetActive(true);
  SetLocalX(marker, MarkerX(d));
  return true;
}

bool ViewDistanceBar::DisplayFuelNearBy(float d) { return DisplayObject(viewFuel, d); }
bool ViewDistanceBar::DisplayStarNearBy(float d) { return DisplayObject(viewStar, d); }
bool ViewDistanceBar::DisplayBest(float d) { return DisplayObject(viewBest, d); }

bool ViewDistanceBar::DisplayChestNearBy(int chestType, float d) {
  // Read before DisplayObject, which may switch the marker on. The picture is set just when the
  // marker appears, so a new chest type shows after the marker has been hidden in between; a type
  // outside spriteChests keeps the last picture.
  const bool wasShown = viewChest && viewChest->activeSelf();
  const bool shown = DisplayObject(viewChest, d);
  if (shown && !wasShown && imgChest && chestType >= 0 && chestType < static_cast<int>(spriteChests.size()))
    imgChest->sprite = spriteChests[static_cast<size_t>(chestType)];
  return shown;
}

void ViewDistanceBar::HideFuelNearBy() {
  if (viewFuel) viewFuel->SetActive(false);
}
void ViewDistanceBar::HideStarNearBy() {
  if (viewStar) viewStar->SetActive(false);
}
void ViewDistanceBar::HideBest() {
  if (viewBest) viewBest->SetActive(false);
}
void ViewDistanceBar::HideChestNearBy() {
  if (viewChest) viewChest->SetActive(false);
}

// Unlike the object markers, a car shows at close range and up to 50 m behind, both limits
// included: 25 m behind gives x = -64. The state is passed on just for a visible marker.
bool ViewDistanceBar::PlaceCarMarker(ItemCarDistanceBar* item, float d, int carState) {
  GameObject* marker = item->gameObject();
  if (d < -BASE_DISTANCE || d > 3.0f * BASE_DISTANCE) {
    marker->SetActive(false);
    return false;
  }
  marker->SetActive(true);
  RectTransform* rt = RectTransform::Of(marker);
  const Vector2 at{MarkerX(d), 0.0f};
  if (Vector2 known; !rt->KnownAnchoredPosition(&known) || known.x != at.x || known.y != at.y) rt->SetAnchoredPosition(at);
  item->SetState(carState);
  return true;
}

bool ViewDistanceBar::DisplayCarNearBy(const std::string& playerId, float d, int carState) {
  auto it = dicCar.find(playerId);
  if (it == dicCar.end() || !it->second) return false;
  return PlaceCarMarker(it->second, d, carState);
}

void ViewDistanceBar::Update() {
  if (!GameController::INSTANCE) return;
  Car* me = Car::INSTANCE;
  if (!me) return;
  const float distance = me->CarDistance();
  // One whole picture per 50 m: after 120 m the offset is 2.4. It isn't wrapped here, and the
  // tiles get the same value so that they stay in step.
  const float offset = distance / BASE_DISTANCE * BASE_DISTANCE_VIEW;
  if (imgDistanceBar) imgDistanceBar->uvOffset.x = offset;
  for (Image* tile : listTile)
    if (tile) tile->uvOffset.x = offset;
  if (opponents.empty()) return;
  const float myX = BodyX(me);
  for (const Opponent& o : opponents) {
    // A handle that gives no car is skipped, and its marker is left as it was.
    Car* car = o.car.Get();
    if (!car || car == me) continue;
    PlaceCarMarker(o.marker, BodyX(car) - myX,
                   car->isDead ? ItemCarDistanceBar::CAR_STATE_DEAD : ItemCarDistanceBar::CAR_STATE_RUN);
  }
}
