#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/TransformWatch.h"

class b2Body;
class b2Contact;
class b2Fixture;
class FixtureBuilder;
class PhysicsSystem;
class Rigidbody2D;

// An axis-aligned box in world coordinates (metres).
struct Bounds2D {
  Vector2 center;
  Vector2 size;
  Vector2 Min() const { return center - size * 0.5f; }
  Vector2 Max() const { return center + size * 0.5f; }
  Vector2 Extents() const { return size * 0.5f; }
  bool Contains(Vector2 p) const {
    Vector2 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
};

// Base of every collider. Its shapes join the Rigidbody2D on its object or on the nearest parent
// that has one; with none they sit on a static body that follows the object's transform. Shapes
// are in the object's local space (metres, scaled by the object's world scale) and are rebuilt
// before the next physics step or query after any change. A disabled collider, or one on an
// inactive object, has no shapes (its touching contacts report an exit).
class alignas(64) Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offsetValue; }  // metres, local
  void SetOffset(Vector2 localOffset);
  // A trigger reports overlaps (OnTrigger...) and never pushes; triggers add no mass.
  bool isTrigger() const { return trigger; }
  void SetIsTrigger(bool value);
  // Null uses PhysicsMaterial2D's default friction and bounciness.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> value);
  // kg per square metre; shares the body's mass out between its colliders (or sets it when the
  // body uses automatic mass).
  float density() const { return densityValue; }
  void SetDensity(float kgPerSquareMetre);

  float friction() const;    // effective coefficient (material or default)
  float bounciness() const;  // effective restitution (material or default)

  // The body these shapes are on; null when they are static geometry.
  Rigidbody2D* attachedRigidbody() const;
  // World AABB of the shapes (metres, without Box2D's skin); zero size at the object when none.
  Bounds2D bounds() const;
  // True while any shape of this collider touches any shape of other (after the last step).
  bool IsTouching(const Collider2D* other) const;
  bool OverlapPoint(Vector2 worldPoint) const;
  // Number of Box2D fixtures built (a concave polygon or a chain may need several or one).
  int shapeCount() const;

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider2D() = default;
  // Adds the shapes; toBody maps the object's local space into the body's (scale included).
  virtual void BuildShapes(FixtureBuilder& builder, const Affine2D& toBody) const = 0;
  // Shapes are rebuilt before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;
  friend class PhysicsMaterial2D;

  struct MaterialValues {
    float friction;
    float bounciness;
    PhysicsMaterialCombine2D frictionCombine;
    PhysicsMaterialCombine2D bounceCombine;
  };
  MaterialValues Material() const;

  void Rebuild();
  void Teardown();
  void DestroyOwnBody();
  void Detach();
  void SyncBeforeStep();
  void ApplyMaterial();
  void Refilter();
  void ForgetFixture(b2Fixture* fixture);
  void DetachFromSystem();
  void SyncStateChanged();
  Rigidbody2D* FindBody() const;

  // Ask for this collider's lines, then (once those are in) its object's, ahead of SyncDue.
  void PrefetchForSync() const {
    Prefetch(this);
    Prefetch(reinterpret_cast<const char*>(this) + 64);
  }
  void PrefetchTransformForSync() const { PrefetchObjectForSync(gameObject()); }
  static void PrefetchObjectForSync(const GameObject* o) {
    // The object's layer starts the line that holds the transform's parent and local values.
    if (o) Prefetch(&o->layer);
  }
  static void Prefetch(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
  }
  // Inside a pass: false when SyncBeforeStep would find nothing to do (nearly always). Inline,
  // as the sync asks it of every collider.
  bool SyncDue() const {
    if (!active || !body) return false;
    const GameObject* o = gameObject();
    if (std::clamp(o->layer, 0, 31) != cachedLayer) return true;
    return watching && !watch.Unchanged(&o->transform(), watchStop);
  }

  // What a sync reads of an untouched collider fits the object's first two cache lines (with
  // the base's owner pointer): most colliders are untouched ground, and there are hundreds.
  b2Body* body = nullptr;
  const Transform* watchStop = nullptr;
  int cachedLayer = 0;
  bool active = false;  // between OnEnable and OnDisable
  bool watching = false;
  bool ownsBody = false;  // a static body of our own (no Rigidbody2D found)
  TransformWatch watch;

  PhysicsSystem* system = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  std::vector<b2Fixture*> fixtures;
  Vector3 builtScale;
  Vector2 offsetValue;
  bool trigger = false;
  float densityValue = 1.0f;
  std::shared_ptr<PhysicsMaterial2D> material;
  bool queued = false;     // waiting in the system's rebuild list
  bool finalized = false;  // OnDestroy ran
  bool shapeLogged = false;
};
