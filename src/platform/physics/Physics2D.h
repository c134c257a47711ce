#pragma once
#include <cstdint>

#include "platform/Math.h"

class Collider2D;
class Rigidbody2D;

// The closest hit of a ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null when nothing was hit
  Rigidbody2D* rigidbody = nullptr;
  Vector2 point;         // metres, world
  Vector2 normal;        // unit, world, facing the ray
  float distance = 0.0f;  // metres from the origin
  float fraction = 0.0f;  // 0..1 along the cast length
  explicit operator bool() const { return collider != nullptr; }
};

// World-wide physics settings and queries of the running engine's physics world. Without an
// engine the setters do nothing and the queries find nothing.
class Physics2D {
 public:
  static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
  static constexpr int LAYER_COUNT = 32;
  static constexpr Vector2 DEFAULT_GRAVITY{0.0f, -9.81f};

  static Vector2 gravity();  // m/s^2
  static void SetGravity(Vector2 metresPerSecondSquared);

  // Layers are GameObject::layer (0..31). Changing the matrix also splits contacts that now
  // should not exist (their exits are reported).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static uint32_t GetLayerCollisionMask(int layer);  // bit i set: collides with layer i

  // Impacts slower than this (m/s) do not bounce.
  static float velocityThreshold();
  static void SetVelocityThreshold(float metresPerSecond);
  static int velocityIterations();
  static int positionIterations();
  static void SetIterations(int velocity, int position);

  // Closest collider along the ray (direction need not be unit), within distance metres, on a
  // layer in layerMask. Triggers are skipped unless hitTriggers.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e5f,
                              uint32_t layerMask = ALL_LAYERS, bool hitTriggers = false);
  // First collider containing the point (triggers included); chains contain nothing.
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = ALL_LAYERS);

  // Applies transform moves and pending collider and joint changes now instead of at the next step.
  static void SyncTransforms();

  // Queries made while one is alive share the first one's transform sync, instead of each
  // looking at every collider again. For code that asks a few questions in a row and moves,
  // re-parents or reshapes nothing in between. Nests.
  class QueryBatch {
   public:
    QueryBatch();
    ~QueryBatch();
    QueryBatch(const QueryBatch&) = delete;
    QueryBatch& operator=(const QueryBatch&) = delete;
  };
};
