/*
 * Builds a drivable scene entirely in code and runs it with a few small behaviours. Once per frame
 * the input becomes a single pedal value of -1, 0 or 1; the physics step turns it into wheel motor
 * speed, and also into a tilt of the body while neither wheel touches anything. BuildDemo makes
 * the car before the camera follower, the label and the buttons, because they hold raw pointers to
 * it. The position stored in DemoCar's Start serves both the reset and the distance label.
 */
#include "screens/DemoRaceScene.h"

#include <cmath>
#include <string>

#include "core/AppUtils.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// 1400 degrees is about 24.4 radians, so the motor aims for roughly 11.2 m/s at the rim of the
// 0.46 m back wheel and 10.3 m/s at the 0.42 m front wheel.
constexpr float MOTOR_SPEED = 1400.0f;  // degrees per second
constexpr float MOTOR_TORQUE = 12.0f;   // N·m per wheel, for a 4 kg body
constexpr float TILT_TORQUE = 14.0f;    // N·m in the air

// Flat start, then rolling hills that fade in so there is no step at the join.
float HillHeight(float x) {
  if (x < 15) return 0.0f;
  float t = x - 15;
  // The factor grows from 0 at x = 15 to 1 at x = 40 and then stays at 1; the steady 0.04 climb is
  // not faded. At x = 40, t is 25 and the height is 2.73 - 1.29 + 1.0, about 2.44.
  float fadeIn = std::min(1.0f, t / 25.0f);
  return fadeIn * (3.0f * std::sin(t * 0.08f) + 1.5f * std::sin(t * 0.21f)) + 0.04f * t;
}

// Counts the ground contacts of one wheel.
class DemoWheel : public Behaviour {
 public:
  // A count rather than a flag: when the wheel touches two colliders and leaves one, 1 remains and
  // OnGround still holds.
  int contacts = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++contacts; }
  void OnCollisionExit2D(const Collision2D&) override { --contacts; }
};

// Pedals from the keyboard or the on-screen buttons; motors and air tilt from them.
class DemoCar : public Behaviour {
 public:
  Rigidbody2D* body = nullptr;
  WheelJoint2D* joints[2] = {nullptr, nullptr};
  DemoWheel* wheels[2] = {nullptr, nullptr};
  // Set by the on-screen buttons only and kept apart from the keys, so letting go of a button does
  // not cancel a key that is still down.
  bool gasHeld = false;
  bool brakeHeld = false;
  // Written in Update and read in FixedUpdate, so physics steps that fall between two frames reuse
  // the last value.
  float pedal = 0.0f;
  Vector3 startPosition;

  // BuildCar has placed the car by now, so this is the start line that ResetCar and DemoHud
  // measure from.
  void Start() override { startPosition = transform()->GetPosition(); }

  void Update() override {
    bool gas = DemoRace::autopilot || gasHeld || Input::GetKey(KeyCode::RIGHT) || Input::GetKey(KeyCode::D);
    bool brake = brakeHeld || Input::GetKey(KeyCode::LEFT) || Input::GetKey(KeyCode::A);
    // The brake wins when both pedals are held, and it also drives the car backwards, since -1
    // reverses the motors.
    pedal = brake ? -1.0f : (gas ? 1.0f : 0.0f);
    if (DemoRace::autopilot) {
      // Keep the nose level: lift off the gas when the car leans back too far.
      float angle = Mathf::DeltaAngle(0.0f, transform()->GetRotation());
      // Runs after the pedal is chosen, so under autopilot it overrides a held brake as well as
      // the gas.
      if (angle > 35.0f) pedal = 0.0f;
    }
  }

