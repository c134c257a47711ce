/*
 * Manages the life of the Box2D joint behind a joint component. A change of bodies, anchors or
 * collision destroys the current joint and queues the component with the physics system;
 * ApplyPending later builds a new one through the subclass's CreateJoint. The system pointer, set
 * in Awake, gates all of this: without it nothing is queued, built or destroyed in the world.
 */
#include "platform/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

// The joint goes first, while the system can still be reached. After OnDestroy both steps find
// nothing left to do.
Joint2D::~Joint2D() {
  DestroyJoint();
  if (system) system->Unregister(this);
}

void Joint2D::Awake() {
  system = PhysicsSystem::Current();
  if (system) system->Register(this);
}

void Joint2D::OnEnable() {
  active = true;
  Queue();
}

void Joint2D::OnDisable() {
  active = false;
  DestroyJoint();
}

void Joint2D::OnDestroy() {
  finalized = true;
  DestroyJoint();
  if (system) system->Unregister(this);
  system = nullptr;
}

// Forgets the joint without calling into the world, so a later DestroyJoint or destructor does not
// touch it.
void Joint2D::DetachFromSystem() {
  joint = nullptr;
  system = nullptr;
}

// Changes made while disabled are only stored. OnEnable sets active before calling this, otherwise
// the request would be dropped.
void Joint2D::Queue() {
  if (system && active && !finalized) system->Queue(this);
}

void Joint2D::Recreate() {
  DestroyJoint();
  Queue();
}

void Joint2D::DestroyJoint() {
  if (joint && system) system->World().DestroyJoint(joint);
  joint = nullptr;
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connected = body;
  // Tells a deliberate null, meaning the world, from a handle that went empty because its body was
  // destroyed.
  connectedSet = body != nullptr;
  logged = false;
  Recreate();
}

void Joint2D::SetAnchor(Vector2 local) {
  if (!IsFinite(local)) return;
  anchorValue = local;
  Recreate();
}

void Joint2D::SetConnectedAnchor(Vector2 local) {
  if (!IsFinite(local)) return;
  connectedAnchorValue = local;
  // Left on, the next ApplyPending would overwrite the value just given.
  autoConfigure = false;
  Recreate();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool value) {
  autoConfigure = value;
  Recreate();
}

void Joint2D::SetEnableCollision(bool value) {
  collideConnected = value;
  Recreate();
}

// Box2D wants the inverse step: 0.02 s becomes 50. A zero or negative step gives zero instead of a
// division.
Vector2 Joint2D::reactionForce(float stepSeconds) const {
  return joint && stepSeconds > 0 ? FromB2(joint->GetReactionForce(1.0f / stepSeconds)) : Vector2{};
}

float Joint2D::reactionTorque(float stepSeconds) const {
  return joint && stepSeconds > 0 ? joint->GetReactionTorque(1.0f / stepSeconds) : 0.0f;
}

// An existing joint is only told about a mass change. Otherwise this tries to build one, and
// returns without a message when a body is not there yet. Real errors are logged once, until
// SetConnectedBody clears the flag.
void Joint2D::ApplyPending() {
  if (!active || finalized || !system) return;
  if (joint) {
    if (massChanged) OnMassChanged();
    massChanged = false;
    return;
  }
  massChanged = false;
  auto complain = [this](const std::string& why) {
    if (logged) return;
    logged = true;
    Log::Error("Joint on '" + Name() + "': " + why + "; it holds nothing");
  };
  Rigidbody2D* own = attachedRigidbody();
  if (!own) return complain("no Rigidbody2D on its object");
  if (!own->body) return;  // the body's Awake queues us again
  Rigidbody2D* other = nullptr;
  b2Body* otherBody = nullptr;
  if (connectedSet) {
    other = connected.Get();
    if (!other) return complain("its connected body was destroyed");
    if (!other->body) return;
    otherBody = other->body;
  } else {
    otherBody = system->GroundBody();
  }
  // Box2D asserts that a joint's two bodies differ.
  if (otherBody == own->body) return complain("it is connected to its own body");

  Vector2 a = own->LocalToBody(anchorValue);
  Vector2 b;
  // Places the other anchor at the same world point as ours. If that is (3,2) and the connected
  // body sits unrotated at (1,2), b is (2,0). The result is stored in the connected object's local
  // units for connectedAnchor().
  if (autoConfigure) {
    b2Vec2 world = own->body->GetWorldPoint(ToB2(a));
    b = FromB2(otherBody->GetLocalPoint(world));
    connectedAnchorValue = other ? other->BodyToLocal(b) : b;
  } else {
    b = other ? other->LocalToBody(connectedAnchorValue) : connectedAnchorValue;
  }
  joint = CreateJoint(system->World(), own->body, otherBody, a, b);
  if (joint) joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}
