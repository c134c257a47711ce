/*
 * Static front for the current PhysicsSystem, looked up afresh on each call. Settings live in that
 * system or its Box2D world, so without one the setters store nothing, the getters return fixed
 * defaults and the queries come back empty. Changes that Box2D would not pick up by itself are
 * pushed to existing bodies and fixtures here.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Assert.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
// Guards both the layerMask index and the shifts below, since shifting a 32-bit value by 32 or
// more, or by a negative count, is undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::LAYER_COUNT; }
}  // namespace

Vector2 Physics2D::gravity() {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? FromB2(s->World().GetGravity()) : DEFAULT_GRAVITY;
}

void Physics2D::SetGravity(Vector2 g) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!DUNEHOP_VERIFY(IsFinite(g), "Physics2D.SetGravity: gravity is not finite") || !s) return;
  s->World().SetGravity(ToB2(g));
  // Sleeping bodies would otherwise hang in the air under the new gravity.
  for (b2Body* b = s->World().GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s || !ValidLayer(a) || !ValidLayer(b)) return;
  // The matrix must stay symmetric, so both rows change. For layers 3 and 5 the bits are 8 and 32:
  // row 3 loses 32 and row 5 loses 8. With a equal to b the same bit is simply changed twice.
  uint32_t bitA = 1u << a, bitB = 1u << b;
  const uint32_t wasA = s->layerMask[a], wasB = s->layerMask[b];
  if (ignore) {
    s->layerMask[a] &= ~bitB;
    s->layerMask[b] &= ~bitA;
  } else {
    s->layerMask[a] |= bitB;
    s->layerMask[b] |= bitA;
  }
  // Every car asks on waking: refiltering touches every proxy, and each touched proxy is looked
  // up again in the broad phase at the next step.
  if (s->layerMask[a] == wasA && s->layerMask[b] == wasB) return;
  s->RefilterAll();
}

// A clear bit means ignored. An invalid layer, or no system, answers false, which matches the full
// mask GetLayerCollisionMask returns then.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s || !ValidLayer(a) || !ValidLayer(b)) return false;
  return ((s->layerMask[a] >> b) & 1u) == 0;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s || !ValidLayer(layer)) return ALL_LAYERS;
  return s->layerMask[layer];
}

float Physics2D::velocityThreshold() {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->velocityThreshold : 1.0f;
}

void Physics2D::SetVelocityThreshold(float metresPerSecond) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s || !std::isfinite(metresPerSecond)) return;
  // A negative speed becomes zero; a non-finite one was already ignored above.
  s->velocityThreshold = std::max(metresPerSecond, 0.0f);
  // Box2D keeps the threshold per fixture, so existing fixtures must be updated one by one.
  // Contacts that already exist keep the threshold they were made with.
  for (b2Body* b = s->World().GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetRestitutionThreshold(s->velocityThreshold);
}

int Physics2D::velocityIterations() {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->velocityIterations : 8;
}

int Physics2D::positionIterations() {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->positionIterations : 3;
}

// Each count is held to 1..100, so 0 becomes 1 and 500 becomes 100; the solver runs at least one
// pass of each kind.
void Physics2D::SetIterations(int velocity, int position) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s) return;
  s->velocityIterations = std::clamp(velocity, 1, 100);
  s->positionIterations = std::clamp(position, 1, 100);
}

// The empty hit has a null collider and so tests false, just like a miss.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask, bool hitTriggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->Raycast(origin, direction, distance, layerMask, hitTriggers) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->OverlapPoint(point, layerMask) : nullptr;
}

// Opens a batch that the destructor closes. Copying is deleted because a copy would end a batch it
// never began.
Physics2D::QueryBatch::QueryBatch() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->BeginQueryBatch();
}

Physics2D::QueryBatch::~QueryBatch() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->EndQueryBatch();
}

void Physics2D::SyncTransforms() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->SyncTransforms();
}
