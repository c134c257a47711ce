/*
 * Drives one Box2D world and turns its contact callbacks into enter and exit reports for game
 * code. A fixed step syncs moved transforms, flushes queued changes, applies move targets, steps
 * the world and writes poses back. Meanwhile the listener updates one Pair per two touching
 * colliders and notes its key in dirtyPairs; PostFixedStep compares those pairs with what was last
 * reported and delivers the difference. Bodies, colliders and joints are held as raw pointers, so
 * they must unregister before they die. Queries sync first, unless an open batch has already done
 * so.
 */
#include "platform/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

REGISTER_ENGINE_SYSTEM(PhysicsSystem, 10);

// Box2D's callbacks. Contact changes are only counted here; nothing in the world is touched.
class PhysicsSystem::Listener : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit Listener(PhysicsSystem& s) : system(s) {}
  void BeginContact(b2Contact* contact) override { system.OnContact(contact, true); }
  void EndContact(b2Contact* contact) override { system.OnContact(contact, false); }
  // Reads only the row of the first fixture's layer: for layers 3 and 5 that is bit 5 of
  // layerMask[3]. Both rows must agree, or the answer would depend on the order Box2D passes the
  // fixtures in.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return ((system.layerMask[ca->cachedLayer] >> cb->cachedLayer) & 1u) != 0;
  }
  // Box2D removes the joints of a body it destroys.
  void SayGoodbye(b2Joint* joint) override {
    // The user data is a tagged pointer: with the tag it is the Rigidbody2D that owns a freeze
    // joint, without it a Joint2D.
    uintptr_t data = joint->GetUserData().pointer;
    if (data & CONSTRAINT_JOINT_TAG) {
      auto* rb = reinterpret_cast<Rigidbody2D*>(data & ~CONSTRAINT_JOINT_TAG);
      // Cleared before the rebuild is queued, because RebuildConstraint first destroys whatever
      // joint this still points to, and Box2D is already freeing that one.
      rb->constraintJoint = nullptr;
      rb->MarkConstraintDirty();
    } else if (data) {
      auto* j = reinterpret_cast<Joint2D*>(data);
      j->joint = nullptr;
      j->Queue();
    }
  }
  void SayGoodbye(b2Fixture* fixture) override {
    if (Collider2D* c = ColliderOf(fixture)) c->ForgetFixture(fixture);
  }

 private:
  PhysicsSystem& system;
};

PhysicsSystem::PhysicsSystem()
    : listener(std::make_unique<Listener>(*this)),
      world(std::make_unique<b2World>(ToB2(Physics2D::DEFAULT_GRAVITY))) {
  // Every layer starts out colliding with every other.
  std::fill(std::begin(layerMask), std::end(layerMask), Physics2D::ALL_LAYERS);
  world->SetContactListener(listener.get());
  world->SetContactFilter(listener.get());
  world->SetDestructionListener(listener.get());
  current = this;
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the engine must not reach into the freed world.
  for (Rigidbody2D* rb : bodies) rb->DetachFromSystem();
  for (Collider2D* c : colliders) c->DetachFromSystem();
  for (Joint2D* j : joints) j->DetachFromSystem();
  // Unhooked before the world goes, so that freeing it cannot call back into a system that is half
  // destroyed.
  world->SetContactListener(nullptr);
  world->SetDestructionListener(nullptr);
  world.reset();
  // A system created later has already replaced this one as current and must stay so.
  if (current == this) current = nullptr;
}

// Made on first use and owned by the world. Box2D refuses to create bodies while it is stepping,
// so call this only with the world unlocked.
b2Body* PhysicsSystem::GroundBody() {
  if (!ground) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world->CreateBody(&def);
  }
  return ground;
}

void PhysicsSystem::Register(Rigidbody2D* rb) {
  bodies.push_back(rb);
  bodiesUnsorted = true;
}
// syncRecords matches colliders by index, so adding or removing one must also make the dense copy
// stale.
void PhysicsSystem::Register(Collider2D* c) {
  colliders.push_back(c);
  ColliderChanged();
}
void PhysicsSystem::Register(Joint2D* j) { joints.push_back(j); }

