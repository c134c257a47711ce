/*
 * Keeps a collider's Box2D fixtures in step with its component state and its place in the object
 * tree. Changes to the shape only queue the collider with the PhysicsSystem; Rebuild later removes
 * the old fixtures, picks a body and has the subclass add new ones. That body is either borrowed
 * from a Rigidbody2D or a static one owned here, and ownsBody decides who may destroy it.
 * SyncBeforeStep catches changes of layer and transform, for which no setter of this class is
 * called, and queries bring pending work up to date before they read the fixtures.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Assert.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

// The material holds a plain pointer to this collider, so it must be told first. After OnDestroy
// or DetachFromSystem the system is null and the Box2D part is skipped.
Collider2D::~Collider2D() {
  if (material) material->RemoveUser(this);
  if (system && !finalized) {
    Teardown();
    DestroyOwnBody();
  }
  if (system) system->Unregister(this);
}

// Without a current system the collider stays inert: changes are stored but never queued.
void Collider2D::Awake() {
  system = PhysicsSystem::Current();
  if (system) system->Register(this);
}

void Collider2D::SyncStateChanged() {
  if (system) system->ColliderChanged();
}

// The flag must be set first, since ShapeChanged ignores an inactive collider.
void Collider2D::OnEnable() {
  active = true;
  SyncStateChanged();
  ShapeChanged();
}

// Fixtures go before the body, because destroying a Box2D body frees its fixtures and would leave
// dangling pointers in the list. The rigidbody is cleared last, as Teardown still has to mark its
// mass dirty.
void Collider2D::OnDisable() {
  active = false;
  SyncStateChanged();
  Teardown();
  DestroyOwnBody();
  rigidbody = nullptr;
}

void Collider2D::OnDestroy() {
  Teardown();
  DestroyOwnBody();
  rigidbody = nullptr;
  // Set before the system is called, so that nothing from here on can queue this collider again.
  finalized = true;
  if (system) {
    system->SettleCollider(this);
    system->Unregister(this);
  }
  system = nullptr;
}

// Drops every Box2D pointer without destroying what it points to. With the system null, later
// teardown and shape changes make no Box2D calls.
void Collider2D::DetachFromSystem() {
  body = nullptr;
  ownsBody = false;
  rigidbody = nullptr;
  fixtures.clear();
  system = nullptr;
}

// Several changes before the next flush only ask for a rebuild; none touches Box2D at once.
void Collider2D::ShapeChanged() {
  if (system && !finalized && active) system->Queue(this);
}

void Collider2D::SetOffset(Vector2 localOffset) {
  if (!DUNEHOP_VERIFY(IsFinite(localOffset), "Collider2D.SetOffset: offset is not finite")) return;
  offsetValue = localOffset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool value) {
  if (trigger == value) return;
  trigger = value;
  // Both the sensor flag and the density depend on this value, so the fixtures are made anew.
  ShapeChanged();
}

void Collider2D::SetDensity(float kgPerSquareMetre) {
  if (!DUNEHOP_VERIFY(std::isfinite(kgPerSquareMetre), "Collider2D.SetDensity: density is not finite")) return;
  densityValue = std::max(kgPerSquareMetre, 0.0f);
  ShapeChanged();
}

// Updates the existing fixtures in place rather than rebuilding, so touching contacts survive and
// no false exit and enter are reported.
void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> value) {
  if (material == value) return;
  if (material) material->RemoveUser(this);
  material = std::move(value);
  if (material) material->AddUser(this);
  ApplyMaterial();
}

Collider2D::MaterialValues Collider2D::Material() const {
  if (material)
    return {material->friction(), material->bounciness(), material->frictionCombine(), material->bounceCombine()};
  return {PhysicsMaterial2D::DEFAULT_FRICTION, PhysicsMaterial2D::DEFAULT_BOUNCINESS, PhysicsMaterialCombine2D::MEAN,
          PhysicsMaterialCombine2D::MAXIMUM};
}

float Collider2D::friction() const { return Material().friction; }
float Collider2D::bounciness() const { return Material().bounciness; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // A queued rebuild may still change the body, so it is finished first.
  if (system) system->Flush();
  return rigidbody;
}

// Starts at the collider's own object and climbs, so the nearest usable body wins. A Rigidbody2D
// without a Box2D body, already destroyed or in another system is passed over and the climb goes
// on.
Rigidbody2D* Collider2D::FindBody() const {
  for (GameObject* o = gameObject(); o; o = o->parent())
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
      if (rb->body && !rb->finalized && rb->system == system) return rb;
  return nullptr;
}

// Runs from scratch each time: old fixtures off, body chosen, shapes placed, watch set. Teardown
// must come before the body is replaced, because it destroys the fixtures through the old body
// pointer.
void Collider2D::Rebuild() {
  if (!system || finalized || !active || !gameObject()) return;
  Teardown();
  Rigidbody2D* target = FindBody();
  Transform& own = *transform();
  if (target) {
    // Any static body from an earlier rebuild is given up before the pointer is overwritten, or it
    // would stay in the world.
    DestroyOwnBody();
    rigidbody = target;
    body = target->body;
  } else {
    rigidbody = nullptr;
    Vector2 p = own.GetPosition();
    float angle = own.GetRotation() * Mathf::DEG2RAD;
    // A position that is not finite must not reach Box2D, so the body is put at the origin
    // instead.
    b2Vec2 at = IsFinite(p) ? ToB2(p) : b2Vec2(0, 0);
    if (!std::isfinite(angle)) angle = 0.0f;
    if (!ownsBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = at;
      def.angle = angle;
      body = system->World().CreateBody(&def);
      ownsBody = true;
    } else if (body->GetPosition() != at || body->GetAngle() != angle) {
      // Re-parented or rescaled while moved: the shapes below are placed for the pose it has now.
      body->SetTransform(at, angle);
    }
  }

  // Shapes live in the body's frame: the body sits at its object's world position and rotation,
  // without scale, so scale (and a child's placement) goes into the shapes.
  const Transform& frame = rigidbody ? *rigidbody->transform() : own;
  // Local points go to the world and back into the body's frame. With an unrotated body at (10, 0)
  // and a child at (12, 0) scaled by 2, the local point (0.5, 0) is (13, 0) in the world and (3,
  // 0) on the body.
  Affine2D toBody = Affine2D::Trs(frame.GetPosition(), frame.GetRotation(), {1, 1}).Inverse() * own.LocalToWorld();

  b2FixtureDef def;
  def.density = trigger ? 0.0f : densityValue;
  MaterialValues m = Material();
  def.friction = m.friction;
  def.restitution = m.bounciness;
  def.restitutionThreshold = system->velocityThreshold;
  def.isSensor = trigger;
  // ColliderOf reads this pointer back to get from a fixture to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  cachedLayer = std::clamp(gameObject()->layer, 0, 31);
  FixtureBuilder builder(body, def, fixtures);
  BuildShapes(builder, toBody);
  // Logged once per collider, or a shape that stays bad would repeat the error at every rebuild.
  if (builder.AnyRejected() && !shapeLogged) {
    shapeLogged = true;
    Log::Error("Collider on '" + Name() + "': shape is degenerate or not finite; the unusable part does not collide");
  }

  // Kept so that SyncBeforeStep can tell a plain move from a change of scale, which is baked into
  // the shapes.
  builtScale = own.GetLossyScale();
  if (rigidbody && rigidbody->gameObject() == gameObject()) {
    // A collider on the body's own object keeps no watch, so SyncBeforeStep then reacts to layer
    // changes alone.
    watching = false;
  } else {
    watchStop = rigidbody ? rigidbody->transform() : nullptr;
    watch.Capture(&own, watchStop);
    watching = true;
  }
  if (rigidbody) {
    rigidbody->MarkMassDirty();
    body->SetAwake(true);
  }
  SyncStateChanged();
}

// Removes the fixtures but leaves the body. The list is emptied even when body or system is gone,
// since its pointers are of no use then.
void Collider2D::Teardown() {
  if (body && system && !fixtures.empty()) {
    for (b2Fixture* f : fixtures) {
      // Whatever rests on us must wake up and notice we are gone.
      for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next)
        if (ce->contact->GetFixtureA() == f || ce->contact->GetFixtureB() == f) ce->other->SetAwake(true);
      body->DestroyFixture(f);  // touching contacts end here and are counted as exits
    }
    if (rigidbody) rigidbody->MarkMassDirty();
  }
  fixtures.clear();
}

// A body borrowed from a Rigidbody2D is left alone, pointer included; only an owned static body is
// destroyed.
void Collider2D::DestroyOwnBody() {
  if (ownsBody && body && system) system->World().DestroyBody(body);
  if (ownsBody) body = nullptr;
  ownsBody = false;
  SyncStateChanged();
}

// Lets go of the body without destroying it, then queues a rebuild in which FindBody chooses
// again. Teardown needs the body to be still alive.
void Collider2D::Detach() {
  Teardown();
  body = nullptr;
  SyncStateChanged();
  rigidbody = nullptr;
  ShapeChanged();
}

// Only erases the pointer. It keeps Teardown from destroying a fixture that is already gone.
void Collider2D::ForgetFixture(b2Fixture* fixture) {
  fixtures.erase(std::remove(fixtures.begin(), fixtures.end(), fixture), fixtures.end());
}

// Handles the layer first, then the transform, choosing the cheapest update that is enough:
// refilter, move the static body, or queue a full rebuild.
void Collider2D::SyncBeforeStep() {
  if (!active || !body) return;
  SyncStateChanged();  // the layer, the watch's stamps or the capture may change below
  if (int layer = std::clamp(gameObject()->layer, 0, 31); layer != cachedLayer) {
    cachedLayer = layer;
    Refilter();
  }
  if (!watching) return;
  TransformWatch::Change change = watch.Check(transform(), watchStop);
  if (change == TransformWatch::Change::NONE) return;
  ++system->colliderResyncs;
  Transform& own = *transform();
  // The shapes are relative to the static body, so a pure move needs only a new body pose and the
  // fixtures and contacts can stay. A changed scale would need new shapes.
  if (ownsBody && change == TransformWatch::Change::MOVED && own.GetLossyScale() == builtScale) {
    Vector2 p = own.GetPosition();
    float angle = own.GetRotation() * Mathf::DEG2RAD;
    // Box2D skips contacts between static and sleeping bodies: wake what rests on us.
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
    if (IsFinite(p) && std::isfinite(angle)) body->SetTransform(ToB2(p), angle);
    // Takes the new pose as the baseline for the next check.
    watch.Capture(&own, watchStop);
    return;
  }
  ShapeChanged();  // moved within its body, re-parented or rescaled: shapes and body are found again
}

void Collider2D::ApplyMaterial() {
  MaterialValues m = Material();
  for (b2Fixture* f : fixtures) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  if (!body || fixtures.empty()) return;
  // Box2D mixed existing contacts when they began; mix them again with the new values.
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    // The body may also carry other colliders' fixtures, whose contacts must keep their values.
    if (ColliderOf(c->GetFixtureA()) != this && ColliderOf(c->GetFixtureB()) != this) continue;
    PhysicsSystem::CombineMaterials(c);
    // A sleeping body is not solved, so it would not feel the new friction until something else
    // woke it.
    body->SetAwake(true);
    ce->other->SetAwake(true);
  }
}

void Collider2D::Refilter() {
  for (b2Fixture* f : fixtures) f->Refilter();
}

// Grows a box over all shapes in world space. A circle of radius 0.5 at (2, 1) gives corners (1.5,
// 0.5) and (2.5, 1.5), hence centre (2, 1) and size (1, 1).
Bounds2D Collider2D::bounds() const {
  if (system) system->SyncTransforms();
  if (!body || fixtures.empty()) return {transform()->GetPosition(), {0, 0}};
  const b2Transform& xf = body->GetTransform();
  b2Vec2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
  auto add = [&](b2Vec2 p, float r) {
    lo = b2Min(lo, p - b2Vec2(r, r));
    hi = b2Max(hi, p + b2Vec2(r, r));
  };
  for (const b2Fixture* f : fixtures) {
    const b2Shape* s = f->GetShape();
    switch (s->GetType()) {
      case b2Shape::e_circle: {
        auto* c = static_cast<const b2CircleShape*>(s);
        add(b2Mul(xf, c->m_p), c->m_radius);
        break;
      }
      case b2Shape::e_polygon: {
        auto* poly = static_cast<const b2PolygonShape*>(s);
        // Radius 0 leaves out the skin Box2D keeps around polygons.
        for (int i = 0; i < poly->m_count; ++i) add(b2Mul(xf, poly->m_vertices[i]), 0);
        break;
      }
      case b2Shape::e_chain: {
        auto* chain = static_cast<const b2ChainShape*>(s);
        for (int i = 0; i < chain->m_count; ++i) add(b2Mul(xf, chain->m_vertices[i]), 0);
        break;
      }
      case b2Shape::e_edge: {
        auto* e = static_cast<const b2EdgeShape*>(s);
        add(b2Mul(xf, e->m_vertex1), 0);
        add(b2Mul(xf, e->m_vertex2), 0);
        break;
      }
      default: break;
    }
  }
  return {FromB2(0.5f * (lo + hi)), FromB2(hi - lo)};
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  return system && other && system->IsTouching(this, other);
}

// Trigger shapes count too. Box2D's edges and chains have no inside, so a point never overlaps
// them.
bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  if (system) system->SyncTransforms();
  if (!IsFinite(worldPoint)) return false;
  for (const b2Fixture* f : fixtures)
    if (f->TestPoint(ToB2(worldPoint))) return true;
  return false;
}

int Collider2D::shapeCount() const {
  // Pending rebuilds run first, so the count matches the current settings.
  if (system) system->Flush();
  return static_cast<int>(fixtures.size());
}
