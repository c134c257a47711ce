/*
 * Keeps one Box2D body in step with a GameObject's transform and applies mass, constraints, forces
 * and moves to it. Setters store their value and either pass it on at once or mark the body dirty
 * and queue it, and the system's Flush then calls ApplyPending. Motion requested before the body
 * exists is recorded and replayed. Each step runs SyncBeforeStep, ApplyMoves, the world step,
 * SyncAfterStep and CaptureTransform, in that order. A non-null body implies a non-null system,
 * which many methods rely on.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
// Box2D replaces a mass that is not positive with 1 kg, so SetMass(0) is held at this floor
// instead.
constexpr float MIN_MASS = 1e-4f;  // kg
}

// After OnDestroy both body and system are null and nothing is left to do; the calls matter for a
// component destroyed without it.
Rigidbody2D::~Rigidbody2D() {
  Teardown();
  if (system) system->Unregister(this);
}

void Rigidbody2D::Awake() {
  system = PhysicsSystem::Current();
  // Without a system no body is made, and motion calls go on being recorded.
  if (!system) return;
  system->Register(this);
  CreateBody();
  // Colliders already here or below move onto this body; joints waiting for it can be made.
  std::vector<Collider2D*> found;
  gameObject()->GetComponentsInChildren<Collider2D>(found, true);
  for (Collider2D* c : found)
    if (c->system == system && c->active) system->Queue(c);
  system->QueueIdleJoints();
  // Queues the first ApplyPending, which sets the mass, builds freeze joints and replays early
  // motion.
  MarkMassDirty();
}

void Rigidbody2D::OnEnable() {
  active = true;
  if (Engine* engine = Engine::Instance()) engine->Interpolation().Track(gameObject());
  UpdateEnabled();
}

void Rigidbody2D::OnDisable() {
  active = false;
  if (Engine* engine = Engine::Instance()) engine->Interpolation().Untrack(gameObject());
  UpdateEnabled();
}

void Rigidbody2D::OnDestroy() {
  // Set first, because detaching colliders below can mark the mass dirty, and a dying body must
  // not be queued again.
  finalized = true;
  Teardown();
  if (system) system->Unregister(this);
  system = nullptr;
}

// Called as the system shuts down. The pointers are only dropped, since the world frees its bodies
// and joints itself.
void Rigidbody2D::DetachFromSystem() {
  body = nullptr;
  constraintJoint = nullptr;
  system = nullptr;
}

int Rigidbody2D::InternalType() const {
  switch (type) {
    case RigidbodyType2D::DYNAMIC:
      // A dynamic body with everything frozen is simply static to Box2D, so it needs no freeze
      // joint.
      return constraintFlags == RigidbodyConstraints2D::FREEZE_ALL ? b2_staticBody : b2_dynamicBody;
    case RigidbodyType2D::KINEMATIC: return b2_kinematicBody;
    case RigidbodyType2D::STATIC: return b2_staticBody;
  }
  return b2_dynamicBody;
}

void Rigidbody2D::CreateBody() {
  Transform& t = *transform();
  Vector2 p = t.GetPosition();
  float angle = t.GetRotation() * Mathf::DEG2RAD;
  b2BodyDef def;
  def.type = static_cast<b2BodyType>(InternalType());
  // A pose that is not finite would spread through the simulation, so the body starts at the
  // origin, or at angle 0, instead.
  def.position = IsFinite(p) ? ToB2(p) : b2Vec2(0, 0);
  def.angle = std::isfinite(angle) ? angle : 0.0f;
  def.gravityScale = gravity;
  def.linearDamping = linearDrag;
  def.angularDamping = angularDragValue;
  def.bullet = bullet;
  def.enabled = false;  // OnEnable switches it on
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body = system->World().CreateBody(&def);
  // Records the starting pose, so that the first sync does not take it for a move.
  watch.Capture(&t);
}

void Rigidbody2D::Teardown() {
  if (!body || !system) {
    body = nullptr;
    return;
  }
  // Colliders on this body move to a parent's body or become static before it goes.
  std::vector<Collider2D*> attached;
  // Collected before detaching, which changes the fixture list being walked. A collider with
  // several fixtures is listed once.
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (Collider2D* c = ColliderOf(f); c && std::find(attached.begin(), attached.end(), c) == attached.end())
      attached.push_back(c);
  for (Collider2D* c : attached) c->Detach();
  // Destroyed explicitly, because Box2D calls SayGoodbye only for joints that die with their body,
  // and that would mark this constraint dirty.
  DestroyConstraint();
  b2Body* gone = body;
  // Cleared before DestroyBody, so that code reached from its callbacks finds no body here.
  body = nullptr;
  system->World().DestroyBody(gone);  // other joints on it say goodbye and wait
}

void Rigidbody2D::UpdateEnabled() {
  if (!body || system->World().IsLocked()) return;
  bool want = active && simulatedFlag;
  if (body->IsEnabled() == want) return;
  body->SetEnabled(want);
  if (want) {
    body->SetAwake(true);
    // Makes SyncAfterStep write the pose at least once, even if the body falls asleep in its first
    // step.
    wasAwake = true;
  }
}

void Rigidbody2D::MarkMassDirty() {
  massDirty = true;
  if (system && !finalized) system->Queue(this);
}

void Rigidbody2D::MarkConstraintDirty() {
  constraintDirty = true;
  if (system && !finalized) system->Queue(this);
}

// The order matters: mass moves the centre that freeze joints are anchored to, and replayed
// impulses need the final mass and type.
void Rigidbody2D::ApplyPending() {
  if (!body) return;
  if (massDirty) {
    massDirty = false;
    ApplyMass();
    constraintDirty = true;  // freeze joints sit at the centre of mass
    for (b2JointEdge* je = body->GetJointList(); je; je = je->next) {
      uintptr_t data = je->joint->GetUserData().pointer;
      // Skips this body's own freeze joint, which is rebuilt below. The other joints are told,
      // since their springs depend on the mass.
      if (data && !(data & CONSTRAINT_JOINT_TAG)) {
        auto* j = reinterpret_cast<Joint2D*>(data);
        j->massChanged = true;
        j->Queue();
      }
    }
  }
  if (constraintDirty) {
    constraintDirty = false;
    RebuildConstraint();
  }
  ApplyEarlyMotion();
}

void Rigidbody2D::ApplyEarlyMotion() {
  if (earlyMotion.empty()) return;
  std::vector<EarlyMotion> due;
  // The body exists by now, so the setters below act on it instead of recording again. Replay
  // follows the order of the original calls, so an impulse added after SetVelocity still adds to
  // it.
  due.swap(earlyMotion);
  earlyVelocity.reset();
  earlyAngularVelocity = 0.0f;
  for (const EarlyMotion& m : due) {
    switch (m.kind) {
      case EarlyMotion::Kind::VELOCITY: SetVelocity(m.value); break;
      case EarlyMotion::Kind::ANGULAR_VELOCITY: SetAngularVelocity(m.amount); break;
      case EarlyMotion::Kind::FORCE: AddForce(m.value, m.mode); break;
      case EarlyMotion::Kind::FORCE_AT: AddForceAtPosition(m.value, m.point, m.mode); break;
      case EarlyMotion::Kind::TORQUE: AddTorque(m.amount, m.mode); break;
    }
  }
}

// Applies scale only, because a Box2D body has position and rotation but no scale. With scale (2,
// 1), local (1, 1) becomes (2, 1).
Vector2 Rigidbody2D::LocalToBody(Vector2 local) const {
  Vector3 s = transform()->GetLossyScale();
  return {local.x * s.x, local.y * s.y};
}

Vector2 Rigidbody2D::BodyToLocal(Vector2 b) const {
  Vector3 s = transform()->GetLossyScale();
  // An axis scaled to zero cannot be undone, so its value is returned unchanged.
  auto div = [](float v, float d) { return std::fabs(d) > 1e-9f ? v / d : v; };
  return {div(b.x, s.x), div(b.y, s.y)};
}

void Rigidbody2D::ApplyMass() {
  // Static and kinematic bodies have no mass to set, so they stop after the type and rotation flag
  // have been updated.
  auto wanted = static_cast<b2BodyType>(InternalType());
  if (body->GetType() != wanted) body->SetType(wanted);
  bool fixedRotation = type == RigidbodyType2D::DYNAMIC && constraintFlags == RigidbodyConstraints2D::FREEZE_ROTATION;
  // SetFixedRotation and ResetMassData both wipe an override, so the override goes last.
  if (body->IsFixedRotation() != fixedRotation) body->SetFixedRotation(fixedRotation);
  if (body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();

  // Without a fixture of positive density the mass Box2D reports does not come from shapes, so it
  // is ignored and massValue is used.
  bool shapeMass = false;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (f->GetDensity() > 0.0f) shapeMass = true;
  b2MassData md;
  body->GetMassData(&md);  // I about the body origin
  float fromShapes = shapeMass ? md.mass : 0.0f;
  b2Vec2 center = shapeMass ? md.center : b2Vec2(0, 0);
  // Takes the inertia from the body origin to the shapes' own centre, the form that can be scaled
  // and moved to another centre.
  float centroidI = shapeMass ? md.I - md.mass * b2Dot(md.center, md.center) : 0.0f;
  float m = autoMass && fromShapes > 0.0f ? fromShapes : std::max(massValue, MIN_MASS);
  // Keeps the mass distribution while changing the total: shapes of 2 kg with central inertia 1,
  // set to 6 kg, get 3.
  if (fromShapes > 0.0f) centroidI *= m / fromShapes;
  if (centerOverride) center = ToB2(LocalToBody(*centerOverride));
  md.mass = m;
  md.center = center;
  // SetMassData wants the inertia about the body origin. Continuing with 6 kg and inertia 3, a
  // centre at (0.5, 0) gives 3 + 6 * 0.25 = 4.5.
  md.I = centroidI + m * b2Dot(center, center);
  // Box2D asserts that the inertia about the centre stays positive; a shapeless body gets none.
  if (!(centroidI > 0.0f) || !(md.I - md.mass * b2Dot(md.center, md.center) > 0.0f)) md.I = 0.0f;
  body->SetMassData(&md);
  body->SetAwake(true);  // a sleeping body would not notice its new weight
}

void Rigidbody2D::DestroyConstraint() {
  if (constraintJoint && system) system->World().DestroyJoint(constraintJoint);
  constraintJoint = nullptr;
}

void Rigidbody2D::RebuildConstraint() {
  // The old joint always goes first, so the early returns below also serve to remove a freeze that
  // is no longer wanted.
  DestroyConstraint();
  if (!body || body->GetType() != b2_dynamicBody) return;
  bool fx = HasConstraint(constraintFlags, RigidbodyConstraints2D::FREEZE_POSITION_X);
  bool fy = HasConstraint(constraintFlags, RigidbodyConstraints2D::FREEZE_POSITION_Y);
  bool fr = HasConstraint(constraintFlags, RigidbodyConstraints2D::FREEZE_ROTATION);
  if (!fx && !fy) return;  // rotation alone is Box2D's fixed rotation
  // Frozen axes are held by a joint to the static ground body, anchored where the centre of mass
  // is now.
  b2Body* ground = system->GroundBody();
  b2Vec2 c = body->GetWorldCenter();
  b2Vec2 axis = fx ? b2Vec2(0, 1) : b2Vec2(1, 0);  // the free direction
  b2Joint* j = nullptr;
  // X and Y without rotation: a pin at the centre that still lets the body turn.
  if (fx && fy) {
    b2RevoluteJointDef jd;
    jd.Initialize(ground, body, c);
    j = system->World().CreateJoint(&jd);
  } else if (fr) {
    // One axis and rotation frozen: the body slides along the free direction without turning.
    b2PrismaticJointDef jd;
    jd.Initialize(ground, body, c, axis);
    j = system->World().CreateJoint(&jd);
  } else {
    b2WheelJointDef jd;  // no spring, no motor: a line the centre slides on, turning freely
    jd.Initialize(ground, body, c, axis);
    jd.stiffness = 0.0f;
    jd.damping = 0.0f;
    j = system->World().CreateJoint(&jd);
  }
  // The tag lets SayGoodbye and ApplyPending tell this joint from a Joint2D's.
  j->GetUserData().pointer = reinterpret_cast<uintptr_t>(this) | CONSTRAINT_JOINT_TAG;
  constraintJoint = j;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
  if (type == value) return;
  type = value;
  // The type changes at once where possible, so that forces added right after this call meet the
  // new type. In a locked world ApplyMass does it later.
  if (body && !system->World().IsLocked()) {
    auto wanted = static_cast<b2BodyType>(InternalType());
    if (body->GetType() != wanted) body->SetType(wanted);
  }
  MarkMassDirty();
}

float Rigidbody2D::mass() const {
  if (autoMass && body) {
    // Pending shape changes would make the mass out of date. The body is checked again afterwards
    // because the flush runs other objects' code.
    system->Flush();
    if (body && body->GetType() == b2_dynamicBody) return body->GetMass();
  }
  return massValue;
}

void Rigidbody2D::SetMass(float kg) {
  if (!std::isfinite(kg)) return;
  massValue = std::max(kg, MIN_MASS);
  MarkMassDirty();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
  autoMass = value;
  MarkMassDirty();
}

float Rigidbody2D::inertia() const {
  if (!body) return 0.0f;
  system->Flush();
  if (!body) return 0.0f;
  b2Vec2 lc = body->GetLocalCenter();
  // GetInertia is about the body origin; this moves it back to the centre of mass. For 6 kg, 4.5
  // and a centre 0.5 away: 4.5 - 6 * 0.25 = 3.
  return body->GetInertia() - body->GetMass() * b2Dot(lc, lc);
}

Vector2 Rigidbody2D::centerOfMass() const {
  if (centerOverride) return *centerOverride;
  if (!body) return {};
  system->Flush();
  return body ? BodyToLocal(FromB2(body->GetLocalCenter())) : Vector2{};
}

void Rigidbody2D::SetCenterOfMass(Vector2 local) {
  if (!IsFinite(local)) return;
  centerOverride = local;
  MarkMassDirty();
}

void Rigidbody2D::ResetCenterOfMass() {
  centerOverride.reset();
  MarkMassDirty();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!body) return transform()->GetPosition();
  // A world position also depends on transform moves not yet synced, so a plain Flush would not be
  // enough.
  system->SyncTransforms();
  return body ? FromB2(body->GetWorldCenter()) : Vector2(transform()->GetPosition());
}

void Rigidbody2D::SetGravityScale(float value) {
  if (!std::isfinite(value)) return;
  // Kept here as well as in Box2D, because a move may switch the body's gravity off for one step
  // and SyncAfterStep restores it from this field. The drag values work the same way.
  gravity = value;
  if (body) body->SetGravityScale(value);
}

void Rigidbody2D::SetDrag(float perSecond) {
  if (!std::isfinite(perSecond)) return;
  linearDrag = std::max(perSecond, 0.0f);
  if (body) body->SetLinearDamping(linearDrag);
}

void Rigidbody2D::SetAngularDrag(float perSecond) {
  if (!std::isfinite(perSecond)) return;
  angularDragValue = std::max(perSecond, 0.0f);
  if (body) body->SetAngularDamping(angularDragValue);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D value) {
  if (constraintFlags == value) return;
  constraintFlags = value;
  // Goes through the mass update because constraints can change the Box2D type and the fixed
  // rotation flag; ApplyMass is then followed by a constraint rebuild.
  MarkMassDirty();
}

Vector2 Rigidbody2D::velocity() const {
  if (!body) return earlyVelocity.value_or(Vector2{});
  return FromB2(body->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!IsFinite(v)) return;
  if (!body) {
    earlyMotion.push_back({EarlyMotion::Kind::VELOCITY, ForceMode2D::FORCE, v, {}, 0.0f});
    // Lets velocity() return the requested value while there is no body yet.
    earlyVelocity = v;
    return;
  }
  body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  // Degrees per second outside, radians inside: 180 is stored by Box2D as pi.
  return body ? body->GetAngularVelocity() * Mathf::RAD2DEG : earlyAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  if (!body) {
    earlyMotion.push_back({EarlyMotion::Kind::ANGULAR_VELOCITY, ForceMode2D::FORCE, {}, {}, degreesPerSecond});
    earlyAngularVelocity = degreesPerSecond;
    return;
  }
  body->SetAngularVelocity(degreesPerSecond * Mathf::DEG2RAD);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
  return body && IsFinite(worldPoint) ? FromB2(body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vector2{};
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!IsFinite(force)) return;
  if (!body) {
    earlyMotion.push_back({EarlyMotion::Kind::FORCE, mode, force, {}, 0.0f});
    return;
  }
  // A force is gathered and takes effect over the next step, while an impulse changes the velocity
  // immediately. Both wake the body.
  if (mode == ForceMode2D::FORCE)
    body->ApplyForceToCenter(ToB2(force), true);
  else
    body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!IsFinite(force) || !IsFinite(worldPoint)) return;
  if (!body) {
    earlyMotion.push_back({EarlyMotion::Kind::FORCE_AT, mode, force, worldPoint, 0.0f});
    return;
  }
  if (mode == ForceMode2D::FORCE)
    body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  else
    body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!std::isfinite(torque)) return;
  if (!body) {
    earlyMotion.push_back({EarlyMotion::Kind::TORQUE, mode, {}, {}, torque});
    return;
  }
  if (mode == ForceMode2D::FORCE)
    body->ApplyTorque(torque, true);
  else
    body->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
  if (!IsFinite(worldPosition)) return;
  // Only stored; ApplyMoves uses it in the next fixed step, so the last call before the step wins.
  movePosition = worldPosition;
  hasMovePosition = true;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
  if (!std::isfinite(worldDegrees)) return;
  moveRotation = worldDegrees;
  hasMoveRotation = true;
}

Vector2 Rigidbody2D::position() const { return body ? FromB2(body->GetPosition()) : Vector2(transform()->GetPosition()); }

float Rigidbody2D::rotation() const { return body ? body->GetAngle() * Mathf::RAD2DEG : transform()->GetRotation(); }

void Rigidbody2D::SetSimulated(bool value) {
  simulatedFlag = value;
  UpdateEnabled();
}

void Rigidbody2D::SetContinuous(bool value) {
  bullet = value;
  if (body) body->SetBullet(value);
}

bool Rigidbody2D::IsAwake() const { return body && body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body) body->SetAwake(true);
}

void Rigidbody2D::SyncBeforeStep() {
  // A disabled body is not checked, so a transform moved meanwhile is still noticed once it is
  // enabled.
  if (!body || !body->IsEnabled()) return;
  if (watch.Check(transform()) != TransformWatch::Change::NONE) Teleport();
}

void Rigidbody2D::Teleport() {
  Transform& t = *transform();
  Vector2 p = t.GetPosition();
  float angle = t.GetRotation() * Mathf::DEG2RAD;
  if (IsFinite(p) && std::isfinite(angle)) {
    body->SetTransform(ToB2(p), angle);
    body->SetAwake(true);
    if (Engine* engine = Engine::Instance()) engine->Interpolation().Snap(gameObject());
    // The freeze joint is anchored at the old place and would pull the body back, so it is rebuilt
    // here.
    if (constraintJoint) MarkConstraintDirty();
  } else {
    Log::Error("Rigidbody2D on '" + Name() + "': transform is not finite; the body stays where it was");
  }
  // Captured in the failing case too, or the same bad transform would be logged again at every
  // sync.
  watch.Capture(&t);
}

void Rigidbody2D::ApplyMoves(float dt) {
  if (!body || !body->IsEnabled()) {
    // Targets set while the body is disabled are dropped, so they do not fire when it is enabled
    // later.
    hasMovePosition = hasMoveRotation = false;
    return;
  }
  b2BodyType bt = body->GetType();
  // Joints cannot hold a kinematic body, so its frozen axes have their velocity cleared each step.
  if (bt == b2_kinematicBody && constraintFlags != RigidbodyConstraints2D::NONE) {
    b2Vec2 v = body->GetLinearVelocity();
    if (HasConstraint(constraintFlags, RigidbodyConstraints2D::FREEZE_POSITION_X)) v.x = 0;
    if (HasConstraint(constraintFlags, RigidbodyConstraints2D::FREEZE_POSITION_Y)) v.y = 0;
    body->SetLinearVelocity(v);
    if (HasConstraint(constraintFlags, RigidbodyConstraints2D::FREEZE_ROTATION)) body->SetAngularVelocity(0);
  }
  if (!hasMovePosition && !hasMoveRotation) return;
  bool movePos = hasMovePosition, moveRot = hasMoveRotation;
  hasMovePosition = hasMoveRotation = false;

  b2Vec2 p = body->GetPosition();
  float a = body->GetAngle();
  // For the angle below, going from 350 to 10 degrees turns by +20, not -340.
  b2Vec2 targetP = movePos ? ToB2(movePosition) : p;
  // Only the rotation is moved: the body keeps turning at its own rate otherwise.
  // A rotation target turns the shorter way round; an unmoved rotation keeps its own rate.
  float targetA = moveRot ? a + Mathf::DeltaAngle(a * Mathf::RAD2DEG, moveRotation) * Mathf::DEG2RAD
                          : a + body->GetAngularVelocity() * dt;
  b2Vec2 d = targetP - p;
  // Box2D limits how far a body travels in one step, so a longer move would fall short. The limit
  // on squared distance is lowered by 0.9, about 0.95 in length: with the default 2 m, a move of
  // 1.9 m already jumps (3.61 > 3.6).
  bool tooFar = d.LengthSquared() > 0.9f * b2_maxTranslationSquared || std::fabs(targetA - a) > 0.95f * b2_maxRotation;
  if (bt == b2_staticBody || tooFar) {
    body->SetTransform(movePos ? targetP : p, moveRot ? targetA : a);
    body->SetAwake(true);
    // Makes SyncAfterStep write the new pose even for a static or sleeping body, which it would
    // otherwise skip.
    poseDirty = true;
    if (bt == b2_staticBody) return;
    // Arrive and stay for this step: the last move's velocity would carry it past.
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAngularVelocity(0);
    body->SetGravityScale(0.0f);
    moving = bt == b2_dynamicBody;
    return;
  }
  if (movePos) {
    // Box2D's linear velocity is the centre of mass's, so aim the centre.
    b2Vec2 centerTarget = targetP + b2Mul(b2Rot(targetA), body->GetLocalCenter());
    // Picks the velocity that covers the gap in exactly one step: 0.1 m at dt 0.02 is 5 m/s.
    body->SetLinearVelocity((1.0f / dt) * (centerTarget - body->GetWorldCenter()));
  }
  if (moveRot) body->SetAngularVelocity((targetA - a) / dt);
  body->SetAwake(true);
  if (bt == b2_dynamicBody) {
    if (movePos) {
      // Gravity and damping would alter the velocity during the step, and the body would miss its
      // target. SyncAfterStep puts them back.
      body->SetGravityScale(0.0f);
      body->SetLinearDamping(0.0f);
    }
    body->SetAngularDamping(0.0f);
    moving = true;
  } else {
    movingKinematic = true;
  }
}

void Rigidbody2D::SyncAfterStep() {
  if (!body) return;
  if (moving) {
    body->SetGravityScale(gravity);
    body->SetLinearDamping(linearDrag);
    body->SetAngularDamping(angularDragValue);
    moving = false;
  }
  if (movingKinematic) {
    // A kinematic body keeps its velocity forever; a move is one step long.
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAngularVelocity(0);
    movingKinematic = false;
  }
  if (!body->IsEnabled()) return;
  bool awake = body->IsAwake();
  // wasAwake allows one more write in the step the body falls asleep, so its resting pose reaches
  // the transform.
  if (!poseDirty && (body->GetType() == b2_staticBody || (!awake && !wasAwake))) return;
  wasAwake = awake;
  poseDirty = false;

  b2Vec2 p = body->GetPosition();
  float deg = body->GetAngle() * Mathf::RAD2DEG;
  Transform& t = *transform();
  if (Transform* parent = t.parent()) {
    // Uses the parent's pose as already written this step. Only x and y are set, so the local z
    // stays as it was.
    Vector2 local = parent->LocalToWorld().Inverse().Apply({p.x, p.y});
    t.localPosition.x = local.x;
    t.localPosition.y = local.y;
    // A world angle of 90 under a parent at 30 gives a local 60.
    t.localRotation = deg - parent->GetRotation();
  } else {
    t.localPosition.x = p.x;
    t.localPosition.y = p.y;
    t.localRotation = deg;
  }
  // The capture is what keeps the next SyncBeforeStep from taking this write for a move by game
  // code and teleporting the body.
  captureDue = true;
}

void Rigidbody2D::CaptureTransform() {
  watch.Capture(transform());
  captureDue = false;
}
