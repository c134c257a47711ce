/*
 * Assembles a complete car under one root that stays inactive until the end, so components wake up
 * with their links already set. The configuration supplies masses, speeds and grip at upgrade
 * level 0, and the template data supplies the geometry. The body comes first because the driver,
 * sensors, effects and wheel joints attach to it; the wheels follow, then the track that needs two
 * of them. Collecting the effects, setting the layers and placing the name tag come last, since
 * they depend on what was built before.
 */
#include "vehicle/CarBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/CarConfig.h"
#include "data/GameConfig.h"
#include "platform/GameObject.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/RecipeFile.h"
#include "sound/IndividualSound.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicle/Car.h"
#include "vehicle/CarBodyCollider.h"
#include "vehicle/CarCollector.h"
#include "vehicle/CarDead.h"
#include "vehicle/SnowMobileChain.h"
#include "vehicle/CarUpgradeLoader.h"
#include "vehicle/Character.h"
#include "vehicle/CharacterInCar.h"
#include "vehicle/Tire.h"
#include "vehicle/TireCollider.h"

namespace {

constexpr float BODY_FRICTION = 0.3f;
constexpr float ROOF_SENSOR_MARGIN = 0.05f;  // metres the roof's trigger reaches past the roof
constexpr float ROOF_TOP_BAND = 0.2f;         // metres below the roof's top that count as its top
constexpr float NAME_TAG_HEIGHT = 0.9f;  // metres above the highest point of the car and driver

// Falls back from the car's own configuration to car 0's, then to a default one. The default is
// static because a reference to it is returned. GameConfig::CONFIG must be set before any car is
// built.
const CarConfig& ConfigFor(int carId) {
  static const CarConfig fallback;
  const GameConfig& config = *GameConfig::CONFIG;
  if (const CarConfig* own = config.GetCarConfig(carId)) return *own;
  if (const CarConfig* first = config.GetCarConfig(0)) return *first;
  return fallback;
}

GameObject* Child(GameObject* parent, const std::string& name, Vector2 position, float rotation = 0.0f) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().localPosition = position;
  o->transform().localRotation = rotation;
  return o;
}

// Covers the object and everything below it at the time of the call; children added later are not
// touched.
void SetLayer(GameObject* o, int layer) {
  o->layer = layer;
  for (const auto& child : o->children()) SetLayer(child.get(), layer);
}

// A roof or cage the car rests on upside down instead of sinking it into the ground. A thin
// trigger along its top kills like the head it shields: landing on the roof still ends the race,
// while a car rocking back onto the cage's sides does not. Neither weighs anything.
void AddRoof(GameObject* body, const std::vector<Vector2>& roof, Car* car) {
  // Fewer than three points enclose no area, so such a car gets neither the solid roof nor its
  // sensor.
  if (roof.size() < 3) return;
  auto* solid = Child(body, "Roof", {0.0f, 0.0f})->AddComponent<PolygonCollider2D>();
  solid->SetPoints(roof);
  solid->SetDensity(0.0f);
  solid->SetSharedMaterial(PhysicsMaterial2D::Create(BODY_FRICTION, 0.0f));

  float top = -1e9f;
  for (Vector2 p : roof) top = std::max(top, p.y);
  // Finds how far the top band reaches along x. The highest point is always inside the band, so
  // both ends get a real value.
  float from = 1e9f, to = -1e9f;
  for (Vector2 p : roof)
    if (p.y > top - ROOF_TOP_BAND) {
      from = std::min(from, p.x);
      to = std::max(to, p.x);
    }
  auto* trigger = Child(body, "RoofSensor", {0.0f, 0.0f})->AddComponent<BoxCollider2D>();
  trigger->SetSize({to - from + 2 * ROOF_SENSOR_MARGIN, ROOF_TOP_BAND + ROOF_SENSOR_MARGIN});
  // The box runs from the bottom of the band to the margin above the roof. With the top at 1.0 and
  // band points from x -0.5 to 0.3, it is 0.9 wide and 0.25 high, centred at (-0.1, 0.925), so it
  // spans y 0.8 to 1.05.
  trigger->SetOffset({(from + to) * 0.5f, top - (ROOF_TOP_BAND - ROOF_SENSOR_MARGIN) * 0.5f});
  trigger->SetDensity(0.0f);
  trigger->SetIsTrigger(true);
  trigger->gameObject()->AddComponent<CarDead>()->car = car;
}