  void FixedUpdate() override {
    for (auto* j : joints) {
      if (!j) continue;
      if (pedal == 0.0f) {
        // With the motor off the wheels roll freely; a motor left on at speed 0 would hold them
        // like a brake.
        j->SetUseMotor(false);
      } else {
        j->SetUseMotor(true);
        // Negative motor speed drives the car to the right.
        j->SetMotor({-pedal * MOTOR_SPEED, MOTOR_TORQUE});
      }
    }
    // One grounded wheel is enough to switch the tilt off. In the air a positive torque turns the
    // car counter-clockwise, so the gas lifts the nose and the brake lowers it.
    if (!OnGround()) body->AddTorque(pedal * TILT_TORQUE);
  }

  bool OnGround() const {
    for (auto* w : wheels)
      if (w && w->contacts > 0) return true;
    return false;
  }

  // Back to the start line; the wheels are bodies of their own and move with the car.
  void ResetCar() {
    transform()->SetPosition(startPosition);
    transform()->SetRotation(0.0f);
    // Without clearing both velocities the car would leave the start line with the speed and spin
    // it had before the reset.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    for (int i = 0; i < 2; ++i) {
      if (!wheels[i]) continue;
      Transform* w = wheels[i]->transform();
      // The offsets are measured on an unrotated car, which is why the body's rotation goes back
      // to 0 too; otherwise the wheels would not sit at their joint anchors.
      w->SetPosition(startPosition + wheelOffsets[i]);
      w->SetRotation(0.0f);
      if (auto* wb = wheels[i]->GetComponent<Rigidbody2D>()) {
        wb->SetVelocity({0, 0});
        wb->SetAngularVelocity(0);
      }
    }
  }
  // Wheel centres relative to the car's origin, filled in by BuildCar together with the joints.
  Vector3 wheelOffsets[2];
};

// Follows the car with a little look-ahead.
class DemoCamera : public Behaviour {
 public:
  Transform* target = nullptr;
  // Runs after the Update calls of the frame.
  void LateUpdate() override {
    if (!target) return;
    Vector3 p = target->GetPosition();
    Vector3 c = transform()->GetPosition();
    // Covers a share of the remaining distance: at 60 frames per second about 0.083 of it per
    // frame. The cap of 1 matters for frames longer than 0.2 seconds, which would otherwise carry
    // the camera past its goal.
    float k = std::min(1.0f, Time::deltaTime * 5.0f);
    transform()->SetPosition({c.x + (p.x + 4.0f - c.x) * k, c.y + (p.y + 1.0f - c.y) * k, c.z});
  }
};

// Distance label in the top left.
class DemoHud : public Behaviour {
 public:
  Text* label = nullptr;
  DemoCar* car = nullptr;
  void Update() override {
    if (!label || !car) return;
    // Behind the start line the label stays at 0, and fractions are cut off, so 12.9 shows as 12.
    int metres = static_cast<int>(std::max(0.0f, car->transform()->GetPosition().x - car->startPosition.x));
    label->text = "Dune Hop  -  " + AppUtils::FormatNumber(static_cast<int64_t>(metres)) +
                  " m      Right / D: gas    Left / A: brake";
  }
};

GameObject* BuildGround() {
  GameObject* ground = GameObject::Create("Terain");
  ground->tag = "Land";
  std::vector<Vector2> line;
  // The step of 0.5 is exact in binary, so no rounding error builds up over the 841 points and the
  // last one lies at x = 400.
  for (float x = -20.0f; x <= 400.0f; x += 0.5f) line.push_back({x, HillHeight(x)});
  auto* edge = ground->AddComponent<EdgeCollider2D>();
  edge->SetPoints(line);  // left to right: solid from above
  edge->SetSharedMaterial(PhysicsMaterial2D::Create(1.0f, 0.0f));

  // The collider needs only the surface line; the drawn shape also needs the two bottom corners,
  // added right then left so that the outline closes without crossing itself.
  std::vector<Vector2> outline = line;
  outline.push_back({400.0f, -30.0f});
  outline.push_back({-20.0f, -30.0f});
  auto* shape = ground->AddComponent<ShapeRenderer>();
  shape->fill = ShapeFill::GRADIENT;
  shape->topColor = Color::FromRgb(0x8ccf4d);
  shape->bottomColor = Color::FromRgb(0x4d7a2a);
  shape->gradientTopY = 6.0f;
  shape->gradientBottomY = -12.0f;
  shape->stroke = true;
  shape->strokeEdge = StrokeEdge::TOP;
  shape->strokeThickness = 0.25f;
  shape->strokeColor = Color::FromRgb(0x3f6b1f);
  shape->SetPoints(outline);
  return ground;
}

