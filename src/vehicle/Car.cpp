/*
 * Runs a car either as the player's simulated car or as a bot that replays a recording. SetMainCar
 * makes the car the shared INSTANCE; from then on Update reads the pedals into horizontalTemp and
 * tracks air time and flips, FixedUpdate applies torque, boosters and fuel use, and LateUpdate
 * caps the speed. SetBotCar takes the body and wheels out of the simulation; RunPlayingDataInstant
 * then prepares a segment between two recorded poses and FollowPlayingData moves the parts along
 * it, one step per call. Both kinds of car end through CarFinish, which Dead also calls.
 */
#include "vehicle/Car.h"

#include <algorithm>
#include <cmath>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "online/PlayingData.h"
#include "online/PlayingDataAction.h"
#include "online/PlayingDataInstant.h"
#include "online/PlayingDataManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "sound/IndividualSound.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "core/RaceReports.h"
#include "vehicle/Autopilot.h"
#include "vehicle/CarUpgradeLoader.h"
#include "vehicle/Character.h"
#include "vehicle/CharacterInCar.h"
#include "vehicle/GasButton.h"
#include "vehicle/Tire.h"

namespace {

constexpr float FLIP_UPRIGHT = 0.6f;       // up-vector y above which the car counts as upright
constexpr float FLIP_UPSIDE_DOWN = -0.9f;  // and below which it counts as upside down
constexpr float REVERSE_LIMIT = 10.0f;     // metres behind the start the brake stops reversing
constexpr float BOT_GREY = 0.7f;

void StopEffect(ParticleSystem* fx) {
  if (fx != nullptr) fx->Stop();
}

}  // namespace

// Update and FixedUpdate return early unless this holds, which is why the code they call can use
// RaceReports::current without a null check of its own.
bool Car::IsRacingPlayer() const { return RaceReports::current != nullptr && INSTANCE == this && !isBot; }

void Car::OnAwake() {
  Physics2D::IgnoreLayerCollision(LAYER_CAR, LAYER_CAR);
  Physics2D::IgnoreLayerCollision(LAYER_DRIVER, LAYER_CAR);
  Physics2D::IgnoreLayerCollision(LAYER_DRIVER, LAYER_DRIVER);
  if (carRigidBody != nullptr) {
    if (centerOfMass != nullptr) carRigidBody->SetCenterOfMass(centerOfMass->transform().localPosition);
    // Falls onto the ground but cannot roll until the race releases it.
    carRigidBody->SetConstraints(RigidbodyConstraints2D::FREEZE_POSITION_X);
  }
  for (Tire* tire : listTire) {
    if (tire == nullptr) continue;
    // If several wheels carry the same flag, the last one in listTire is kept.
    if (tire->isFrontTire) frontTire = tire;
    if (tire->isBackTire) backTire = tire;
  }
  if (characterInCar != nullptr) nameTag = characterInCar->gameObject();
  CaptureStartPosition();
}

void Car::Start() {
  if (carCollider != nullptr) carSize = carCollider->bounds().size;
  // A car placed after it was built and never made a racer (the garage) measures from there.
  if (INSTANCE != this && !isBot) CaptureStartPosition();
}

// CarDistance and the reversing limit measure from this point, so it is taken again whenever the
// car gets its role. The latest call wins.
void Car::CaptureStartPosition() {
  carStartPos = carRigidBody != nullptr ? carRigidBody->gameObject()->transform().GetPosition() : transform()->GetPosition();
}

void Car::OnDestroying() {
  if (nameTag) GameObject::Destroy(nameTag.Get());
  // Cleared only while it still points here, so destroying an old car does not unset a newer main
  // car.
  if (INSTANCE == this) INSTANCE = nullptr;
}

// Copies the tunable values into a target, lets the loader change them there and copies them back.
// The body, centre of mass and wheel parts go in as pointers, so the loader can reach them
// directly. Without a loader the car keeps the values it has.
void Car::LoadUpgrades() {
  if (upgradeLoader == nullptr) return;
  CarUpgradeTarget target;
  target.carId = carId;
  target.body = carRigidBody;
  target.centerOfMass = centerOfMass != nullptr ? &centerOfMass->transform() : nullptr;
  for (Tire* tire : listTire) {
    if (tire == nullptr) continue;
    target.wheels.push_back({tire->wheelBody, tire->wheelCollider, tire->isBackTire,
                             [tire](float friction) { tire->InitFriction(friction); }});
  }
  target.rotateForceUp = rotateForceUp;
  target.rotateForceDown = rotateForceDown;
  target.motorPower = motorPower;
  target.maxSpeed = maxSpeed;
  target.maxFuel = maxFuel;
  target.dFuel = FUEL_PER_STEP;  // the tuning panel may set 0
  upgradeLoader->Load(target);
  rotateForceUp = target.rotateForceUp;
  rotateForceDown = target.rotateForceDown;
  motorPower = target.motorPower;
  maxSpeed = target.maxSpeed;
  maxFuel = target.maxFuel;
  dFuel = target.dFuel;
}