// The effect does not play on waking; it has to be started by whoever uses it. Changes to the
// preset's values belong after this call, as in TyreSmoke.
ParticleSystem* Effect(GameObject* parent, const std::string& name, Vector2 position, float rotation,
                       ParticlePreset preset, int order) {
  GameObject* o = Child(parent, name, position, rotation);
  auto* fx = o->AddComponent<ParticleSystem>();
  fx->playOnAwake = false;
  fx->ApplyPreset(preset);
  fx->sortingOrder = order;
  return fx;
}

// Each sound has its own source on the body, played through IndividualSound.
IndividualSound* Sound(GameObject* o, const std::string& clip, bool loop) {
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(ClipLibrary::Get(clip));
  source->SetLoop(loop);
  // A clip without a recipe is still attached, and its source keeps its default volume and
  // ducking.
  if (const SoundRecipe* recipe = ClipLibrary::Recipe(clip)) {
    source->SetVolume(recipe->volume);
    source->ducksMusic = recipe->ducksMusic;
  }
  auto* sound = o->AddComponent<IndividualSound>();
  sound->audioSource = source;
  return sound;
}

ParticleSystem* TyreSmoke(GameObject* body, const std::string& name, Vector2 at, float direction) {
  ParticleSystem* fx = Effect(body, name, at, 0.0f, ParticlePreset::SMOKE, CarBuilder::BODY_SORTING_ORDER - 9);
  fx->direction = direction;
  fx->startSize = 0.2f;
  fx->endSize = 0.9f;
  fx->startColor = {0.82f, 0.74f, 0.62f, 0.55f};  // dust more than smoke
  fx->emissionRate = 30.0f;
  return fx;
}

void BuildNameTag(Car* car, GameObject* root, float topY) {
  GameObject* tag = Child(root, "NameTag", {0.0f, topY + NAME_TAG_HEIGHT});
  RectTransform::Of(tag)->sizeDelta = {260.0f, 44.0f};
  auto* nameTag = tag->AddComponent<CharacterInCar>();
  nameTag->car = car;

  GameObject* flag = GameObject::Create("Flag", tag);
  RectTransform* flagRect = RectTransform::Of(flag);
  flagRect->sizeDelta = {42.0f, 28.0f};
  flagRect->SetAnchoredPosition({-100.0f, 0.0f});
  nameTag->imgFlag = flag->AddComponent<Image>();
  nameTag->imgFlag->preserveAspect = true;
  nameTag->imgFlag->raycastTarget = false;

  GameObject* name = GameObject::Create("Name", tag);
  RectTransform* nameRect = RectTransform::Of(name);
  nameRect->sizeDelta = {196.0f, 40.0f};
  nameRect->SetAnchoredPosition({24.0f, 0.0f});
  auto* text = name->AddComponent<Text>();
  text->fontSize = 22.0f;
  text->bold = true;
  text->alignment = TextAnchor::MIDDLE_LEFT;
  text->wrap = false;
  text->bestFit = true;
  text->outline = true;
  text->outlineWidth = 2.0f;
  text->raycastTarget = false;
  nameTag->viewTextIcon = text;
  car->characterInCar = nameTag;
}

}  // namespace

// Takes the mass of all wheels, driven or not, and gives the torque for one motor, so each further
// driven wheel adds its own push. A 100 kg body with two 10 kg wheels gives 2.5 * 120 = 300 N m up
// to radius 0.4. At radius 0.6 it gives 450 N m, which is the same 750 N at the rim. Smaller
// wheels are not reduced, because the ratio stops at 1.
float CarBuilder::MotorTorque(const CarConfig& config, int wheelCount, float radius) {
  const float mass = config.bodyMass + config.tireMass * static_cast<float>(wheelCount);
  return TORQUE_PER_KG * mass * std::max(1.0f, radius / REFERENCE_RADIUS);
}

GameObject* CarBuilder::Build(int carId, GameObject* parent) { return Build(carId, CarTemplateData::Load(carId), parent); }

