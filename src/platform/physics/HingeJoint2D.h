#pragma once
#include "platform/physics/Joint2D.h"

// Angle range of a hinge relative to the angle it had when the joint was made.
struct JointAngleLimits2D {
  float min = 0.0f;    // degrees
  float max = 359.0f;  // degrees
};

// A pin: this object's body turns about the anchor relative to the connected body (or the world).
// The joint angle is this body's rotation relative to the connected one, counter-clockwise
// positive, zero when the joint was made.
class HingeJoint2D : public Joint2D {
 public:
  bool useLimits() const { return limitsOn; }
  void SetUseLimits(bool value);
  JointAngleLimits2D limits() const { return limitsValue; }
  void SetLimits(JointAngleLimits2D value);  // min and max are swapped when out of order
  bool useMotor() const { return motorOn; }
  void SetUseMotor(bool value);
  JointMotor2D motor() const { return motorValue; }
  void SetMotor(JointMotor2D value);

  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* other, Vector2 ownAnchor, Vector2 otherAnchor) override;

 private:
  bool limitsOn = false;
  JointAngleLimits2D limitsValue;
  bool motorOn = false;
  JointMotor2D motorValue;
};