void Car::SetMainCar() {
  INSTANCE = this;
  // Has to come before the power and fuel below are filled in, because they are copied from the
  // values it loads.
  LoadUpgrades();
  if (GameObject* gas = GameObject::Find(GasButton::GAS_NAME)) btnGas = gas->GetComponent<GasButton>();
  if (GameObject* brake = GameObject::Find(GasButton::BRAKE_NAME)) btnBrake = brake->GetComponent<GasButton>();
  currentMotoPower = motorPower;
  currentFuel = maxFuel;
  EngineSound(true);
  if (characterInCar != nullptr) {
    const GameData* profile = GameData::DATA.get();
    characterInCar->Init(profile ? profile->name : std::string(), CountryCode(), false, 0);
  }
  // -1 asks for the skin stored in the profile.
  ChangeSkin(-1);
  for (Character* character : listCharacter)
    if (character != nullptr) character->SetMainChar();
  // The test for an existing component keeps a second call from adding another autopilot.
  if (Autopilot::enabled && GetComponent<Autopilot>() == nullptr) gameObject()->AddComponent<Autopilot>()->car = this;
  CaptureStartPosition();
}

void Car::SetBotCar(std::shared_ptr<PlayingData> run, int botIndex) {
  // Index 0 is moved back by 30 sorting steps and index 1 by 60. Tyres, characters, sprites and
  // effects of one bot share the same shift, so they stay in order among themselves.
  const int d = 30 * botIndex + 30;
  playingData = std::move(run);
  isBot = true;
  for (Tire* tire : listTire)
    if (tire != nullptr) tire->SetBotTire(d);
  for (Character* character : listCharacter)
    if (character != nullptr) character->SetBotChar(playingData ? playingData->characterId : 0, d);
  for (SpriteRenderer* sprite : listSpriteRenderer) {
    if (sprite == nullptr) continue;
    sprite->color = {BOT_GREY, BOT_GREY, BOT_GREY, 1.0f};
    sprite->sortingOrder -= d;
  }
  for (ParticleSystem* fx : listFxRenderer)
    if (fx != nullptr) fx->sortingOrder -= d;
  if (characterInCar != nullptr && playingData)
    characterInCar->Init(playingData->name, playingData->countryCode, true, botIndex);
  ChangeSkin(playingData ? playingData->carSkinId : 0);
  CaptureStartPosition();
  // Must come before the recorded pose is applied: it sizes replayWheels, and the wheel fitting
  // loops over that list.
  BecomeReplayCar();
  // On the start line as recorded, wheels on the ground, rather than dropped from above it.
  if (playingData)
    if (const PlayingDataInstant* first = playingData->GetPlayingDataInstant(0)) PlaceOnRecordedPose(*first);
  if (PlayingDataManager::INSTANCE != nullptr) PlayingDataManager::INSTANCE->RunPlayingData(this);
}

void Car::ReleaseCarAxis() {
  // Lifts the sideways freeze set in OnAwake. A bot needs this as well, since FollowPlayingData
  // stands still while its body has constraints.
  if (carRigidBody != nullptr) carRigidBody->SetConstraints(RigidbodyConstraints2D::NONE);
}

float Car::CarDistance() const {
  if (carRigidBody == nullptr) return 0.0f;
  // Only x counts, and a car behind its start reads 0: from a start at 5, position 12 gives 7 and
  // position 3 gives 0.
  return std::max(0.0f, carRigidBody->gameObject()->transform().GetPosition().x - carStartPos.x);
}

float Car::MotorSpeed() const {
  if (backTire == nullptr || backTire->wheelJoint == nullptr) return 0.0f;
  return backTire->wheelJoint->motor().motorSpeed;
}