GameObject* CarBuilder::Build(int carId, const CarTemplateData& data, GameObject* parent) {
  const CarConfig& config = ConfigFor(carId);
  // The levels are set to 0 on copies, so the shared configuration keeps its own.
  UpgradeEngine engine = config.upgradeEngine.Copy();
  UpgradeSuspension suspension = config.upgradeSuspension.Copy();
  UpgradeTire tyre = config.upgradeTire.Copy();
  UpgradeFuel fuel = config.upgradeFuel.Copy();
  engine.upgrade = suspension.upgrade = tyre.upgrade = fuel.upgrade = 0;

  GameObject* root = GameObject::Create("Car" + std::to_string(carId), parent);
  root->SetActive(false);  // every field is set before anything wakes up
  auto* car = root->AddComponent<Car>();
  car->carId = carId;
  car->upgradeLoader = root->AddComponent<CarUpgradeLoader>();
  car->isMoonLander = data.isMoonLander;
  car->rotateForceUp = config.rotateForceUp;
  car->rotateForceDown = config.rotateForceDown;
  // The configured speed is in tenths of m/s: 340 becomes 34.0.
  car->maxSpeed = static_cast<float>(engine.MaxSpeed()) / 10.0f;
  car->maxFuel = static_cast<float>(fuel.MaxFuel());

  // Body.
  GameObject* body = Child(root, "Body", {0.0f, 0.0f});
  auto* rb = body->AddComponent<Rigidbody2D>();
  rb->SetMass(config.bodyMass);
  rb->SetGravityScale(config.bodyGravity);
  auto* outline = body->AddComponent<PolygonCollider2D>();
  outline->SetPoints(data.Outline());
  outline->SetSharedMaterial(PhysicsMaterial2D::Create(BODY_FRICTION, 0.0f));
  body->AddComponent<CarBodyCollider>()->car = car;
  car->carRigidBody = rb;
  car->carCollider = outline;
  car->listBodyMain = {body};

  auto* picture = body->AddComponent<SpriteRenderer>();
  picture->sprite = "Sprites/Car/Skins/Car_" + std::to_string(carId) + "_0";
  picture->drawSize = {data.bodySprite.width, data.bodySprite.height};
  // Shifts the picture against the body's origin by moving its pivot the other way. For a width of
  // 2.0 and an offset of 0.5 the pivot is 0.25, which puts the picture's centre 0.5 to the right
  // of the origin. Width and height must not be zero.
  picture->pivot = {0.5f - data.bodySprite.offsetX / data.bodySprite.width,
                    0.5f - data.bodySprite.offsetY / data.bodySprite.height};
  picture->sortingOrder = BODY_SORTING_ORDER;
  car->listSpriteRenderer = {picture};

  car->centerOfMass = Child(body, "CenterOfMass", CarTemplateData::Point(data.centerOfMass, {0.0f, -0.2f}));

  const std::string engineSound = RecipeFile::EngineName(carId);
  // A car whose engine sound has no recipe uses the engine of car 0. Only this sound loops.
  car->audioGas = Sound(body, ClipLibrary::Recipe(engineSound) ? engineSound : RecipeFile::EngineName(0), true);
  car->audioCrash = Sound(body, ClipRecipes::CRASH, false);
  car->audioPlayerDie = Sound(body, ClipRecipes::HEAD_HIT, false);
  car->audioBooster = Sound(body, ClipRecipes::BOOSTER, false);

  // Driver and the sensors around him.
  Character::Pose pose;
  pose.seat = CarTemplateData::Point(data.seat, {-0.2f, -0.1f});
  pose.lean = data.driverLean;
  pose.handTarget = CarTemplateData::Point(data.handTarget, pose.seat + Vector2{0.4f, 0.3f});
  pose.floorY = 1e9f;
  // The driver's floor is the lowest point of the outline raised by 3 cm, so a lowest point of
  // -0.40 gives -0.37.
  for (Vector2 p : data.Outline()) pose.floorY = std::min(pose.floorY, p.y);
  pose.floorY += 0.03f;
  // Sorting order 2 puts the driver behind the body picture at 10 and just in front of the tyre
  // smoke at 1.
  Character* driver = Character::CreateSeated(body, pose, BODY_SORTING_ORDER - 8);
  driver->ragdollParent = root;
  car->listCharacter = {driver};

  // The head offset is relative to the seat, so moving the seat moves the deadly sensor along with
  // it.
  const Vector2 head = pose.seat + CarTemplateData::Point(data.headOffset, {-0.05f, 0.67f});
  GameObject* headSensor = Child(body, "HeadSensor", head);
  auto* headCircle = headSensor->AddComponent<CircleCollider2D>();
  headCircle->SetRadius(data.headRadius);
  headCircle->SetIsTrigger(true);
  headSensor->AddComponent<CarDead>()->car = car;
  AddRoof(body, data.RoofOutline(), car);

  // Bounds of the outline, stretched upwards to the top of the head. They shape the collector,
  // place the effects and set the height of the name tag, so they must be ready before all three.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (Vector2 p : data.Outline()) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  hi.y = std::max(hi.y, head.y + data.headRadius);
  GameObject* collector = Child(body, "Collector", {0.0f, 0.0f});
  auto* collectorBox = collector->AddComponent<BoxCollider2D>();
  // Leaves 0.1 m on every side. Bounds from (-1.5, -0.4) to (1.5, 1.1) give a box of 3.2 by 1.7
  // centred at (0, 0.35).
  collectorBox->SetSize(hi - lo + Vector2{0.2f, 0.2f});
  collectorBox->SetOffset((hi + lo) * 0.5f);
  collectorBox->SetIsTrigger(true);
  collector->AddComponent<CarCollector>()->car = car;

  // Effects: a booster flame out of the exhaust, a downward jump flame, fire and a splash.
  const Vector2 exhaust = CarTemplateData::Point(data.exhaust, {lo.x, 0.0f});
  // Flames draw at order 9, behind the body picture; fire and splash draw at 15, in front of the
  // wheels too.
  car->fxBoosterSpeed = Effect(body, "FxBoosterSpeed", exhaust, 0.0f, ParticlePreset::BOOSTER_FLAME, BODY_SORTING_ORDER - 1);
  car->fxBoosterJump = Effect(body, "FxBoosterJump", {(lo.x + hi.x) * 0.5f, lo.y}, 90.0f, ParticlePreset::BOOSTER_FLAME,
                              BODY_SORTING_ORDER - 1);
  car->fxFire = Effect(body, "FxFire", {(lo.x + hi.x) * 0.5f, 0.0f}, 0.0f, ParticlePreset::FIRE, BODY_SORTING_ORDER + 5);
  car->fxWater = Effect(body, "FxWater", {(lo.x + hi.x) * 0.5f, lo.y}, 0.0f, ParticlePreset::SPLASH, BODY_SORTING_ORDER + 5);
  if (data.isMoonLander) {
    car->fxDownJetFront = Effect(body, "FxDownJetFront", CarTemplateData::Point(data.downJetFront, {hi.x, lo.y}), 90.0f,
                                 ParticlePreset::BOOSTER_FLAME, BODY_SORTING_ORDER - 1);
    car->fxDownJetBack = Effect(body, "FxDownJetBack", CarTemplateData::Point(data.downJetBack, {lo.x, lo.y}), 90.0f,
                                ParticlePreset::BOOSTER_FLAME, BODY_SORTING_ORDER - 1);
  }

  // Wheels. Without flags the leftmost wheel is the back one and the rightmost the front one.
  std::vector<CarTemplateData::Wheel> wheels = data.wheels;
  const bool anyBack = std::any_of(wheels.begin(), wheels.end(), [](const auto& w) { return w.isBack; });
  const bool anyFront = std::any_of(wheels.begin(), wheels.end(), [](const auto& w) { return w.isFront; });
  auto byX = [](const auto& a, const auto& b) { return a.x < b.x; };
  if (!anyBack) std::min_element(wheels.begin(), wheels.end(), byX)->isBack = true;
  if (!anyFront) std::max_element(wheels.begin(), wheels.end(), byX)->isFront = true;

  float backRadius = 0.0f;
  const std::string wheelSprite = data.wheelSprite.empty() ? "Sprites/Car/Wheel_" + std::to_string(carId) : data.wheelSprite;
  // One spring setting serves all wheels. The damping ratio is configured in thousandths and the
  // frequency in tenths of a hertz: 700 and 40 give 0.7 and 4.0.
  JointSuspension2D spring{static_cast<float>(suspension.Damping()) / 1000.0f,
                           static_cast<float>(suspension.Frequency()) / 10.0f, data.suspensionAngle};
  for (size_t i = 0; i < wheels.size(); ++i) {
    const CarTemplateData::Wheel& w = wheels[i];
    // The back flag wins when a wheel has both. Plain wheels carry their index, so the middle one
    // of three is "Wheel1".
    const std::string name = w.isBack ? "WheelBack" : w.isFront ? "WheelFront" : "Wheel" + std::to_string(i);
    GameObject* wheel = Child(root, name, {w.x, w.y});
    auto* wheelRb = wheel->AddComponent<Rigidbody2D>();
    wheelRb->SetMass(config.tireMass);
    wheelRb->SetGravityScale(config.tireGravity);
    auto* circle = wheel->AddComponent<CircleCollider2D>();
    circle->SetRadius(w.radius);
    // Grip is configured in hundredths, so 90 means 0.9. Each wheel gets its own material, so a
    // change to one does not reach the others.
    auto material = PhysicsMaterial2D::Create(static_cast<float>(tyre.Friction()) / 100.0f, 0.0f);
    material->SetFrictionCombine(PhysicsMaterialCombine2D::MAXIMUM);  // the tyre's grip decides
    circle->SetSharedMaterial(material);
    auto* wheelPicture = wheel->AddComponent<SpriteRenderer>();
    wheelPicture->sprite = wheelSprite;
    wheelPicture->drawSize = {w.radius * 2.0f, w.radius * 2.0f};
    wheelPicture->sortingOrder = BODY_SORTING_ORDER + 2;

    auto* joint = body->AddComponent<WheelJoint2D>();
    joint->SetConnectedBody(wheelRb);
    // The wheel's position under the root also serves as the anchor on the body, because the body
    // sits unrotated at the root's origin. Moving the body there would require converting this
    // point.
    joint->SetAnchor({w.x, w.y});
    joint->SetConnectedAnchor({0.0f, 0.0f});
    joint->SetSuspension(spring);
    // The motor starts at speed 0 with its full torque limit, worked out from this wheel's own
    // radius. An undriven wheel gets the same values, but its motor stays off.
    joint->SetMotor({0.0f, MotorTorque(config, static_cast<int>(wheels.size()), w.radius)});
    joint->SetUseMotor(w.hasMotor);

    auto* tire = wheel->AddComponent<Tire>();
    tire->car = car;
    tire->hasMotor = w.hasMotor;
    tire->isBackTire = w.isBack;
    tire->isFrontTire = w.isFront;
    tire->wheelJoint = joint;
    tire->wheelBody = wheelRb;
    tire->wheelCollider = circle;
    tire->spriteRenderer = wheelPicture;
    tire->friction = material->friction();
    // The smoke starts 5 cm above the tyre's lowest point: radius 0.35 at y -0.4 gives -0.70. It
    // hangs on the body, since a child of the wheel would turn with it. The directions 155 and 25
    // degrees mirror each other about the vertical.
    const Vector2 ground{w.x, w.y - w.radius + 0.05f};
    tire->fxSmokeTireBackward = TyreSmoke(body, name + "SmokeBack", ground, 155.0f);
    tire->fxSmokeTireForward = TyreSmoke(body, name + "SmokeFront", ground, 25.0f);
    car->listTire.push_back(tire);
    if (w.isBack) backRadius = w.radius;

    GameObject* sensor = Child(wheel, "GroundSensor", {0.0f, 0.0f});
    auto* sensorCircle = sensor->AddComponent<CircleCollider2D>();
    // The larger circle still overlaps the ground while the gap under the tyre is below 6 cm. As a
    // trigger it does not hold the wheel up.
    sensorCircle->SetRadius(w.radius + SENSOR_MARGIN);
    sensorCircle->SetIsTrigger(true);
    sensor->AddComponent<TireCollider>()->tire = tire;

    lo.y = std::min(lo.y, w.y - w.radius);
  }
  car->motorPower = static_cast<float>(engine.MotoPower());
  // The configured motor speed applies to a back wheel of radius 0.3 and is scaled so that the rim
  // speed stays the same. 1400 degrees per second on a 0.4 wheel becomes 1050, about 7.3 m/s at
  // the rim in both cases. With several back wheels the last one's radius counts.
  if (backRadius > 0.0f) car->motorPower = static_cast<float>(engine.MotoPower()) * 0.3f / backRadius;

  Tire* front = nullptr;
  Tire* back = nullptr;
  for (Tire* tire : car->listTire) {
    if (tire->isFrontTire) front = tire;
    if (tire->isBackTire) back = tire;
  }
  // The track hangs between two wheels, so it is built only when both ends were found.
  if (data.hasTrack() && front && back) {
    // Between the body and the wheels; the belt follows the front wheel.
    GameObject* trackObject = Child(body, "Track", {0.0f, 0.0f});
    auto* look = trackObject->AddComponent<SkeletonAnimation>();
    look->sortingOrder = BODY_SORTING_ORDER + 1;
    look->slotOrderStep = 0;
    look->SetSkeleton(data.track.skeleton);
    auto* chain = trackObject->AddComponent<SnowMobileChain>();
    chain->tire1 = front->gameObject();
    chain->tire2 = back->gameObject();
    chain->animation = look;
    chain->Update();  // in place before the first frame is drawn
  }

  // Looks at the body's direct children only. It has to follow the wheel loop, which adds the tyre
  // smoke to the body.
  for (const auto& child : body->children())
    if (auto* fx = child->GetComponent<ParticleSystem>()) car->listFxRenderer.push_back(fx);
  // The order matters: the first call covers the whole tree, driver included, and the second moves
  // the figure to its own layer. Swapped, the figure would end up on the car layer.
  SetLayer(root, Car::LAYER_CAR);
  SetLayer(driver->mainBody, Car::LAYER_DRIVER);  // the figure's parts pass through every car
  BuildNameTag(car, root, hi.y);
  // Activation comes last, as components may read any of the links set above when they wake.
  root->SetActive(true);
  return root;
}