namespace {
// Keeps the order of the remaining items and does nothing when the item is absent.
template <typename T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void PhysicsSystem::Unregister(Rigidbody2D* rb) {
  Erase(bodies, rb);
  // Also dropped from the waiting list, or a later Flush would call into a destroyed body.
  Erase(pendingBodies, rb);
}
void PhysicsSystem::Unregister(Collider2D* c) {
  Erase(colliders, c);
  Erase(pendingColliders, c);
  ColliderChanged();
}
void PhysicsSystem::Unregister(Joint2D* j) {
  Erase(joints, j);
  Erase(pendingJoints, j);
}

// The queued flag keeps an object in its pending list at most once, however many changes it
// reports before the next Flush.
void PhysicsSystem::Queue(Rigidbody2D* rb) {
  if (rb->queued) return;
  rb->queued = true;
  pendingBodies.push_back(rb);
}
void PhysicsSystem::Queue(Collider2D* c) {
  if (c->queued) return;
  c->queued = true;
  pendingColliders.push_back(c);
}
void PhysicsSystem::Queue(Joint2D* j) {
  if (j->queued) return;
  j->queued = true;
  pendingJoints.push_back(j);
}

void PhysicsSystem::QueueIdleJoints() {
  for (Joint2D* j : joints)
    if (!j->joint) Queue(j);
}

void PhysicsSystem::Flush() {
  // Applying changes can lead back here, for instance through a getter that flushes; the nested
  // call returns and leaves its work to the outer loop. A locked world accepts no structural
  // changes, so everything stays queued.
  if (flushing || world->IsLocked()) return;
  flushing = true;
  // Shapes first (they change masses), then masses and freezes (they move anchors), then joints
  // (their springs read the masses). A joint waiting for a body stays queued for next time.
  for (int round = 0; round < 3; ++round) {
    // Applying one change can queue others, such as a body whose freeze joint was lost. Whatever
    // is left after three rounds waits for the next Flush.
    if (pendingColliders.empty() && pendingBodies.empty() && pendingJoints.empty()) break;
    std::vector<Collider2D*> cs;
    // Swapped out before the loop, so that objects queued meanwhile go to the member list and do
    // not disturb the one being walked.
    cs.swap(pendingColliders);
    for (Collider2D* c : cs) {
      // Cleared before the work, so that a change made during Rebuild can queue the collider
      // again.
      c->queued = false;
      c->Rebuild();
    }
    std::vector<Rigidbody2D*> bs;
    bs.swap(pendingBodies);
    for (Rigidbody2D* rb : bs) {
      rb->queued = false;
      rb->ApplyPending();
    }
    std::vector<Joint2D*> js;
    js.swap(pendingJoints);
    for (Joint2D* j : js) {
      j->queued = false;
      j->ApplyPending();
    }
  }
  flushing = false;
}

void PhysicsSystem::BeginQueryBatch() {
  // Only the outermost batch starts unsynced; a nested one shares the sync already made.
  if (queryBatches++ == 0) batchSynced = false;
}

void PhysicsSystem::EndQueryBatch() {
  if (queryBatches > 0) --queryBatches;
}

void PhysicsSystem::SyncTransforms() {
  // Inside a batch the first successful sync serves all later queries, so transforms moved after
  // it go unseen until the batch ends. A locked world does not count as synced.
  if (queryBatches > 0 && batchSynced) return;
  if (SyncNow() && queryBatches > 0) batchSynced = true;
}

bool PhysicsSystem::SyncNow() {
  if (world->IsLocked()) return false;
  TransformWatch::Pass pass;  // each transform is looked at once, however many colliders share it
  for (Rigidbody2D* rb : bodies) rb->SyncBeforeStep();
  const size_t count = colliders.size();
  // The dense copy is used only if no collider has reported a change since it was made; otherwise
  // its pointers and flags may be stale.
  if (recordsCopied == colliderStates && syncRecords.size() == count) {
    // Asking for the objects early lets their loads overlap instead of waiting for each in turn.
    constexpr size_t AHEAD = 8;
    for (size_t i = 0; i < count; ++i) {
      if (i + AHEAD < count) Collider2D::PrefetchObjectForSync(syncRecords[i + AHEAD].object);
      const SyncRecord& r = syncRecords[i];
      if (!r.live) continue;
      const GameObject* o = r.object;
      // The layer is clamped as the cached one is expected to be: a layer of 40 compares as 31. A
      // changed layer or a failed quick test leads to the collider's full check.
      if (std::clamp(o->layer, 0, 31) != r.cachedLayer || (r.watching && !r.quick.Unchanged(&o->transform(), r.stop)))
        colliders[i]->SyncBeforeStep();
    }
  } else {
    constexpr size_t AHEAD = 6;
    for (size_t i = 0; i < count; ++i) {
      // Two stages, because the transform is reached through the collider: at i = 0 collider 12 is
      // requested along with the transform of collider 6, whose own data should have arrived by
      // then.
      if (i + 2 * AHEAD < count) colliders[i + 2 * AHEAD]->PrefetchForSync();
      if (i + AHEAD < count) colliders[i + AHEAD]->PrefetchTransformForSync();
      if (colliders[i]->SyncDue()) colliders[i]->SyncBeforeStep();
    }
  }
  Flush();
  // Copied after Flush, since rebuilding shapes may change the very state being copied. The next
  // sync can then take the fast path.
  if (recordsCopied != colliderStates) CopySyncRecords();
  return true;
}

void PhysicsSystem::CopySyncRecords() {
  syncRecords.resize(colliders.size());
  for (size_t i = 0; i < colliders.size(); ++i) {
    const Collider2D* c = colliders[i];
    SyncRecord& r = syncRecords[i];
    r.object = c->gameObject();
    r.stop = c->watchStop;
    r.quick = c->watch.QuickState();
    r.cachedLayer = c->cachedLayer;
    r.live = c->active && c->body && r.object;
    r.watching = c->watching;
  }
  recordsCopied = colliderStates;
}

void PhysicsSystem::FixedStep(float dt) {
  // Written as a negated comparison so that a NaN dt is refused too; ApplyMoves divides by dt.
  if (world->IsLocked() || !(dt > 0.0f)) return;
  // Calls SyncNow directly, so an open query batch cannot make a step run on old transforms.
  SyncNow();
  // Comes after the sync, so that move targets are measured from poses that already include
  // teleports.
  for (Rigidbody2D* rb : bodies) rb->ApplyMoves(dt);
  world->Step(dt, velocityIterations, positionIterations);
  ++steps;
  // Parents are written before children, and every chain is captured only after all writes.
  for (Rigidbody2D* rb : bodies) rb->SyncAfterStep();
  int lastDepth = 0;
  TransformWatch::Pass pass;
  for (Rigidbody2D* rb : bodies) {
    if (rb->captureDue) rb->CaptureTransform();
    int depth = rb->watch.Depth();
    // Depths of 0, 1, 2 are in order; 0, 2, 1 means a body was re-parented or added late, and the
    // list is sorted below for the next step.
    if (depth < lastDepth) bodiesUnsorted = true;
    lastDepth = depth;
  }
  if (bodiesUnsorted) SortBodies();
}

void PhysicsSystem::SortBodies() {
  // A child's local pose is computed from its parent's world pose, so the parent must be written
  // first. The stable sort keeps bodies of equal depth in their existing order.
  std::stable_sort(bodies.begin(), bodies.end(),
                   [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->watch.Depth() < b->watch.Depth(); });
  bodiesUnsorted = false;
}

void PhysicsSystem::PostFixedStep() {
  // Reports can cause more (a report handler switching a collider off); a few rounds settle them.
  for (int round = 0; round < 8 && !dirtyPairs.empty(); ++round) {
    // Reports are copied out before any is delivered, because handlers may add, change or erase
    // pairs.
    std::vector<Report> batch;
    CollectReports(batch, nullptr);
    for (const Report& r : batch) Deliver(r);
  }
}

void PhysicsSystem::CombineMaterials(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  Collider2D::MaterialValues ma = ca->Material();
  Collider2D::MaterialValues mb = cb->Material();
  contact->SetFriction(PhysicsMaterial2D::Combine(PhysicsMaterial2D::Stronger(ma.frictionCombine, mb.frictionCombine),
                                                  ma.friction, mb.friction));
  contact->SetRestitution(PhysicsMaterial2D::Combine(PhysicsMaterial2D::Stronger(ma.bounceCombine, mb.bounceCombine),
                                                     ma.bounciness, mb.bounciness));
}

void PhysicsSystem::OnContact(b2Contact* contact, bool begin) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  // Pieces of one collider touching each other are no event for game code.
  if (!ca || !cb || ca == cb) return;
  bool sensor = fa->IsSensor() || fb->IsSensor();
  if (begin && !sensor) CombineMaterials(contact);

