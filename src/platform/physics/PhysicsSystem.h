#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/physics/TransformWatch.h"

class b2Body;
class b2Contact;
class b2World;
class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
struct RaycastHit2D;

// The Box2D world of one engine. Each fixed step: transform moves and pending shape, mass and
// joint changes are applied, the world steps, poses go back to the transforms, and the contact
// changes of the step become enter/exit reports delivered in PostFixedStep. Box2D callbacks only
// count contacts, so game code may create and destroy anything inside a report.
class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The system of the running engine, or null.
  static PhysicsSystem* Current() { return current; }

  void FixedStep(float dt) override;  // dt in seconds
  void PostFixedStep() override;

  // Applies transform moves and pending shape, mass and joint changes now (outside a step).
  void SyncTransforms();
  int stepCount() const { return steps; }  // physics steps taken so far
  // Colliders whose transform was found moved, re-parented or rescaled and so re-placed (a count).
  int colliderResyncCount() const { return colliderResyncs; }

 private:
  friend class Collider2D;
  friend class Joint2D;
  friend class Physics2D;
  friend class Rigidbody2D;

  b2World& World() { return *world; }
  bool SyncNow();  // false when the world is locked and nothing was looked at
  // A collider changed what a sync reads of it (enabled, body, layer, watch): the dense copy is
  // made again.
  void ColliderChanged() { ++colliderStates; }
  void CopySyncRecords();
  void BeginQueryBatch();
  void EndQueryBatch();
  b2Body* GroundBody();  // static body at the origin for joints to the world
  void Flush();          // pending shape, mass and joint changes only

  // Settings (see Physics2D).
  uint32_t layerMask[32];          // bit i of entry j: layers j and i collide
  float velocityThreshold = 1.0f;  // m/s below which impacts do not bounce
  int velocityIterations = 8;
  int positionIterations = 3;
  void RefilterAll();

  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask, bool hitTriggers);
  Collider2D* OverlapPoint(Vector2 point, uint32_t mask);

  void Register(Rigidbody2D* rb);
  void Register(Collider2D* c);
  void Register(Joint2D* j);
  void Unregister(Rigidbody2D* rb);
  void Unregister(Collider2D* c);
  void Unregister(Joint2D* j);
  void Queue(Rigidbody2D* rb);
  void Queue(Collider2D* c);
  void Queue(Joint2D* j);
  // Joints without a Box2D joint try again (a body they need may exist now).
  void QueueIdleJoints();
  // Delivers the exits a dying collider left behind while it can still be named, then forgets it.
  void SettleCollider(Collider2D* c);
  static void CombineMaterials(b2Contact* contact);

  class Listener;
  friend class Listener;

  struct ContactInfo {
    int pointCount = 0;
    Vector2 points[2];
    Vector2 normal;  // from first to second of the pair
    Vector2 velocityFirst;
    Vector2 velocitySecond;
  };
  struct PairKey {
    const Collider2D* first;
    const Collider2D* second;
    bool operator==(const PairKey& o) const { return first == o.first && second == o.second; }
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const {
      return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
    }
  };
  struct Pair {
    Handle<Collider2D> first;
    Handle<Collider2D> second;
    int count = 0;              // touching shape contacts now
    bool reported = false;      // an enter was delivered and no exit yet
    bool reportedSensor = false;
    bool sensor = false;        // kind of the latest touch
    bool dirty = false;
    bool enterInfoSet = false;
    ContactInfo enterInfo;
    ContactInfo exitInfo;
  };
  struct Report {
    Handle<Collider2D> first;
    Handle<Collider2D> second;
    bool enter;
    bool sensor;
    ContactInfo info;
  };
  // An enter being delivered. When a collider dies inside it, the exit goes only to the sides
  // that already heard the enter, and the rest never hear either.
  struct Delivery {
    PairKey key;
    bool heardFirst = false;
    bool heardSecond = false;
    bool cancelled = false;
  };

  static PairKey KeyOf(const Collider2D* a, const Collider2D* b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
  }
  void OnContact(b2Contact* contact, bool begin);
  void CollectReports(std::vector<Report>& out, const Collider2D* only);
  void Deliver(const Report& r);
  void DeliverSide(Collider2D* own, Collider2D* other, const Report& r, bool ownIsFirst);
  void SortBodies();

  static inline PhysicsSystem* current = nullptr;
  std::unique_ptr<Listener> listener;
  std::unique_ptr<b2World> world;
  b2Body* ground = nullptr;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  // What a sync reads of each collider (same order as colliders), copied in one dense run: after
  // a frame of game code the colliders are scattered out of cache, and nearly all are untouched.
  struct SyncRecord {
    const GameObject* object = nullptr;
    const Transform* stop = nullptr;
    TransformWatch::Quick quick;
    int cachedLayer = 0;
    bool live = false;  // enabled and on a body
    bool watching = false;
  };
  std::vector<SyncRecord> syncRecords;
  uint64_t colliderStates = 1;  // grows with every change of what a sync reads
  uint64_t recordsCopied = 0;   // colliderStates when syncRecords were copied
  std::vector<Joint2D*> joints;
  std::vector<Rigidbody2D*> pendingBodies;
  std::vector<Collider2D*> pendingColliders;
  std::vector<Joint2D*> pendingJoints;
  std::unordered_map<PairKey, Pair, PairHash> pairs;
  std::vector<PairKey> dirtyPairs;
  std::vector<Delivery*> deliveries;
  bool flushing = false;
  int queryBatches = 0;       // open Physics2D::QueryBatch scopes
  bool batchSynced = false;   // the open batch has synced once
  bool bodiesUnsorted = false;
  int steps = 0;
  int colliderResyncs = 0;
};
