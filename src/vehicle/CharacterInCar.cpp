/*
 * Moves a driver's name tag into the race's space canvas and keeps it floating by the car. Init
 * fills in the name and flag, reparents the tag and turns following on; until then the two update
 * methods return at once. FixedUpdate eases followPosition, in world metres, toward Target, and
 * LateUpdate projects that point through the main camera into the canvas, hiding a bot's tag that
 * overlaps the player's car or lies far off screen.
 */
#include "vehicle/CharacterInCar.h"

#include <cmath>

#include "core/Constant.h"
#include "data/RemoteConfig.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPass.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/RaceReports.h"
#include "vehicle/Car.h"

namespace {

Transform* BodyOf(const Car* car) {
  return car != nullptr && car->carRigidBody != nullptr ? &car->carRigidBody->gameObject()->transform() : nullptr;
}

bool InRace() { return RaceReports::current != nullptr && RaceReports::current->SpaceCanvas() != nullptr; }

}  // namespace

void CharacterInCar::Awake() {
  // The difference of local positions is later subtracted in world axes by Target, so the tag
  // keeps its place above the car however the body tilts.
  if (Transform* body = BodyOf(car)) offset = body->localPosition - transform()->localPosition;
  if (!InRace() || Constant::HIDE_UI_GAME) gameObject()->SetActive(false);
}

Vector3 CharacterInCar::Target() const {
  Transform* body = BodyOf(car);
  // Without a body the target is the point already held, so the tag stays where it is.
  return body != nullptr ? body->GetPosition() - offset : followPosition;
}

void CharacterInCar::Init(const std::string& name, const std::string& countryCode, bool isBot, int botIndex) {
  if (viewTextIcon != nullptr) {
    viewTextIcon->text = name;
    if (!isBot) viewTextIcon->color = PLAYER_NAME_COLOR;
  }
  if (imgFlag != nullptr) {
    // A code with no flag (an old run, a made-up country) leaves the flag out rather than
    // drawing the missing-picture square over the car.
    const std::string flag = "Flags/" + countryCode;
    const bool known = !countryCode.empty() && SpriteCache::Has(flag);
    imgFlag->sprite = known ? flag : std::string();
    imgFlag->color = known ? Color::White() : Color::Clear();
  }
  if (InRace() && !Constant::HIDE_UI_GAME) {
    gameObject()->SetActive(true);
    gameObject()->SetParent(RaceReports::current->SpaceCanvas()->gameObject(), false);
    transform()->localScale = {1.0f, 1.0f, 1.0f};
    transform()->SetSiblingIndex(siblingIndex);
    // Starts on the target itself, so the tag does not glide in from an old position.
    followPosition = Target();
    following = true;
  } else {
    gameObject()->SetActive(false);
  }
  // With 5 bots racing, bot 0 gets index 4, bot 4 gets 0 and the player gets 5, the highest.
  const int numBotRacing = RemoteConfig::CONFIG ? RemoteConfig::CONFIG->numBotRacing : 0;
  siblingIndex = isBot ? numBotRacing - 1 - botIndex : numBotRacing;
}

void CharacterInCar::SetSiblingIndex() { transform()->SetSiblingIndex(siblingIndex); }

void CharacterInCar::FixedUpdate() {
  if (!following || !InRace() || BodyOf(car) == nullptr) return;
  const Vector3 target = Target();
  // At speed 10 and a fixed step of 0.02 s, t is 0.2: a fifth of the remaining gap per step. The
  // clamp keeps a high speed from overshooting the target.
  const float t = Mathf::Clamp01(speed * Time::fixedDeltaTime);
  followPosition = {Mathf::Lerp(followPosition.x, target.x, t), Mathf::Lerp(followPosition.y, target.y, t),
                    Mathf::Lerp(followPosition.z, target.z, t)};
}

bool CharacterInCar::OverlapsPlayer() const {
  const Car* player = Car::INSTANCE;
  Transform* mine = BodyOf(car);
  // For the player's own tag this is null, so a car never counts as overlapping itself.
  Transform* theirs = player != car ? BodyOf(player) : nullptr;
  if (mine == nullptr || theirs == nullptr) return false;
  const Vector3 d = mine->GetPosition() - theirs->GetPosition();
  return std::fabs(d.x) < OVERLAP_X && std::fabs(d.y) < OVERLAP_Y;
}

bool CharacterInCar::OnScreen(Vector3 screen) {
  const float w = static_cast<float>(RenderPass::TargetWidth());
  const float h = static_cast<float>(RenderPass::TargetHeight());
  // On a target 1000 pixels wide, x may run from -250 to 1250, both ends excluded.
  return screen.x > -OFF_SCREEN_MARGIN * w && screen.x < (1.0f + OFF_SCREEN_MARGIN) * w &&
         screen.y > -OFF_SCREEN_MARGIN * h && screen.y < (1.0f + OFF_SCREEN_MARGIN) * h;
}

void CharacterInCar::LateUpdate() {
  if (!following || !InRace()) return;
  Camera* camera = Camera::main();
  const Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(followPosition) : Vector3{};
  // A bot's tag steps aside while its car is on the player's: at the start every car stands on
  // the same spot and the names would print over each other. Far off screen it is left out, so
  // the interface does not lay out and place the tags of cars nobody sees.
  const bool onScreen = camera == nullptr || OnScreen(screen);
  if (car != nullptr && car->isBot) {
    const bool show = onScreen && !OverlapsPlayer();
    // Only the parts are switched, never the tag's own object: inactive, it would get no more
    // LateUpdate calls and could not show itself again.
    for (Component* part : {static_cast<Component*>(imgFlag), static_cast<Component*>(viewTextIcon)})
      if (part != nullptr && part->gameObject() != gameObject() && part->gameObject()->activeSelf() != show)
        part->gameObject()->SetActive(show);
    // Placing can be skipped because FixedUpdate still moves followPosition, so the tag comes back
    // at the right spot.
    if (!onScreen) return;
  }
  GameObject* canvas = RaceReports::current->SpaceCanvas()->gameObject();
  if (camera == nullptr || gameObject()->parent() != canvas) return;
  Vector2 local;
  if (RectTransform::Of(canvas)->ScreenToLocalPoint({screen.x, screen.y}, &local))
    transform()->localPosition = {local.x, local.y, 0.0f};
}
