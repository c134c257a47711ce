/*
 * Implements the hinge as a Box2D revolute joint, with degrees outside and radians inside. Limits
 * and motor settings are kept in the component and, when a joint exists, also written straight to
 * it. CreateJoint copies them all into a new joint, so they can be set before one exists and they
 * survive a rebuild.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Box2DConvert.h"

void HingeJoint2D::SetUseLimits(bool value) {
  limitsOn = value;
  if (joint) static_cast<b2RevoluteJoint*>(joint)->EnableLimit(value);
}

// A pair with a non-finite value is ignored whole and the old limits stay. The live joint is
// changed in place because a rebuild would take a new zero angle.
void HingeJoint2D::SetLimits(JointAngleLimits2D value) {
  if (!std::isfinite(value.min) || !std::isfinite(value.max)) return;
  if (value.min > value.max) std::swap(value.min, value.max);  // Box2D asserts lower <= upper
  limitsValue = value;
  if (joint) static_cast<b2RevoluteJoint*>(joint)->SetLimits(value.min * Mathf::DEG2RAD, value.max * Mathf::DEG2RAD);
}

void HingeJoint2D::SetUseMotor(bool value) {
  motorOn = value;
  if (joint) static_cast<b2RevoluteJoint*>(joint)->EnableMotor(value);
}

void HingeJoint2D::SetMotor(JointMotor2D value) {
  if (!std::isfinite(value.motorSpeed) || !std::isfinite(value.maxMotorTorque)) return;
  // A negative torque becomes zero, which leaves the motor without any push.
  value.maxMotorTorque = std::max(value.maxMotorTorque, 0.0f);
  motorValue = value;
  if (!joint) return;
  auto* rj = static_cast<b2RevoluteJoint*>(joint);
  rj->SetMotorSpeed(value.motorSpeed * Mathf::DEG2RAD);
  rj->SetMaxMotorTorque(value.maxMotorTorque);
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* own, b2Body* other, Vector2 ownAnchor, Vector2 otherAnchor) {
  b2RevoluteJointDef jd;
  // Box2D's angle is B's relative to A; ours is this body's relative to the connected one.
  jd.bodyA = other;
  jd.bodyB = own;
  jd.localAnchorA = ToB2(otherAnchor);
  jd.localAnchorB = ToB2(ownAnchor);
  // Makes the joint read zero at creation. With this body at 30 degrees and the other at 10 the
  // reference is 20; turning this body to 50 then reads 30, and the limits count from the same
  // zero.
  jd.referenceAngle = own->GetAngle() - other->GetAngle();
  jd.enableLimit = limitsOn;
  jd.lowerAngle = limitsValue.min * Mathf::DEG2RAD;
  jd.upperAngle = limitsValue.max * Mathf::DEG2RAD;
  jd.enableMotor = motorOn;
  jd.motorSpeed = motorValue.motorSpeed * Mathf::DEG2RAD;
  jd.maxMotorTorque = motorValue.maxMotorTorque;
  jd.collideConnected = enableCollision();
  return world.CreateJoint(&jd);
}

// Reads zero while no joint exists, the same as a joint that has not turned.
float HingeJoint2D::jointAngle() const {
  return joint ? static_cast<const b2RevoluteJoint*>(joint)->GetJointAngle() * Mathf::RAD2DEG : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  return joint ? static_cast<const b2RevoluteJoint*>(joint)->GetJointSpeed() * Mathf::RAD2DEG : 0.0f;
}
