#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsMaterial2D.h"

class Car;
class CircleCollider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class WheelJoint2D;

// One wheel: drives its wheel joint's motor toward the speed the pedal asks for, switches its
// friction on ice and shows tyre smoke.
class Tire : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "Tire";
  static constexpr float ICE_FRICTION_DIVISOR = 20.0f;

  Car* car = nullptr;
  bool hasMotor = false;  // driven wheel (cleared for bots)
  WheelJoint2D* wheelJoint = nullptr;
  ParticleSystem* fxSmokeTireForward = nullptr;   // while braking
  ParticleSystem* fxSmokeTireBackward = nullptr;  // while accelerating
  SpriteRenderer* spriteRenderer = nullptr;       // the wheel's picture
  bool isBackTire = false;
  bool isFrontTire = false;
  bool emSmokeTireForward = false;   // emission switch of fxSmokeTireForward
  bool emSmokeTireBackward = false;  // emission switch of fxSmokeTireBackward
  JointMotor2D motorTemp;            // motor speed and maximum torque from the template's joint
  bool inGround = false;             // touching land, water or ice
  bool inIce = false;
  Rigidbody2D* wheelBody = nullptr;
  bool isDecelerationSpeed = false;  // runs down for good (after the finish)
  float friction = 1.0f;             // friction coefficient off ice
  CircleCollider2D* wheelCollider = nullptr;

  void InitFriction(float value);
  void SetBotTire(int dSortingLayer);
  void SetInFront();
  void TireInGround(bool value) { inGround = value; }
  void TireInIce(bool value);
  void SetSpeed(float /*speed*/) {}
  void SetDecelerationSpeed() { isDecelerationSpeed = true; }
  void SmokeTire();

  // A bot's wheel is not simulated: it sits on the ground under the recorded body, found by a
  // ray down its suspension axis. travel is metres along the axis from the rest point (up is
  // positive), within what the spring would allow.
  struct GroundFit {
    float travel = 0.0f;
    bool grounded = false;
    bool ice = false;
  };
  GroundFit FitToGround(Vector2 bodyPosition, float bodyDegrees) const;
  // Wheel centre for a body pose and a travel, world metres.
  Vector2 CentreOnBody(Vector2 bodyPosition, float bodyDegrees, float travel) const;
  // Takes the ground state of a fit, as the ground sensor would have reported it.
  void TakeGroundState(const GroundFit& fit);
  float Radius() const;

  void Awake() override;
  void Update() override;

 private:
  float Coast(float dt) const;  // share of the motor speed lost this frame with the pedals off
  void FindJoint();
  void SetEmission(ParticleSystem* fx, bool& flag, bool on);
  void WriteFriction();
  // How the tyre's friction mixes with the ground's off ice; on ice the lower one counts, so
  // ice is slippery whatever the tyre.
  PhysicsMaterialCombine2D gripCombine = PhysicsMaterialCombine2D::MAXIMUM;
  bool gripCombineKnown = false;
};
