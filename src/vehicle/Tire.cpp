#include "vehicle/Tire.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "core/RaceReports.h"
#include "vehicle/Car.h"

namespace {

// How far a bot's wheel may ride up into the body and hang below its rest point, in radii: about
// what the springs give a driven car over bumps and jumps.
constexpr float BOT_COMPRESSION = 0.45f;
constexpr float BOT_DROOP = 0.25f;
constexpr float STEEPEST_GROUND_COS = 0.5f;  // steeper ground is fitted as if 60 degrees
constexpr uint32_t GROUND_LAYERS = Physics2D::ALL_LAYERS & ~((1u << Car::LAYER_CAR) | (1u << Car::LAYER_DRIVER));

Vector2 Turn(Vector2 v, float degrees) {
  const float r = degrees * Mathf::DEG2RAD;
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

void Tire::Awake() {
  if (wheelCollider == nullptr) wheelCollider = GetComponent<CircleCollider2D>();
  if (wheelBody == nullptr) wheelBody = GetComponent<Rigidbody2D>();
  if (wheelJoint == nullptr) FindJoint();
  if (wheelJoint != nullptr) motorTemp = wheelJoint->motor();
  if (RaceReports::current == nullptr) return;  // the garage: no smoke
  for (ParticleSystem* fx : {fxSmokeTireForward, fxSmokeTireBackward}) {
    if (fx == nullptr) continue;
    fx->emissionEnabled = false;
    fx->Play();
  }
  emSmokeTireForward = emSmokeTireBackward = false;
}

void Tire::FindJoint() {
  if (car == nullptr || car->carRigidBody == nullptr) return;
  std::vector<WheelJoint2D*> joints = car->carRigidBody->gameObject()->GetComponents<WheelJoint2D>();
  for (WheelJoint2D* joint : joints) {
    if (wheelBody != nullptr && joint->connectedBody() == wheelBody) {
      wheelJoint = joint;
      return;
    }
  }
  if (!joints.empty()) wheelJoint = joints.front();
}

float Tire::Coast(float dt) const {
  return Time::SmoothingPerTunedFrame((1.0f / Time::TUNED_FRAMES_PER_SECOND) * car->decelerationSpeed, dt);
}

void Tire::Update() {
  if (RaceReports::current == nullptr || car == nullptr || wheelJoint == nullptr) return;
  const float dt = Time::deltaTime;
  float speed = wheelJoint->motor().motorSpeed;
  if (hasMotor) {
    // Held on the line through the countdown the motors rest: a wheel driven against the hold
    // rears the body up around it, and a player holding the gas there flipped before the start.
    const bool heldAtStart = RaceReports::current->RaceState() == GameState::READY;
    const float pedal = heldAtStart ? 0.0f : car->horizontalTemp;
    // Tuned per 60 Hz frame (a sixtieth of the gap each frame); the same per second at any rate.
    const float drive = Time::SmoothingPerTunedFrame(1.0f / Time::TUNED_FRAMES_PER_SECOND, dt);
    if (pedal > 0.0f) {
      speed = Mathf::Lerp(speed, -car->currentMotoPower, drive);
    } else if (pedal < 0.0f) {
      speed = Mathf::Lerp(speed, car->currentSpeed < -car->maxSpeed ? 0.0f : car->currentMotoPower, drive);
    } else {
      speed = Mathf::Lerp(speed, 0.0f, Coast(dt));
    }
  }
  if (isDecelerationSpeed) speed = Mathf::Lerp(speed, 0.0f, Coast(dt));
  if (hasMotor || isDecelerationSpeed) wheelJoint->SetMotor({speed, motorTemp.maxMotorTorque});
  SmokeTire();
}

void Tire::SmokeTire() {
  if (car == nullptr) return;
  const bool slipping = inGround && std::fabs(car->currentSpeed) < car->SmokeTargetSpeed();
  bool forward = false;
  bool backward = false;
  if (car->horizontalTemp > 0.0f) {
    backward = slipping;
  } else if (car->horizontalTemp < 0.0f) {
    forward = slipping;
  }
  SetEmission(fxSmokeTireForward, emSmokeTireForward, forward);
  SetEmission(fxSmokeTireBackward, emSmokeTireBackward, backward);
}

void Tire::SetEmission(ParticleSystem* fx, bool& flag, bool on) {
  if (fx == nullptr) return;
  flag = on;
  fx->emissionEnabled = on;
}

void Tire::InitFriction(float value) {
  friction = value;
  WriteFriction();
}

void Tire::TireInIce(bool value) {
  inIce = value;
  WriteFriction();
}

void Tire::WriteFriction() {
  if (wheelCollider == nullptr) return;
  if (!wheelCollider->sharedMaterial()) wheelCollider->SetSharedMaterial(PhysicsMaterial2D::Create(friction));
  PhysicsMaterial2D& material = *wheelCollider->sharedMaterial();
  if (!gripCombineKnown) {
    gripCombine = material.frictionCombine();
    gripCombineKnown = true;
  }
  material.SetFriction(inIce ? friction / ICE_FRICTION_DIVISOR : friction);
  material.SetFrictionCombine(inIce ? PhysicsMaterialCombine2D::MINIMUM : gripCombine);
}

void Tire::SetBotTire(int dSortingLayer) {
  hasMotor = false;
  if (wheelJoint != nullptr) wheelJoint->SetUseMotor(false);
  if (spriteRenderer != nullptr) {
    spriteRenderer->color = {0.7f, 0.7f, 0.7f, 1.0f};
    spriteRenderer->sortingOrder -= dSortingLayer;
  }
}

void Tire::SetInFront() {
  if (spriteRenderer == nullptr) return;
  spriteRenderer->sortingLayer = Renderer::LAYER_FOREGROUND;
  spriteRenderer->sortingOrder += 1000;
}

float Tire::Radius() const { return wheelCollider != nullptr ? wheelCollider->radius() : 0.5f; }

Vector2 Tire::CentreOnBody(Vector2 bodyPosition, float bodyDegrees, float travel) const {
  const Vector2 anchor = wheelJoint != nullptr ? wheelJoint->anchor() : Vector2{};
  const float axisDegrees = wheelJoint != nullptr ? wheelJoint->suspension().angle : 90.0f;
  return bodyPosition + Turn(anchor, bodyDegrees) + Turn({1.0f, 0.0f}, bodyDegrees + axisDegrees) * travel;
}

Tire::GroundFit Tire::FitToGround(Vector2 bodyPosition, float bodyDegrees) const {
  const float radius = Radius();
  const float up = BOT_COMPRESSION * radius;
  const float down = BOT_DROOP * radius;
  const float axisDegrees = wheelJoint != nullptr ? wheelJoint->suspension().angle : 90.0f;
  const Vector2 axis = Turn({1.0f, 0.0f}, bodyDegrees + axisDegrees);
  // From the wheel centre at full compression down the axis, far enough for a slope's contact.
  const Vector2 top = CentreOnBody(bodyPosition, bodyDegrees, up);
  const float reach = up + down + radius / STEEPEST_GROUND_COS;
  GroundFit fit;
  fit.travel = -down;
  const RaycastHit2D hit = Physics2D::Raycast(top, -axis, reach, GROUND_LAYERS);
  if (!hit) return fit;
  // On a slope the circle touches before its lowest point: the centre sits radius / cos above.
  const float cosine = std::max(Vector2::Dot(hit.normal, axis), STEEPEST_GROUND_COS);
  const float travel = up - (hit.distance - radius / cosine);
  if (travel < -down) return fit;
  fit.travel = std::min(travel, up);
  fit.grounded = true;
  fit.ice = hit.collider->gameObject()->CompareTag("Ice");
  return fit;
}

void Tire::TakeGroundState(const GroundFit& fit) {
  inGround = fit.grounded;
  if (fit.ice != inIce) TireInIce(fit.ice);
}