// A second call during a boost replaces the force and restarts the time instead of adding to them.
// ApplyBoosters does the pushing and counts the time down.
void Car::UseBoosterSpeed(float force, float timeAddForce) {
  isAddBoosterSpeed = true;
  boosterSpeedForce = force;
  boosterSpeedTime = timeAddForce;
  if (fxBoosterSpeed != nullptr) fxBoosterSpeed->Play();
  if (audioBooster != nullptr) audioBooster->Play();
}

void Car::UseBoosterJump(Vector3 force, float timeAddForce) {
  isAddBoosterJump = true;
  boosterJumpForce = force;
  boosterJumpTime = timeAddForce;
  if (fxBoosterJump != nullptr) fxBoosterJump->Play();
  if (audioBooster != nullptr) audioBooster->Play();
}

void Car::UseBoosterFuel() { currentFuel = maxFuel; }

void Car::CollectFuel() { currentFuel = maxFuel; }

// Takes effect once. CarFinish returns early if the car has already finished, yet the characters
// still die, so a car can be killed after it has finished. Running out of fuel only ends the
// drive: no character dies and no death sound plays.
void Car::Dead(bool outOfFuel) {
  if (isDead) return;
  isDead = true;
  CarFinish();
  if (outOfFuel) return;
  for (Character* character : listCharacter)
    if (character != nullptr) character->Dead();
  if (audioPlayerDie != nullptr && !isBot) audioPlayerDie->Play();
}

void Car::CarFinish() {
  if (isFinish) return;
  isFinish = true;
  // Update reads no pedals once isFinish is set, so this zero stays and Rotate applies no more
  // torque.
  horizontalTemp = 0.0f;
  if (carRigidBody != nullptr) carRigidBody->SetDrag(0.2f);
  for (Tire* tire : listTire) {
    if (tire == nullptr) continue;
    if (tire->wheelBody != nullptr) tire->wheelBody->SetDrag(0.2f);
    tire->SetDecelerationSpeed();
  }
  StartRoutine(SilenceEngineLater());
  for (ParticleSystem* fx : {fxBoosterSpeed, fxBoosterJump, fxDownJetFront, fxDownJetBack}) StopEffect(fx);
}

Routine Car::SilenceEngineLater() {
  co_await WaitForSeconds(2.0f);
  // FixedUpdate goes on calling EngineSound(true) after the finish. Without this flag the next
  // call would start the engine again.
  stopAudioFx = true;
  EngineSound(false);
}

void Car::PauseCar() {
  if (audioGas != nullptr) audioGas->Pause();
}

void Car::BodyInGround(bool inGround) {
  if (isBot) return;
  // Sounds only on the change from clear to touching; repeated reports of the same contact are
  // silent.
  if (inGround && !bodyInGround && audioCrash != nullptr) audioCrash->Play();
  bodyInGround = inGround;
}

void Car::CarInWater(bool inWater) {
  if (inWater == carInWater) return;
  AppUtils::Log(std::string("inWater=") + (inWater ? "True" : "False"));
  carInWater = inWater;
  if (fxWater == nullptr) return;
  if (inWater)
    fxWater->Play();
  else
    fxWater->Stop();
}

void Car::CarInLava() {
  if (fxFire != nullptr) fxFire->Play();
}

bool Car::IsCarInIce() const {
  return std::any_of(listTire.begin(), listTire.end(), [](const Tire* t) { return t != nullptr && t->inIce; });
}

// Flying means that neither the body nor a wheel touches the ground. A car with no wheels in its
// list counts as flying whenever its body is clear.
bool Car::CarInFly() const {
  if (bodyInGround) return false;
  return std::none_of(listTire.begin(), listTire.end(), [](const Tire* t) { return t != nullptr && t->inGround; });
}

// The gas turns the car only while the front wheel is off the ground, the brake only while the
// back wheel is; a missing wheel counts as off. Just the sign of horizontalTemp matters, so a
// light press turns the car as hard as a full one.
void Car::Rotate() {
  if (carRigidBody == nullptr) return;
  if (horizontalTemp > 0.0f && (frontTire == nullptr || !frontTire->inGround)) {
    carRigidBody->AddTorque(rotateForceUp);
  } else if (horizontalTemp < 0.0f && (backTire == nullptr || !backTire->inGround)) {
    carRigidBody->AddTorque(-rotateForceDown);
  }
}

void Car::EngineSound(bool on) {
  if (audioGas == nullptr) return;
  if (!on || stopAudioFx) {
    audioGas->Pause();
    return;
  }
  audioGas->Play();  // only while effects are on, and never over itself
  const float target = Mathf::Clamp(horizontalTemp * multiplyer, minP, maxP);
  // Moves the pitch part of the way to its target on each call, so the sound glides instead of
  // jumping. At a step of 0.02 s that is 6 percent of the remaining gap.
  audioGas->Pitch(Mathf::Lerp(audioGas->Pitch(), target, Time::fixedDeltaTime * 3.0f));
}