  // The key is ordered by address, so both fixture orders find the same Pair.
  PairKey key = KeyOf(ca, cb);
  auto [it, inserted] = pairs.try_emplace(key);
  Pair& p = it->second;
  if (inserted) {
    // Handles rather than pointers, so that a report can tell when a collider died before
    // delivery.
    p.first = Handle<Collider2D>(const_cast<Collider2D*>(key.first));
    p.second = Handle<Collider2D>(const_cast<Collider2D*>(key.second));
  }
  bool aIsFirst = ca == key.first;
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  if (begin) {
    // Only the first shape contact describes the enter; further ones just raise the count. In
    // Box2D's ordinary contact pass this runs before the solver, so the velocities are those
    // before the impact.
    if (p.count == 0) {
      ContactInfo& info = p.enterInfo;
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      info.pointCount = sensor ? 0 : std::min(contact->GetManifold()->pointCount, 2);
      for (int i = 0; i < info.pointCount; ++i) info.points[i] = FromB2(wm.points[i]);
      // Box2D's normal points from fixture A to B and is turned round when A is the second of the
      // pair. Sensors have no manifold, so they get no points and a zero normal.
      info.normal = info.pointCount > 0 ? (aIsFirst ? FromB2(wm.normal) : -FromB2(wm.normal)) : Vector2{};
      b2Vec2 at = info.pointCount > 0 ? wm.points[0] : ba->GetWorldCenter();
      Vector2 va = FromB2(ba->GetLinearVelocityFromWorldPoint(at));
      Vector2 vb = FromB2(bb->GetLinearVelocityFromWorldPoint(at));
      info.velocityFirst = aIsFirst ? va : vb;
      info.velocitySecond = aIsFirst ? vb : va;
    }
    ++p.count;
    p.sensor = sensor;
  } else {
    // The count may already be 0 when an end arrives, for instance after SettleCollider has reset
    // it.
    if (p.count > 0) --p.count;
    Vector2 va = FromB2(ba->GetLinearVelocity());
    Vector2 vb = FromB2(bb->GetLinearVelocity());
    p.exitInfo = ContactInfo{};
    p.exitInfo.velocityFirst = aIsFirst ? va : vb;
    p.exitInfo.velocitySecond = aIsFirst ? vb : va;
  }
  if (!p.dirty) {
    p.dirty = true;
    dirtyPairs.push_back(key);
  }
}

