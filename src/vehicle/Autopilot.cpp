/*
 * Drives a car by pressing its two pedals. Update takes the pedals from the car, turns the car's
 * state into a Situation, lets Decide choose a pedal and hands a change to Apply. Apply records
 * the choice, restarts the hold timer and sets both pedals, so the autopilot holds at most one.
 * OnDisable lets both go.
 */
#include "vehicle/Autopilot.h"

#include <cmath>

#include "core/AppUtils.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "vehicle/Car.h"
#include "vehicle/GasButton.h"

namespace {

constexpr float GROUND_PROBE = 40.0f;  // metres below the body the ground is looked for
// The ray starts inside the body, so the car and driver layers are left out or it could hit the
// car itself.
constexpr uint32_t GROUND_MASK =
    Physics2D::ALL_LAYERS & ~((1u << Car::LAYER_CAR) | (1u << Car::LAYER_DRIVER));

float Signed180(float degrees) {
  float a = Mathf::Repeat360(degrees);
  return a > 180.0f ? a - 360.0f : a;
}

}  // namespace

bool Autopilot::ParseStyle(const std::string& name, Style& out) {
  if (name == "autopilot") out = Style::BALANCED;
  else if (name == "newcomer") out = Style::NEWCOMER;
  else if (name == "gas") out = Style::GAS_ONLY;
  else return false;
  return true;
}

Autopilot::Pedal Autopilot::Decide(const Situation& s) const {
  if (driver == Style::GAS_ONLY) return Pedal::GAS;
  if (driver == Style::NEWCOMER) return s.Pitch() > newcomerLetGo ? Pedal::NONE : Pedal::GAS;
  if (s.inAir) {
    // With the defaults, a body at 10 degrees spinning at 100 degrees per second is judged as if
    // at 45. Over flat ground that exceeds the tolerance of 12, so the brake is chosen.
    const float predicted = s.angle + s.angularVelocity * airLookAhead;
    const float error = Signed180(predicted - s.groundAngle);
    if (error > airTolerance) return Pedal::BRAKE;  // nose down
    if (error < -airTolerance) return Pedal::GAS;   // nose up
    return Pedal::NONE;
  }
  const float pitch = s.Pitch();
  // Only an upward spin counts: pitch 20 at 60 degrees per second gives 35, past the default limit
  // of 32, so the gas is released before the nose gets there.
  const float rising = pitch + std::max(0.0f, s.angularVelocity) * 0.25f;
  if (pitch > noseUpBrake || s.angle > 75.0f) return Pedal::BRAKE;
  if (rising > noseUpLimit) return Pedal::NONE;
  const float fast = s.speed / std::max(s.maxSpeed, 0.1f);
  if (s.angle < steepDescent && fast > 0.6f) return s.angle < steepDescent - 12.0f && fast > 0.85f ? Pedal::BRAKE : Pedal::NONE;
  return Pedal::GAS;
}

float Autopilot::Situation::Pitch() const { return Signed180(angle - groundAngle); }

Autopilot::Situation Autopilot::Observe(const Car& car) {
  Physics2D::QueryBatch batch;  // looking moves nothing: the centre and the ray share one sync
  Situation s;
  Rigidbody2D* body = car.carRigidBody;
  s.inAir = car.CarInFly();
  s.angle = Signed180(body->rotation());
  s.angularVelocity = body->angularVelocity();
  s.speed = car.currentSpeed;
  s.maxSpeed = car.currentMaxSpeed > 0.0f ? car.currentMaxSpeed : car.maxSpeed;
  const Vector2 centre = body->worldCenterOfMass();
  if (RaycastHit2D hit = Physics2D::Raycast(centre, {0.0f, -1.0f}, GROUND_PROBE, GROUND_MASK)) {
    // A 45 degree uphill has the normal (-0.71, 0.71), which gives +45. Without a hit the slope
    // stays 0 and pitch is measured from the horizontal.
    s.groundAngle = std::atan2(-hit.normal.x, hit.normal.y) * Mathf::RAD2DEG;
  }
  return s;
}

void Autopilot::Update() {
  if (car == nullptr) car = GetComponent<Car>();
  if (car == nullptr || car->carRigidBody == nullptr) return;
  gasPedal = car->btnGas;
  brakePedal = car->btnBrake;
  if (!gasPedal && !brakePedal) {
    if (!warnedNoPedals) AppUtils::LogError("Autopilot: the scene has no BtnGas or BtnBrake to press");
    warnedNoPedals = true;
    return;
  }
  heldFor += Time::deltaTime;
  Pedal next = car->isFinish ? Pedal::NONE : Decide(Observe(*car));
  // A finished car skips the hold time, so its pedals are released at once.
  if (next != pedal && (heldFor >= minHoldSeconds || car->isFinish)) Apply(next);
}

void Autopilot::Apply(Pedal next) {
  pedal = next;
  heldFor = 0.0f;
  if (gasPedal) gasPedal->Hold(GasButton::AUTOPILOT, next == Pedal::GAS);
  if (brakePedal) brakePedal->Hold(GasButton::AUTOPILOT, next == Pedal::BRAKE);
}

void Autopilot::OnDisable() { Apply(Pedal::NONE); }