void Car::ChangeSkin(int skin) {
  if (skin == -1) skin = GameData::DATA ? GameData::DATA->carData.GetSkin(carId) : 0;
  const std::string path = "Sprites/Car/Skins/Car_" + std::to_string(carId) + "_" + std::to_string(skin);
  // A skin without a sprite leaves the present one in place. Car 2 with skin 1 looks for
  // "Sprites/Car/Skins/Car_2_1".
  if (!SpriteCache::Exists(path) || carRigidBody == nullptr) return;
  if (auto* sprite = carRigidBody->gameObject()->GetComponent<SpriteRenderer>()) sprite->sprite = path;
}

// A bot without a recording has an empty id. The player's id is never empty, since a missing
// profile or a blank id falls back to a fixed name.
std::string Car::PlayerId() const {
  if (isBot) return playingData ? playingData->playerId : std::string();
  if (GameData::DATA && !GameData::DATA->playerId.empty()) return GameData::DATA->playerId;
  return "MainCar";
}

std::string Car::CountryCode() const {
  if (isBot) return playingData ? playingData->countryCode : std::string();
  if (GameData::DATA && !GameData::DATA->countryCode.empty()) return GameData::DATA->countryCode;
  return "us";
}

void Car::SayHello(float force) {
  const int64_t now = AppUtils::CurrentTimeMiliseconds();
  // At most one hop a second. The time is stored only when the push is given, so refused calls do
  // not lengthen the wait.
  if (now - lastTimeSayHello < 1000 || carRigidBody == nullptr) return;
  lastTimeSayHello = now;
  carRigidBody->AddForce(Vector2::Up() * force);
}

void Car::SetInFront() {
  for (SpriteRenderer* sprite : listSpriteRenderer) {
    if (sprite == nullptr) continue;
    sprite->sortingLayer = Renderer::LAYER_FOREGROUND;
    // The same amount is added to each sprite, which keeps their order among themselves.
    sprite->sortingOrder += 1000;
  }
  for (Tire* tire : listTire)
    if (tire != nullptr) tire->SetInFront();
  for (Character* character : listCharacter)
    if (character != nullptr) character->SetInFront();
}

void Car::BecomeReplayCar() {
  // Out of the physics world: the replay writes the poses. The bodies keep the velocities the
  // replay moves them at, for whoever reads a bot's speed (a driver thrown out, the track).
  for (Rigidbody2D* rb : {carRigidBody}) {
    if (rb == nullptr) continue;
    rb->SetBodyType(RigidbodyType2D::KINEMATIC);
    rb->SetSimulated(false);
  }
  for (Tire* tire : listTire) {
    if (tire == nullptr) continue;
    if (tire->wheelBody != nullptr) {
      tire->wheelBody->SetBodyType(RigidbodyType2D::KINEMATIC);
      tire->wheelBody->SetSimulated(false);
    }
    if (tire->wheelJoint != nullptr) tire->wheelJoint->SetEnabled(false);
  }
  // The driver's own parts stay as they are: they come loose when he is thrown out.
  std::vector<Collider2D*> colliders;
  gameObject()->GetComponentsInChildren<Collider2D>(colliders, true);
  for (Collider2D* collider : colliders)
    if (collider->gameObject()->layer != LAYER_DRIVER) collider->SetEnabled(false);
  // One entry per tyre, matched by index. The loops over both lists stop at the shorter one.
  replayWheels.assign(listTire.size(), ReplayWheel{});
  replay = ReplayPath{};
}

// Works out how each wheel sits on the ground for a body pose and stores it as the start of a
// segment, or as its end when "to" is set. Only a start fit is given to the tyre at once. An end
// fit waits in the wheel's entry until RunPlayingDataInstant finds that the car has arrived there.
void Car::FitWheels(Vector2 bodyPosition, float bodyDegrees, bool to) {
  for (size_t i = 0; i < listTire.size() && i < replayWheels.size(); ++i) {
    Tire* tire = listTire[i];
    if (tire == nullptr) continue;
    const Tire::GroundFit fit = tire->FitToGround(bodyPosition, bodyDegrees);
    ReplayWheel& wheel = replayWheels[i];
    if (to) {
      wheel.travelTo = fit.travel;
      wheel.groundedTo = fit.grounded;
      wheel.iceTo = fit.ice;
    } else {
      wheel.travelFrom = fit.travel;
      tire->TakeGroundState(fit);
    }
  }
}

