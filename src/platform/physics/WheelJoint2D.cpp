/*
 * Drives a Box2D wheel joint from motor and suspension settings kept in this component. The
 * setters store their values first and then pass them to the joint if there is one, so settings
 * made earlier reach CreateJoint. Speeds and angles are held in degrees and converted to radians
 * at the Box2D boundary.
 */
#include "platform/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Box2DConvert.h"

namespace {
// Each non-finite field falls back on its own: a NaN speed with torque 50 keeps the old speed and
// takes 50. A negative torque limit becomes 0.
JointMotor2D Sanitize(JointMotor2D m, JointMotor2D fallback) {
  if (!std::isfinite(m.motorSpeed)) m.motorSpeed = fallback.motorSpeed;
  if (!std::isfinite(m.maxMotorTorque)) m.maxMotorTorque = fallback.maxMotorTorque;
  m.maxMotorTorque = std::max(m.maxMotorTorque, 0.0f);
  return m;
}
}  // namespace

void WheelJoint2D::SetUseMotor(bool value) {
  motorOn = value;
  if (joint) static_cast<b2WheelJoint*>(joint)->EnableMotor(value);
}

void WheelJoint2D::SetMotor(JointMotor2D value) {
  motorValue = Sanitize(value, motorValue);
  if (!joint) return;
  auto* wj = static_cast<b2WheelJoint*>(joint);
  wj->SetMotorSpeed(motorValue.motorSpeed * Mathf::DEG2RAD);
  wj->SetMaxMotorTorque(motorValue.maxMotorTorque);
}

void WheelJoint2D::SetSuspension(JointSuspension2D value) {
  // Unlike the motor, one non-finite field rejects the whole setting.
  if (!std::isfinite(value.dampingRatio) || !std::isfinite(value.frequency) || !std::isfinite(value.angle)) return;
  value.dampingRatio = std::max(value.dampingRatio, 0.0f);
  value.frequency = std::max(value.frequency, 0.0f);
  bool axisChanged = value.angle != suspensionValue.angle;
  // Stored before either branch, since CreateJoint and ApplySpring read the spring from here.
  suspensionValue = value;
  if (axisChanged)
    Recreate();
  else
    ApplySpring();
}

void WheelJoint2D::ApplySpring() {
  if (!joint) return;
  auto* wj = static_cast<b2WheelJoint*>(joint);
  float stiffness = 0, damping = 0;
  // Stiffness and damping depend on the masses of both bodies as well as the frequency, so they
  // are worked out again whenever a mass changes.
  b2LinearStiffness(stiffness, damping, suspensionValue.frequency, suspensionValue.dampingRatio, wj->GetBodyA(),
                    wj->GetBodyB());
  wj->SetStiffness(stiffness);
  wj->SetDamping(damping);
  // Box2D's spring setters do not wake the bodies.
  wj->GetBodyA()->SetAwake(true);
  wj->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::OnMassChanged() { ApplySpring(); }

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body* own, b2Body* other, Vector2 ownAnchor, Vector2 otherAnchor) {
  b2WheelJointDef jd;
  jd.bodyA = own;  // chassis: Box2D's motor turns B against A, counter-clockwise positive
  jd.bodyB = other;
  jd.localAnchorA = ToB2(ownAnchor);
  jd.localAnchorB = ToB2(otherAnchor);
  float angle = suspensionValue.angle * Mathf::DEG2RAD;
  // A unit vector in the chassis frame: 90 degrees gives about (0, 1), 0 gives (1, 0).
  jd.localAxisA.Set(std::cos(angle), std::sin(angle));
  jd.enableMotor = motorOn;
  jd.motorSpeed = motorValue.motorSpeed * Mathf::DEG2RAD;
  jd.maxMotorTorque = motorValue.maxMotorTorque;
  b2LinearStiffness(jd.stiffness, jd.damping, suspensionValue.frequency, suspensionValue.dampingRatio, own, other);
  jd.collideConnected = enableCollision();
  return world.CreateJoint(&jd);
}

float WheelJoint2D::jointSpeed() const {
  return joint ? static_cast<const b2WheelJoint*>(joint)->GetJointAngularSpeed() * Mathf::RAD2DEG : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
  return joint ? static_cast<const b2WheelJoint*>(joint)->GetJointTranslation() : 0.0f;
}

float WheelJoint2D::jointLinearSpeed() const {
  return joint ? static_cast<const b2WheelJoint*>(joint)->GetJointLinearSpeed() : 0.0f;
}

float WheelJoint2D::GetMotorTorque(float stepSeconds) const {
  // Box2D wants the inverse step, so 0.02 s is passed as 50. A zero or negative step returns 0
  // instead of dividing.
  return joint && stepSeconds > 0 ? static_cast<const b2WheelJoint*>(joint)->GetMotorTorque(1.0f / stepSeconds) : 0.0f;
}
