/*
 * Works out 2D transforms up the parent chain. World values are recomputed from the local fields
 * at each call, and the world setters convert back to local ones, so a parent's change shows at
 * once in its children. x and y go through Affine2D matrices, while z is a plain sum of offsets
 * that rotation and scale do not touch. Hierarchy questions are passed on to the GameObject.
 */
#include "platform/Transform.h"


#include "platform/GameObject.h"

// The right-hand map is applied first: (A * B).Apply(p) equals A.Apply(B.Apply(p)), up to
// rounding.
Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine2D Affine2D::Inverse() const {
  float det = a * d - b * c;
  // A scale of 0 on an axis makes the map impossible to invert; the identity is returned instead
  // of dividing by zero.
  if (std::fabs(det) < 1e-12f) return {};
  float inv = 1.0f / det;
  Affine2D r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // Inverting means subtracting the offset before the inverted linear part, so the offset itself
  // goes through that part.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2D Affine2D::Trs(Vector2 t, float rotationDeg, Vector2 scale) {
  float rad = rotationDeg * Mathf::DEG2RAD;
  float cs = std::cos(rad), sn = std::sin(rad);
  Affine2D m;
  // Scales first, then rotates, then translates: 90 degrees with scale.x 2 sends (1, 0) to about
  // (0, 2) before the offset.
  m.a = cs * scale.x;
  m.b = sn * scale.x;
  m.c = -sn * scale.y;
  m.d = cs * scale.y;
  m.tx = t.x;
  m.ty = t.y;
  return m;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  gameObjectRef->SetParent(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

Affine2D Transform::LocalMatrix() const {
  return Affine2D::Trs({localPosition.x, localPosition.y}, localRotation, {localScale.x, localScale.y});
}

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalMatrix();
  // Each ancestor multiplies from the left, so a point goes through the nearest parent first and
  // the root last.
  for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}

Vector3 Transform::GetPosition() const {
  Vector2 p = parent() ? parent()->LocalToWorld().Apply(localPosition) : Vector2(localPosition);
  float z = localPosition.z;
  for (Transform* t = parent(); t; t = t->parent()) z += t->localPosition.z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 world) {
  if (Transform* p = parent()) {
    Vector2 local = p->LocalToWorld().Inverse().Apply(world);
    // World z 5 under a parent at world z 2 is stored as 3.
    localPosition = {local.x, local.y, world.z - p->GetPosition().z};
  } else {
    localPosition = world;
  }
}

float Transform::GetRotation() const {
  float r = localRotation;
  // Angles are added without wrapping: 350 under a parent at 20 gives 370.
  for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation;
  return r;
}

void Transform::SetRotation(float worldDeg) { localRotation = worldDeg - (parent() ? parent()->GetRotation() : 0.0f); }

Vector3 Transform::GetLossyScale() const {
  Vector3 s = localScale;
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector2 p = LocalToWorld().Apply(local);
  return {p.x, p.y, GetPosition().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector2 p = LocalToWorld().Inverse().Apply(world);
  return {p.x, p.y, world.z - GetPosition().z};
}

Vector2 Transform::TransformDirection(Vector2 localDir) const {
  float rad = GetRotation() * Mathf::DEG2RAD;
  float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * localDir.x - sn * localDir.y, sn * localDir.x + cs * localDir.y};
}

Vector2 Transform::Right() const { return TransformDirection({1, 0}); }
Vector2 Transform::Up() const { return TransformDirection({0, 1}); }

int Transform::childCount() const { return gameObjectRef->childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = gameObjectRef->GetChild(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  GameObject* c = gameObjectRef->FindChild(path);
  return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObjectRef->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObjectRef->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObjectRef->SetSiblingIndex(1 << 30); }