void Car::PlaceOnRecordedPose(const PlayingDataInstant& instant) {
  if (carRigidBody == nullptr) return;
  // Stops a running segment first, so the jump leaves no old velocity on the parts.
  HoldStill();
  const Vector2 at{instant.bodyPos.x, instant.bodyPos.y};
  Transform* body = carRigidBody->transform();
  body->SetPosition({at.x, at.y, body->GetPosition().z});
  body->SetRotation(instant.bodyRotate);
  FitWheels(at, instant.bodyRotate, false);
  for (size_t i = 0; i < listTire.size() && i < replayWheels.size(); ++i) {
    Tire* tire = listTire[i];
    if (tire == nullptr || tire->wheelBody == nullptr) continue;
    // This pose is both start and end of the wheel's travel, because a segment that continues from
    // here copies the end values into its start.
    replayWheels[i].travelTo = replayWheels[i].travelFrom;
    replayWheels[i].groundedTo = tire->inGround;
    replayWheels[i].iceTo = tire->inIce;
    Transform* wheel = tire->wheelBody->transform();
    const Vector2 centre = tire->CentreOnBody(at, instant.bodyRotate, replayWheels[i].travelFrom);
    wheel->SetPosition({centre.x, centre.y, wheel->GetPosition().z});
  }
  // A jump, drawn where it lands rather than blended from where it was.
  if (Engine* engine = Engine::Instance()) {
    engine->Interpolation().Snap(carRigidBody->gameObject());
    for (Tire* tire : listTire)
      if (tire != nullptr) engine->Interpolation().Snap(tire->gameObject());
  }
  replay = ReplayPath{};
  replay.from = at;
  replay.fromDegrees = instant.bodyRotate;
  replay.fitted = true;
}

void Car::RunPlayingDataInstant(const PlayingDataInstant& instant, const PlayingDataInstant* next, int stepsToNext) {
  if (carRigidBody == nullptr) return;
  const Vector2 at{instant.bodyPos.x, instant.bodyPos.y};
  // The fit of this pose was made when it was the next one; a jump (a revive) fits again.
  const bool continues = replay.fitted && (at - replay.from - replay.stepMove * static_cast<float>(replay.steps)).SqrMagnitude() < 1e-4f;
  // The limit is a squared distance: the new pose must lie within 0.01 m of where the last segment
  // ended.
  if (continues) {
    for (size_t i = 0; i < listTire.size() && i < replayWheels.size(); ++i) {
      ReplayWheel& wheel = replayWheels[i];
      wheel.travelFrom = wheel.travelTo;
      if (listTire[i] != nullptr) listTire[i]->TakeGroundState({wheel.travelTo, wheel.groundedTo, wheel.iceTo});
    }
  } else {
    FitWheels(at, instant.bodyRotate, false);
    // The end travel is set as well, so the wheels keep their place if no next sample follows.
    for (ReplayWheel& wheel : replayWheels) wheel.travelTo = wheel.travelFrom;
  }
  replay.from = at;
  replay.fromDegrees = instant.bodyRotate;
  replay.step = 0;
  // At least one step, as the divisions below and in FollowPlayingData use this number.
  replay.steps = std::max(stepsToNext, 1);
  replay.stepMove = {};
  replay.stepTurn = 0.0f;
  if (next != nullptr) {
    const float steps = static_cast<float>(replay.steps);
    // From x 10 to x 12 in 4 steps moves the body 0.5 m a step.
    replay.stepMove = (Vector2{next->bodyPos.x, next->bodyPos.y} - at) / steps;
    // DeltaAngle goes the short way round: from 350 to 10 degrees in 4 steps turns +5 a step,
    // where plain subtraction would give -85.
    replay.stepTurn = Mathf::DeltaAngle(instant.bodyRotate, next->bodyRotate) / steps;
    FitWheels({next->bodyPos.x, next->bodyPos.y}, next->bodyRotate, true);
  }
  replay.fitted = true;
  replay.moving = true;
}

