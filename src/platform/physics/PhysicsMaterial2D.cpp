/*
 * Holds friction and bounciness with their combine modes, and tells the registered colliders
 * whenever a setter runs. Colliders join and leave through AddUser and RemoveUser; NotifyUsers
 * calls ApplyMaterial on each. The static helpers choose a mode for a pair of materials and
 * compute the combined value.
 */
#include "platform/physics/PhysicsMaterial2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"

namespace {
// The finite test must come first because std::clamp would let NaN through. Infinity also takes
// the fallback, not the upper bound.
float Sanitize(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, lo, hi);
}
}  // namespace

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Create(float friction, float bounciness) {
  return std::make_shared<PhysicsMaterial2D>(friction, bounciness);
}

// There is no earlier value to keep here, so bad input takes the defaults, while the setters fall
// back to the current value.
PhysicsMaterial2D::PhysicsMaterial2D(float friction, float bounciness)
    : frictionValue(Sanitize(friction, 0.0f, 1e6f, DEFAULT_FRICTION)),
      bouncinessValue(Sanitize(bounciness, 0.0f, 1.0f, DEFAULT_BOUNCINESS)) {}

PhysicsMaterial2D::~PhysicsMaterial2D() = default;

void PhysicsMaterial2D::SetFriction(float coefficient) {
  frictionValue = Sanitize(coefficient, 0.0f, 1e6f, frictionValue);
  NotifyUsers();
}

void PhysicsMaterial2D::SetBounciness(float restitution) {
  // 1.5 becomes 1, and NaN leaves the old bounciness in place.
  bouncinessValue = Sanitize(restitution, 0.0f, 1.0f, bouncinessValue);
  NotifyUsers();
}

void PhysicsMaterial2D::SetFrictionCombine(PhysicsMaterialCombine2D mode) {
  frictionMode = mode;
  NotifyUsers();
}

void PhysicsMaterial2D::SetBounceCombine(PhysicsMaterialCombine2D mode) {
  bounceMode = mode;
  NotifyUsers();
}

// For 0.4 and 0.9: average 0.65, mean 0.6 (geometric), multiply 0.36, minimum 0.4, maximum 0.9.
float PhysicsMaterial2D::Combine(PhysicsMaterialCombine2D mode, float a, float b) {
  switch (mode) {
    case PhysicsMaterialCombine2D::AVERAGE: return 0.5f * (a + b);
    case PhysicsMaterialCombine2D::MEAN: return std::sqrt(a * b);
    case PhysicsMaterialCombine2D::MULTIPLY: return a * b;
    case PhysicsMaterialCombine2D::MINIMUM: return std::min(a, b);
    case PhysicsMaterialCombine2D::MAXIMUM: return std::max(a, b);
  }
  // Reached only by a value outside the listed modes, which is treated as MEAN.
  return std::sqrt(a * b);
}

// The ranking is the enumerators' numeric order, so reordering them changes which mode wins.
// Swapping the arguments does not change the result.
PhysicsMaterialCombine2D PhysicsMaterial2D::Stronger(PhysicsMaterialCombine2D a, PhysicsMaterialCombine2D b) {
  return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

// Holds a collider once however often it is added, so it is told once per change. The pointers are
// not owned: a collider must be removed before it dies.
void PhysicsMaterial2D::AddUser(Collider2D* c) {
  if (std::find(users.begin(), users.end(), c) == users.end()) users.push_back(c);
}

void PhysicsMaterial2D::RemoveUser(Collider2D* c) { users.erase(std::remove(users.begin(), users.end(), c), users.end()); }

void PhysicsMaterial2D::NotifyUsers() {
  // A collider may drop this material while being told (it only re-reads values), but copy anyway.
  std::vector<Collider2D*> snapshot = users;
  // Looping over users itself would break if a collider removed itself, since erasing invalidates
  // the iterators.
  for (Collider2D* c : snapshot) c->ApplyMaterial();
}
