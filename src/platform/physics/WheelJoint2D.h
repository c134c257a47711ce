#pragma once
#include "platform/physics/Joint2D.h"

// The suspension spring of a wheel joint.
struct JointSuspension2D {
  float dampingRatio = 0.7f;  // 0 (none) .. 1 (critical)
  float frequency = 2.0f;     // Hz; 0 leaves the wheel free along the axis
  float angle = 90.0f;        // degrees, axis of travel in this body's frame (90 = its up)
};

// A wheel on a suspension axis: this object's body is the chassis, connectedBody the wheel.
// The motor turns the wheel relative to the chassis, counter-clockwise positive, so a negative
// motor speed drives a car to the right. The spring keeps its frequency when masses change.
class WheelJoint2D : public Joint2D {
 public:
  // Off by default; SetMotor changes speed and torque without switching it on.
  bool useMotor() const { return motorOn; }
  void SetUseMotor(bool value);
  JointMotor2D motor() const { return motorValue; }
  void SetMotor(JointMotor2D value);
  // Changing the angle re-makes the joint; damping and frequency apply at once.
  JointSuspension2D suspension() const { return suspensionValue; }
  void SetSuspension(JointSuspension2D value);

  float jointSpeed() const;        // wheel's angular speed relative to the chassis, degrees per second
  float jointTranslation() const;  // metres along the axis from the rest point
  float jointLinearSpeed() const;  // m/s along the axis
  float GetMotorTorque(float stepSeconds) const;  // N*m the motor applied in the last step

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* other, Vector2 ownAnchor, Vector2 otherAnchor) override;
  void OnMassChanged() override;

 private:
  void ApplySpring();
  bool motorOn = false;
  JointMotor2D motorValue;
  JointSuspension2D suspensionValue;
};