// Shows only the booster's effect, for as long as it was recorded. The recorded poses already
// contain the movement it caused, so no force is applied. Other action types do nothing here.
void Car::RunPlayingDataAction(const PlayingDataAction& action) {
  ParticleSystem* fx = action.type == PlayingDataAction::TYPE_BOOSTER_JUMP    ? fxBoosterJump
                       : action.type == PlayingDataAction::TYPE_BOOSTER_SPEED ? fxBoosterSpeed
                                                                              : nullptr;
  if (fx == nullptr) return;
  fx->Play();
  StartRoutine(StopEffectLater(fx, action.timeEnd - action.timeStart));
}

Routine Car::StopEffectLater(ParticleSystem* effect, float seconds) {
  // The handle is taken before the wait, so an effect destroyed in the meantime tests false and is
  // not touched.
  Handle<ParticleSystem> fx = effect;
  co_await WaitForSeconds(seconds);
  if (fx) fx->Stop();
}

void Car::PlayingDataEventDead() { Dead(false); }

void Car::PlayingDataEventWin() { CarFinish(); }

void Car::FinishRunPlayingData() {
  HoldStill();
  // Besides stopping the body this blocks FollowPlayingData, which stands still until
  // ReleaseCarAxis clears the constraints.
  if (carRigidBody != nullptr) carRigidBody->SetConstraints(RigidbodyConstraints2D::FREEZE_ALL);
}

namespace {

constexpr float MAX_WHEEL_TURN_PER_STEP = 80.0f;  // degrees; more would alias into turning back

// The replay's own move of a bot's part: the pose due at the end of this step, and the velocity
// that took it there. Drawing interpolates between the steps' poses.
void MoveTo(Rigidbody2D* rb, Vector2 target, float degrees, float stepSeconds) {
  Transform* t = rb->transform();
  // The old pose has to be read before the new one is written, since both velocities come from the
  // difference. A move of 0.1 m in 0.02 s gives 5 m/s.
  const Vector3 was = t->GetPosition();
  const float wasDegrees = t->GetRotation();
  t->SetPosition({target.x, target.y, was.z});
  t->SetRotation(degrees);
  rb->SetVelocity((target - Vector2(was)) / stepSeconds);
  rb->SetAngularVelocity(Mathf::DeltaAngle(wasDegrees, degrees) / stepSeconds);
}

}  // namespace

void Car::FollowPlayingData(float stepSeconds) {
  // Written as a negated comparison so that a NaN step is refused along with zero and negative
  // ones.
  if (!replay.moving || carRigidBody == nullptr || !(stepSeconds > 0.0f)) return;
  // Frozen (a revive holds the bots): stands where it is until released.
  if (carRigidBody->constraints() != RigidbodyConstraints2D::NONE) {
    HoldStill();
    return;
  }
  // Past the next sample without it (the recording paused) the bot waits there.
  const int step = std::min(replay.step, replay.steps);
  // Each pose is worked out from the segment's start instead of being added to the last one, so
  // rounding does not pile up. Step 0 gives the recorded pose itself and the final step gives the
  // next sample's.
  const Vector2 at = replay.from + replay.stepMove * static_cast<float>(step);
  const float degrees = replay.fromDegrees + replay.stepTurn * static_cast<float>(step);
  const float share = static_cast<float>(step) / static_cast<float>(replay.steps);
  MoveTo(carRigidBody, at, degrees, stepSeconds);
  const Vector2 forward{std::cos(degrees * Mathf::DEG2RAD), std::sin(degrees * Mathf::DEG2RAD)};
  // At a step of 0.02 s the limit is 4000 degrees per second.
  const float maxSpin = MAX_WHEEL_TURN_PER_STEP / stepSeconds;
  for (size_t i = 0; i < listTire.size() && i < replayWheels.size(); ++i) {
    Tire* tire = listTire[i];
    if (tire == nullptr || tire->wheelBody == nullptr) continue;
    ReplayWheel& wheel = replayWheels[i];
    const Vector2 centre = tire->CentreOnBody(at, degrees, Mathf::Lerp(wheel.travelFrom, wheel.travelTo, share));
    Rigidbody2D* rb = tire->wheelBody;
    // Rolling on the ground turns the wheel by the distance over its radius; in the air it spins on.
    if (tire->inGround) {
      // Measured from the wheel's position of the last step, so it must be read before MoveTo
      // overwrites that position.
      const float rolled = Vector2::Dot(centre - Vector2(rb->transform()->GetPosition()), forward);
      // Rolling forward turns the wheel clockwise, hence the minus. A wheel of radius 0.4 m that
      // moves 0.1 m in 0.02 s turns 0.25 radians, about -716 degrees per second. The lower bound
      // on the radius avoids a division by zero.
      wheel.spin = -rolled / std::max(tire->Radius(), 0.05f) / stepSeconds * Mathf::RAD2DEG;
    }
    wheel.spin = Mathf::Clamp(wheel.spin, -maxSpin, maxSpin);
    MoveTo(rb, centre, rb->transform()->GetRotation() + wheel.spin * stepSeconds, stepSeconds);
  }
  ++replay.step;
}

