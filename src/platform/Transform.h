#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

class GameObject;

// A 2x3 affine map for 2D transforms; z travels separately as an additive depth.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // columns: x axis (a, b), y axis (c, d)
  float tx = 0, ty = 0;               // translation in metres
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D Inverse() const;
  static Affine2D Trs(Vector2 t, float rotationDeg, Vector2 scale);
};

// Position, z rotation and scale of a GameObject relative to its parent. Every object has exactly
// one; it is a member of the object, not a component in its list.
class Transform {
  // First, before the local values: a physics sync reads them together (see GameObject::layer).
  Transform* parentRef = nullptr;  // the parent object's transform, kept by GameObject

 public:
  explicit Transform(GameObject* owner) : gameObjectRef(owner) {}

  Vector3 localPosition;        // metres, relative to the parent
  float localRotation = 0.0f;   // degrees about z, counter-clockwise
  Vector3 localScale{1, 1, 1};

  GameObject* gameObject() const { return gameObjectRef; }
  Transform* parent() const { return parentRef; }
  // Re-parents the object. With worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  Vector3 GetPosition() const;  // world, metres
  void SetPosition(Vector3 world);
  float GetRotation() const;    // world z rotation in degrees
  void SetRotation(float worldDeg);
  Vector3 GetLossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector2 TransformDirection(Vector2 localDir) const;  // rotation only
  Vector2 Right() const;  // world x axis of this object, unit length
  Vector2 Up() const;

  Affine2D LocalToWorld() const;
  Affine2D LocalMatrix() const;

  int childCount() const;
  Transform* GetChild(int index) const;
  // Finds a descendant by a "/" separated path of names ("Body/Seat").
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class TransformWatch;
  GameObject* gameObjectRef;
  // What TransformWatch last saw here; refreshed at most once per pass (pass numbers).
  mutable uint64_t seenPass = 0;
  mutable uint64_t changedPass = 0;       // last pass that saw these local values or the parent differ
  mutable uint64_t chainChangedPass = 0;  // newest changedPass from here to the root
  mutable const Transform* seenParent = nullptr;
  mutable Vector3 seenPosition;
  mutable float seenRotation = 0.0f;
  mutable Vector3 seenScale;
};