DemoCar* BuildCar(Vector2 at) {
  GameObject* car = GameObject::Create("DemoCar");
  car->transform().localPosition = {at.x, at.y, 0};
  auto* body = car->AddComponent<Rigidbody2D>();
  auto* hull = car->AddComponent<PolygonCollider2D>();
  hull->SetPoints({{-1.38f, -0.36f}, {1.42f, -0.36f}, {1.44f, -0.12f}, {1.0f, 0.08f}, {0.52f, 0.14f},
                   {-0.6f, 0.16f}, {-1.22f, 0.16f}, {-1.4f, -0.02f}});
  body->SetMass(4.0f);
  body->SetCenterOfMass({0.0f, -0.2f});
  auto* look = car->AddComponent<SpriteRenderer>();
  look->sprite = "Sprites/Car/Skins/Car_0_0";
  look->drawSize = {3.18f, 1.8f};
  // Shifts the picture so that its centre lies 0.04 to the right of and 0.48 above the body's
  // origin; the pivot comes to about (0.487, 0.233).
  look->pivot = {0.5f - 0.04f / 3.18f, 0.5f - 0.48f / 1.8f};
  look->sortingOrder = 10;

  auto* demo = car->AddComponent<DemoCar>();
  demo->body = body;
  // Both wheels reach equally far down, 0.52 + 0.46 and 0.56 + 0.42, each 0.98 below the car's
  // origin, so the car stands level. Changing a radius means changing the matching height.
  const Vector2 wheelAt[2] = {{-1.0f, -0.52f}, {1.02f, -0.56f}};
  const float radius[2] = {0.46f, 0.42f};
  auto grip = PhysicsMaterial2D::Create(1.2f, 0.0f);
  for (int i = 0; i < 2; ++i) {
    GameObject* w = GameObject::Create(i == 0 ? "WheelBack" : "WheelFront");
    // The wheels are root objects held only by their joints, so they need the world position: with
    // the car at (0, 2) the back wheel starts at (-1, 1.48).
    w->transform().localPosition = {at.x + wheelAt[i].x, at.y + wheelAt[i].y, 0};
    auto* wb = w->AddComponent<Rigidbody2D>();
    auto* wc = w->AddComponent<CircleCollider2D>();
    wc->SetRadius(radius[i]);
    wc->SetSharedMaterial(grip);
    wb->SetMass(0.4f);
    auto* wl = w->AddComponent<SpriteRenderer>();
    wl->sprite = "Sprites/Car/Wheel_0";
    wl->drawSize = {radius[i] * 2, radius[i] * 2};
    // One above the body's 10, so the wheels are drawn over it.
    wl->sortingOrder = 11;
    auto* joint = car->AddComponent<WheelJoint2D>();
    joint->SetConnectedBody(wb);
    // The same offset places the wheel, anchors the joint and is kept for the reset; the three
    // have to agree.
    joint->SetAnchor(wheelAt[i]);
    joint->SetSuspension({0.7f, 5.0f, 90.0f});
    demo->joints[i] = joint;
    demo->wheels[i] = w->AddComponent<DemoWheel>();
    demo->wheelOffsets[i] = {wheelAt[i].x, wheelAt[i].y, 0};
  }
  return demo;
}

