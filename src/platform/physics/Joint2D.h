#pragma once
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class b2Body;
class b2Joint;
class b2World;
class PhysicsSystem;
class Rigidbody2D;

// A joint motor: the speed it drives toward and the torque it may use to get there.
struct JointMotor2D {
  float motorSpeed = 0.0f;          // degrees per second
  float maxMotorTorque = 10000.0f;  // N*m
};

// Base of the joints. A joint sits on an object with a Rigidbody2D and links that body to
// connectedBody, or to the world when none is set. Anchors are in local metres of their own
// object (the world's are world coordinates). The Box2D joint is made before the next physics
// step after any change of bodies or anchors; disabling the component removes it, enabling
// makes it again from the bodies' poses at that moment.
class Joint2D : public Behaviour {
 public:
  ~Joint2D() override;

  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const { return connected.Get(); }
  // Null links to the world. A joint whose connected body is destroyed stays broken (does nothing)
  // until another is set.
  void SetConnectedBody(Rigidbody2D* body);

  Vector2 anchor() const { return anchorValue; }  // metres, local to this object
  void SetAnchor(Vector2 local);
  // Metres, local to the connected body's object (world when linked to the world).
  Vector2 connectedAnchor() const { return connectedAnchorValue; }
  // Also switches autoConfigureConnectedAnchor off.
  void SetConnectedAnchor(Vector2 local);
  // When on (the default), the connected anchor is placed where the anchor is when the joint is
  // made, and connectedAnchor() reads that value afterwards.
  bool autoConfigureConnectedAnchor() const { return autoConfigure; }
  void SetAutoConfigureConnectedAnchor(bool value);
  // Whether the two linked bodies collide with each other.
  bool enableCollision() const { return collideConnected; }
  void SetEnableCollision(bool value);

  bool IsJointCreated() const { return joint != nullptr; }
  Vector2 reactionForce(float stepSeconds) const;  // N, on the connected body
  float reactionTorque(float stepSeconds) const;   // N*m

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Joint2D() = default;
  // Makes the Box2D joint between own (this object's body) and other (connected or ground).
  // Anchors are already in the bodies' local frames.
  virtual b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* other, Vector2 ownAnchor, Vector2 otherAnchor) = 0;
  // The masses of a linked body changed.
  virtual void OnMassChanged() {}
  // The joint is rebuilt before the next step or query.
  void Recreate();
  // Box2D joint or null; read by subclasses for run-time setters.
  b2Joint* joint = nullptr;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;
  void ApplyPending();
  void DestroyJoint();
  void Queue();
  void DetachFromSystem();

  Handle<Rigidbody2D> connected;
  bool connectedSet = false;
  Vector2 anchorValue;
  Vector2 connectedAnchorValue;
  bool autoConfigure = true;
  bool collideConnected = false;

  PhysicsSystem* system = nullptr;
  bool active = false;
  bool queued = false;
  bool finalized = false;
  bool massChanged = false;
  bool logged = false;
};