// Turns dirty pairs into reports and forgets them. With a collider given, only its pairs are taken
// and the others are packed to the front of dirtyPairs: of x, c, y, settling c leaves x, y.
void PhysicsSystem::CollectReports(std::vector<Report>& out, const Collider2D* only) {
  size_t keep = 0;
  for (size_t i = 0; i < dirtyPairs.size(); ++i) {
    PairKey key = dirtyPairs[i];
    if (only && key.first != only && key.second != only) {
      dirtyPairs[keep++] = key;
      continue;
    }
    auto it = pairs.find(key);
    if (it == pairs.end()) continue;
    Pair& p = it->second;
    p.dirty = false;
    bool touching = p.count > 0;
    // Counting shape contacts per collider pair: a wheel rolling over chain edges begins the
    // next edge and ends the last within one step, which nets to no report.
    if (p.reported && (!touching || p.sensor != p.reportedSensor)) {
      // The exit uses the kind its enter was reported with. A pair that turns from solid to sensor
      // while touching therefore gets a collision exit, then a trigger enter.
      out.push_back({p.first, p.second, false, p.reportedSensor, p.exitInfo});
      p.reported = false;
    }
    if (!p.reported && touching) {
      out.push_back({p.first, p.second, true, p.sensor, p.enterInfo});
      p.reported = true;
      p.reportedSensor = p.sensor;
    }
    // A touch that began and ended since the last collection was never reported, so it disappears
    // here without a trace.
    if (!touching) pairs.erase(it);
  }
  dirtyPairs.resize(keep);
}