void Car::HoldStill() {
  // Only a replay segment sets moving, so the velocities of a simulated car are left alone.
  if (!replay.moving) return;
  replay.moving = false;
  if (carRigidBody != nullptr) {
    carRigidBody->SetVelocity({});
    carRigidBody->SetAngularVelocity(0.0f);
  }
  for (Tire* tire : listTire) {
    if (tire == nullptr || tire->wheelBody == nullptr) continue;
    tire->wheelBody->SetVelocity({});
    tire->wheelBody->SetAngularVelocity(0.0f);
  }
}

// ---- the race's frame and step work (player's car) ----

void Car::Update() {
  if (!IsRacingPlayer()) return;
  const GameState state = RaceReports::current->RaceState();
  // Pedals already count in READY, so the engine sound follows them before the start, while Rotate
  // waits for PLAYING.
  if ((state == GameState::READY || state == GameState::PLAYING) && !isFinish) ReadPedals();
  if (state != GameState::PLAYING) return;
  UpdateDownJets();
  UpdateAirTime();
  UpdateFlip();
}

void Car::ReadPedals() {
  float v = 0.0f;
  // The brake is tested first and wins when both pedals are held. Its value is negated, because
  // Rotate and CapSpeed tell braking from gas by the sign.
  if (btnBrake != nullptr && btnBrake->press)
    v = -btnBrake->gas;
  else if (btnGas != nullptr && btnGas->press)
    v = btnGas->gas;
  // No reversing beyond a few metres behind the start line.
  if (v < 0.0f && carRigidBody != nullptr &&
      carRigidBody->gameObject()->transform().GetPosition().x < carStartPos.x - REVERSE_LIMIT)
    v = 0.0f;
  horizontalTemp = v;
}

void Car::UpdateDownJets() {
  if (!isMoonLander) return;
  // Runs every frame, so it acts only when the wanted state differs from the present one.
  auto jet = [](ParticleSystem* fx, bool on) {
    if (fx == nullptr) return;
    if (on && !fx->IsPlaying()) fx->Play();
    if (!on && fx->IsPlaying()) fx->Stop();
  };
  jet(fxDownJetFront, frontTire != nullptr && !frontTire->inGround && btnGas != nullptr && btnGas->press);
  jet(fxDownJetBack, backTire != nullptr && !backTire->inGround && btnBrake != nullptr && btnBrake->press);
}

void Car::UpdateAirTime() {
  if (!CarInFly()) {
    // Landing clears the time of this flight and its bonuses; totalTimeFly keeps adding up.
    timeFly = 0.0f;
    lastTimeFlyShowBonus = 0.0f;
    return;
  }
  timeFly += Time::deltaTime;
  totalTimeFly += Time::deltaTime;
  const std::vector<float>& steps = GameConfig::CONFIG->timeInAirs;
  for (size_t i = 0; i < steps.size(); ++i) {
    const float t = steps[i];
    // With steps at 1 and 2 s, the first bonus comes at, say, 1.02 s. Storing 1.02 blocks the
    // first step for the rest of the flight and leaves the second open.
    if (timeFly > t && lastTimeFlyShowBonus < t) {
      lastTimeFlyShowBonus = timeFly;
      // Counts flights that reached the first step, not the number of bonuses.
      if (i == 0) ++numInAir;
      RaceReports::current->CarInAir(static_cast<int>(i));
      break;
    }
  }
}

void Car::UpdateFlip() {
  if (carRigidBody == nullptr) return;
  // For a unit vector this is the cosine of the tilt, so the two limits lie at about 53 and 154
  // degrees from upright.
  const float up = carRigidBody->gameObject()->transform().Up().y;
  if (up > FLIP_UPRIGHT) {
    inFlipTop = true;
    inFlipBottom = false;
  } else if (up < FLIP_UPSIDE_DOWN && inFlipTop && !inFlipBottom) {
    // The car must have been upright since the last time it went over, so rocking around the lower
    // limit does not count again.
    inFlipTop = false;
    inFlipBottom = true;
    flipToPay = true;
  }
  // The flip pays when the car is upright again or back on a wheel. Landing on the driver's head
  // ends the race first, and the flip that killed him earns nothing.
  const bool wheelDown =
      std::any_of(listTire.begin(), listTire.end(), [](const Tire* t) { return t != nullptr && t->inGround; });
  if (flipToPay && (inFlipTop || wheelDown)) {
    flipToPay = false;
    ++numFlip;
    RaceReports::current->CarFlip();
  }
}

