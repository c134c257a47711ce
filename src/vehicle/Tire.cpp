#include "vehicle/Tire.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "core/RaceReports.h"
#include "vehicle/Car.h"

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