void PhysicsSystem::SettleCollider(Collider2D* c) {
  for (auto& [key, p] : pairs) {
    if (key.first != c && key.second != c) continue;
    // Treats the collider's contacts as over without waiting for Box2D to end them. Collecting
    // comes after this loop because it erases pairs.
    p.count = 0;
    if (!p.dirty) {
      p.dirty = true;
      dirtyPairs.push_back(key);
    }
  }
  std::vector<Report> batch;
  CollectReports(batch, c);
  for (const Report& r : batch) Deliver(r);
}

bool PhysicsSystem::IsTouching(const Collider2D* a, const Collider2D* b) const {
  // Uses the live count, sensors included, so it can be true before the enter report has been
  // delivered.
  auto it = pairs.find(KeyOf(a, b));
  return it != pairs.end() && it->second.count > 0;
}

void PhysicsSystem::Deliver(const Report& r) {
  Collider2D* a = r.first.Get();
  Collider2D* b = r.second.Get();
  if (!a || !b) return;
  PairKey key = KeyOf(a, b);
  bool toFirst = true, toSecond = true;
  if (!r.enter) {
    // An exit can arise inside the enter for the same pair. If the first side's handler disables
    // its collider, heardFirst is true and heardSecond false: only the first side gets the exit,
    // and the cancelled enter never reaches the second.
    for (Delivery* d : deliveries) {
      if (!(d->key == key) || d->cancelled) continue;
      toFirst = d->heardFirst;
      toSecond = d->heardSecond;
      d->cancelled = true;
    }
    if (toFirst) DeliverSide(a, b, r, true);
    a = r.first.Get();
    b = r.second.Get();
    if (toSecond && a && b) DeliverSide(b, a, r, false);
    return;
  }
  Delivery delivery{key};
  deliveries.push_back(&delivery);
  // Set before the call, because an exit nested inside it must already find this side marked.
  delivery.heardFirst = true;
  DeliverSide(a, b, r, true);
  // Looked up again because a handler may have destroyed either collider.
  a = r.first.Get();
  b = r.second.Get();
  if (a && b && !delivery.cancelled) {
    delivery.heardSecond = true;
    DeliverSide(b, a, r, false);
  }
  deliveries.pop_back();
}