void Car::FixedUpdate() {
  if (!IsRacingPlayer()) return;
  switch (RaceReports::current->RaceState()) {
    case GameState::PLAYING:
      currentMotoPower = motorPower;
      Rotate();
      EngineSound(true);
      ApplyBoosters();
      // Last in the step, because it may report that the car is out of fuel; torque and boosters
      // have been applied by then.
      BurnFuel();
      break;
    case GameState::READY:
    case GameState::GAMEOVER:
      EngineSound(true);
      break;
    case GameState::PAUSE:
      PauseCar();
      break;
    default:
      break;
  }
}

void Car::ApplyBoosters() {
  if (carRigidBody == nullptr) return;
  const float dt = Time::fixedDeltaTime;
  if (isAddBoosterSpeed) {
    // The time is reduced before the push and checked after it, so the step that ends the booster
    // still pushes.
    boosterSpeedTime -= dt;
    carRigidBody->AddForce(carRigidBody->gameObject()->transform().Right().Normalized() * boosterSpeedForce);
    if (boosterSpeedTime < 0.0f) {
      isAddBoosterSpeed = false;
      StopEffect(fxBoosterSpeed);
    }
  }
  if (isAddBoosterJump) {
    boosterJumpTime -= dt;
    // The jump force keeps its world direction, while the speed booster pushes along the car's own
    // right and turns with it.
    carRigidBody->AddForce({boosterJumpForce.x, boosterJumpForce.y});
    if (boosterJumpTime < 0.0f) {
      isAddBoosterJump = false;
      StopEffect(fxBoosterJump);
    }
  }
}

void Car::BurnFuel() {
  // With dFuel at 0.1, a rest of 0.04 counts as empty, while a rest of 0.1 lasts one more step.
  currentFuel -= dFuel;
  // Less than half a step's burn left is rounding drift of the running sum: the tank is empty.
  if (currentFuel > dFuel * 0.5f) return;
  currentFuel = 0.0f;
  RaceReports::current->CarDeadByOutOfFuel();
}

void Car::LateUpdate() {
  // Unlike Update this does not ask for a race, so the main car's speed values and cap are kept up
  // to date without one.
  if (INSTANCE != this || isBot) return;
  CapSpeed();
}

void Car::CapSpeed() {
  if (carRigidBody == nullptr) return;
  const Vector2 velocity = carRigidBody->velocity();
  // The sign comes from the pedal, not from the direction of travel. While the brake is held the
  // value is not positive, so the cap at the end does not act.
  currentSpeed = velocity.Magnitude() * (horizontalTemp < 0.0f ? -1.0f : 1.0f);
  currentSpeedHorizontal = velocity.x;

  // The effects add up: a booster on ice gives 1.6, slowing water alone 0.7, and all three
  // together 1.3.
  float ratio = (isAddBoosterSpeed || isAddBoosterJump) ? 1.3f : 1.0f;
  if (IsCarInIce()) ratio += 0.3f;
  const bool slowed = carInWater && slowInWater;
  if (slowed) ratio -= 0.3f;
  // A higher ratio applies at once, a lower one is approached gradually. After a booster the fall
  // from 1.3 to 1.0 takes about 60 tuned frames, or one second; slowing water takes 1.0 to 0.7 in
  // about 3.
  if (ratio < currentRatioMaxSpeed)
    // Tuned per 60 Hz frame; the same per second at any frame rate.
    currentRatioMaxSpeed =
        std::max(ratio, currentRatioMaxSpeed - Time::PerTunedFrame(slowed ? 0.1f : 0.005f, Time::deltaTime));
  else
    currentRatioMaxSpeed = ratio;
  currentMaxSpeed = currentRatioMaxSpeed * maxSpeed;

  // The direction is kept and only the length cut: (30, 40) under a cap of 25 becomes (15, 20).
  // The test against zero keeps a standing car from being normalised.
  if (currentSpeed > currentMaxSpeed && currentSpeed > 0.0f)
    carRigidBody->SetVelocity(velocity.Normalized() * currentMaxSpeed);
}
