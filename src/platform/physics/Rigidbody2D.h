#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/physics/TransformWatch.h"

class b2Body;
class b2Joint;
class PhysicsSystem;

enum class RigidbodyType2D { DYNAMIC, KINEMATIC, STATIC };

// Axes a body may not move along. Combine with |.
enum class RigidbodyConstraints2D : uint8_t {
  NONE = 0,
  FREEZE_POSITION_X = 1,
  FREEZE_POSITION_Y = 2,
  FREEZE_POSITION = 3,
  FREEZE_ROTATION = 4,
  FREEZE_ALL = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

enum class ForceMode2D { FORCE, IMPULSE };

// A Box2D body for its object. After every physics step the body's pose is written to the
// object's transform (world position, rotation in degrees); a transform moved by game code since
// the last step teleports the body there. The body is disabled while the component is disabled,
// its object is inactive, or simulated is off. Colliders on this object and on children without
// a body of their own give it shape; "local" below is the object's local space in metres.
class Rigidbody2D : public Behaviour {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type; }
  void SetBodyType(RigidbodyType2D value);

  // Total mass in kg. With useAutoMass the colliders' densities decide it instead.
  float mass() const;
  void SetMass(float kg);
  bool useAutoMass() const { return autoMass; }
  void SetUseAutoMass(bool value);
  // Rotational inertia about the centre of mass, kg*m^2.
  float inertia() const;

  // Centre of mass in local metres. Set overrides what the colliders give and survives any
  // collider change; ResetCenterOfMass returns to the colliders' centroid.
  Vector2 centerOfMass() const;
  void SetCenterOfMass(Vector2 local);
  void ResetCenterOfMass();
  Vector2 worldCenterOfMass() const;  // metres, world

  float gravityScale() const { return gravity; }  // multiple of the world's gravity
  void SetGravityScale(float value);
  float drag() const { return linearDrag; }  // linear damping, 1/s
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDragValue; }  // angular damping, 1/s
  void SetAngularDrag(float perSecond);

  // Freezing x, y or position is done with joints to a static ground body at the centre of mass;
  // freezing everything makes a dynamic body static until released.
  RigidbodyConstraints2D constraints() const { return constraintFlags; }
  void SetConstraints(RigidbodyConstraints2D value);

  // Velocities, forces and impulses given before the body exists (an object made under an
  // inactive parent has none until it is activated) are kept and applied, in order, once it does.
  Vector2 velocity() const;  // m/s of the centre of mass
  void SetVelocity(Vector2 metresPerSecond);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  Vector2 GetPointVelocity(Vector2 worldPoint) const;  // m/s

  // Force in newtons (impulse in N*s), at the centre of mass or at a world point (metres).
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::FORCE);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::FORCE);
  // Torque in N*m (impulse in N*m*s), counter-clockwise.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::FORCE);

  // The body arrives at this world position (metres) / rotation (degrees) at the end of the next
  // physics step, by velocity (so it still collides on the way); gravity and drag are off for
  // that step. Rotation turns the shorter way round. Only the last call before a step counts. A
  // move beyond Box2D's per-step limit (2 m, 90 degrees) is a teleport.
  void MovePosition(Vector2 worldPosition);
  void MoveRotation(float worldDegrees);

  // Body pose as of the last step: world metres and degrees. A transform moved since reaches the
  // body at the next step (or at Physics2D::SyncTransforms).
  Vector2 position() const;
  float rotation() const;

  bool simulated() const { return simulatedFlag; }
  void SetSimulated(bool value);
  // Continuous collision against other moving bodies (Box2D bullet).
  bool continuous() const { return bullet; }
  void SetContinuous(bool value);
  bool IsAwake() const;
  void WakeUp();

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class PhysicsSystem;
  friend class Collider2D;
  friend class Joint2D;

  void CreateBody();
  void Teardown();
  void UpdateEnabled();
  void MarkMassDirty();
  void MarkConstraintDirty();
  void ApplyPending();
  void ApplyEarlyMotion();
  void ApplyMass();
  void RebuildConstraint();
  void DestroyConstraint();
  int InternalType() const;  // b2BodyType
  void SyncBeforeStep();
  void ApplyMoves(float dt);
  void SyncAfterStep();
  void CaptureTransform();
  void Teleport();
  void DetachFromSystem();
  Vector2 LocalToBody(Vector2 local) const;
  Vector2 BodyToLocal(Vector2 bodyLocal) const;

  RigidbodyType2D type = RigidbodyType2D::DYNAMIC;
  float massValue = 1.0f;
  bool autoMass = false;
  std::optional<Vector2> centerOverride;
  float gravity = 1.0f;
  float linearDrag = 0.0f;
  float angularDragValue = 0.05f;
  RigidbodyConstraints2D constraintFlags = RigidbodyConstraints2D::NONE;
  bool simulatedFlag = true;
  bool bullet = false;

  PhysicsSystem* system = nullptr;
  b2Body* body = nullptr;
  b2Joint* constraintJoint = nullptr;
  TransformWatch watch;
  bool active = false;     // between OnEnable and OnDisable
  bool finalized = false;  // OnDestroy ran
  bool queued = false;
  bool massDirty = false;
  bool constraintDirty = false;
  bool wasAwake = true;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  bool moving = false;  // gravity and damping are lifted for this step
  bool movingKinematic = false;
  bool poseDirty = false;   // moved outside the solver; write the transform after the step
  bool captureDue = false;  // transform written this step; remember it once all are written
  Vector2 movePosition;
  float moveRotation = 0.0f;

  // What was asked of the body before it existed, replayed once its mass is known.
  struct EarlyMotion {
    enum class Kind { VELOCITY, ANGULAR_VELOCITY, FORCE, FORCE_AT, TORQUE } kind;
    ForceMode2D mode = ForceMode2D::FORCE;
    Vector2 value;
    Vector2 point;
    float amount = 0.0f;
  };
  std::vector<EarlyMotion> earlyMotion;
  std::optional<Vector2> earlyVelocity;  // what velocity() reads before the body exists
  float earlyAngularVelocity = 0.0f;
};