Button* PedalButton(GameObject* canvas, const char* name, const char* sprite, Vector2 anchor, Vector2 pos) {
  GameObject* o = GameObject::Create(name, canvas);
  RectTransform* rt = RectTransform::Of(o);
  // Both anchors at one point give the button a fixed size, with pos as its offset from that
  // corner of the canvas.
  rt->SetAnchors(anchor, anchor);
  rt->sizeDelta = {170, 170};
  rt->SetAnchoredPosition(pos);
  auto* img = o->AddComponent<Image>();
  img->sprite = sprite;
  img->preserveAspect = true;
  return o->AddComponent<Button>();
}

void BuildDemo(Scene& /*scene*/) {
  GameObject* camObject = GameObject::Create("Main Camera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 6.0f;
  cam->backgroundColor = Color::FromRgb(0x8fd3f4);
  BuildGround();
  DemoCar* car = BuildCar({0.0f, 2.0f});
  auto* follow = camObject->AddComponent<DemoCamera>();
  follow->target = car->transform();
  // The car's start (0, 2) plus DemoCamera's look-ahead of (4, 1), so the view does not slide at
  // the start. The follower leaves the depth of -10 alone.
  camObject->transform().localPosition = {4.0f, 3.0f, -10.0f};

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* labelObject = GameObject::Create("Label", canvasObject);
  RectTransform* lrt = RectTransform::Of(labelObject);
  lrt->SetAnchors({0, 1}, {1, 1});
  lrt->pivot = {0.5f, 1.0f};
  // The anchors span the full width, so -40 is relative to it: a canvas 1280 wide gives a label of
  // 1240, with 20 free on either side.
  lrt->sizeDelta = {-40, 60};
  lrt->SetAnchoredPosition({0, -16});
  auto* label = labelObject->AddComponent<Text>();
  label->fontSize = 30;
  label->bold = true;
  label->alignment = TextAnchor::MIDDLE_LEFT;
  label->color = Color::White();
  label->outline = true;
  auto* hud = canvasObject->AddComponent<DemoHud>();
  hud->label = label;
  hud->car = car;

  GameObject* resetObject = GameObject::Create("BtnReset", canvasObject);
  RectTransform* rrt = RectTransform::Of(resetObject);
  rrt->SetAnchors({1, 1}, {1, 1});
  rrt->pivot = {1, 1};
  rrt->sizeDelta = {180, 70};
  rrt->SetAnchoredPosition({-20, -90});
  auto* resetImage = resetObject->AddComponent<Image>();
  resetImage->sprite = "Sprites/UI/ButtonPill_Orange";
  auto* reset = resetObject->AddComponent<Button>();
  // The listeners capture the bare car pointer, so the car has to live as long as the buttons.
  reset->onClick.AddListener([car] { car->ResetCar(); });
  GameObject* resetLabel = GameObject::Create("Text", resetObject);
  RectTransform::Of(resetLabel)->Stretch();
  auto* resetText = resetLabel->AddComponent<Text>();
  resetText->text = "RESET";
  resetText->fontSize = 28;
  resetText->bold = true;
  resetText->color = Color::White();

  Button* gas = PedalButton(canvasObject, "BtnGas", "Sprites/UI/PedalGas", {1, 0}, {-120, 120});
  Button* brake = PedalButton(canvasObject, "BtnBrake", "Sprites/UI/PedalBrake", {0, 0}, {120, 120});
  // Down and up events rather than a click, because a pedal acts for as long as it is held.
  gas->onPointerDown.AddListener([car] { car->gasHeld = true; });
  gas->onPointerUp.AddListener([car] { car->gasHeld = false; });
  brake->onPointerDown.AddListener([car] { car->brakeHeld = true; });
  brake->onPointerUp.AddListener([car] { car->brakeHeld = false; });
}
}  // namespace

// The name must equal DemoRace::SCENE, which SplashController passes to LoadScene when there is no
// home scene.
REGISTER_SCENE("DEMO", BuildDemo);