void PhysicsSystem::DeliverSide(Collider2D* own, Collider2D* other, const Report& r, bool ownIsFirst) {
  Collision2D collision;
  if (!r.sensor) {
    collision.collider = other;
    collision.ownCollider = own;
    collision.rigidbody = other->attachedRigidbody();
    collision.ownRigidbody = own->attachedRigidbody();
    // Stored normal points from first to second; ours points from the other into us.
    Vector2 n = ownIsFirst ? -r.info.normal : r.info.normal;
    collision.normal = n;
    collision.contactCount = r.info.pointCount;
    for (int i = 0; i < r.info.pointCount; ++i) collision.contacts[i] = {r.info.points[i], n};
    Vector2 vOwn = ownIsFirst ? r.info.velocityFirst : r.info.velocitySecond;
    Vector2 vOther = ownIsFirst ? r.info.velocitySecond : r.info.velocityFirst;
    // If we move at (0, -5) and the other rests, this is (0, 5): the other's motion as seen from
    // us.
    collision.relativeVelocity = vOther - vOwn;
  }

  // The report goes to the collider's own object and, when its body sits on a different one, to
  // that object too.
  GameObject* targets[2] = {own->gameObject(), nullptr};
  if (Rigidbody2D* rb = own->attachedRigidbody(); rb && rb->gameObject() != targets[0]) targets[1] = rb->gameObject();
  for (GameObject* target : targets) {
    if (!target || target->IsDestroyed()) continue;
    // Gathered first, since a handler may add or remove components while the reports go out.
    std::vector<Behaviour*> receivers;
    for (const auto& c : target->components())
      if (Behaviour* b = c->AsBehaviour(); b && !b->IsDestroyed()) receivers.push_back(b);
    for (Behaviour* b : receivers) {
      // Either collider may die inside a report; the rest of this report is dropped then.
      if (!r.first.Get() || !r.second.Get()) return;
      if (b->IsDestroyed()) continue;
      try {
        if (r.sensor) {
          if (r.enter)
            b->OnTriggerEnter2D(other);
          else
            b->OnTriggerExit2D(other);
        } else {
          if (r.enter)
            b->OnCollisionEnter2D(collision);
          else
            b->OnCollisionExit2D(collision);
        }
      } catch (const std::exception& e) {
        Log::Error("Physics report to '" + b->Name() + "' failed: " + e.what());
      }
    }
  }
}

void PhysicsSystem::RefilterAll() {
  for (Collider2D* c : colliders) c->Refilter();
}

namespace {
// Returning -1 skips a fixture. Returning the fraction shortens the ray to that hit, so later
// calls can only bring nearer ones and the last stored hit is the closest.
class ClosestRay : public b2RayCastCallback {
 public:
  ClosestRay(uint32_t layerMask, bool triggers, float length) : mask(layerMask), hitTriggers(triggers), castLength(length) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    if (!c) return -1.0f;
    if (fixture->IsSensor() && !hitTriggers) return -1.0f;
    if (((mask >> std::clamp(c->gameObject()->layer, 0, 31)) & 1u) == 0) return -1.0f;
    hit.collider = c;
    hit.point = FromB2(point);
    hit.normal = FromB2(normal);
    hit.fraction = fraction;
    hit.distance = fraction * castLength;
    return fraction;
  }
  RaycastHit2D hit;

 private:
  uint32_t mask;
  bool hitTriggers;
  float castLength;
};

class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 p, uint32_t layerMask) : point(p), mask(layerMask) {}
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* c = ColliderOf(fixture);
    if (!c || ((mask >> std::clamp(c->gameObject()->layer, 0, 31)) & 1u) == 0) return true;
    // The box query works on enlarged bounding boxes, so the exact shape must still be tested.
    // Returning true continues the search; the first match ends it.
    if (!fixture->TestPoint(point)) return true;
    found = c;
    return false;
  }
  Collider2D* found = nullptr;

 private:
  b2Vec2 point;
  uint32_t mask;
};
}  // namespace

RaycastHit2D PhysicsSystem::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask, bool triggers) {
  RaycastHit2D none;
  float len = direction.Magnitude();
  if (!IsFinite(origin) || !IsFinite(direction) || !(len > 1e-9f) || !(distance > 0.0f)) return none;
  // Brings an infinite distance down to a finite end point.
  distance = std::min(distance, 1e5f);
  SyncTransforms();
  // The direction need not be a unit vector: (3, 4) with distance 10 is scaled by 10 / 5, which
  // puts the end (6, 8) away, exactly 10 units.
  Vector2 end = origin + direction * (distance / len);
  ClosestRay cb(mask, triggers, distance);
  world->RayCast(&cb, ToB2(origin), ToB2(end));
  if (cb.hit.collider) cb.hit.rigidbody = cb.hit.collider->attachedRigidbody();
  return cb.hit;
}

Collider2D* PhysicsSystem::OverlapPoint(Vector2 point, uint32_t mask) {
  if (!IsFinite(point)) return nullptr;
  SyncTransforms();
  PointQuery cb(ToB2(point), mask);
  b2AABB box;
  box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
  world->QueryAABB(&cb, box);
  return cb.found;
}
