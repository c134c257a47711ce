#pragma once
#include <memory>
#include <vector>

class Collider2D;

// How two materials' values mix into one contact's value. When two colliders ask for different
// rules, the later one in this list wins (MAXIMUM beats MINIMUM beats MULTIPLY ...).
enum class PhysicsMaterialCombine2D { AVERAGE, MEAN, MULTIPLY, MINIMUM, MAXIMUM };

// Friction and bounciness shared by colliders. Held by shared_ptr; a change applies at once to
// every collider using it, including contacts that are already touching.
class PhysicsMaterial2D {
 public:
  static constexpr float DEFAULT_FRICTION = 0.4f;
  static constexpr float DEFAULT_BOUNCINESS = 0.0f;

  static std::shared_ptr<PhysicsMaterial2D> Create(float friction = DEFAULT_FRICTION,
                                                   float bounciness = DEFAULT_BOUNCINESS);
  PhysicsMaterial2D(float friction, float bounciness);
  ~PhysicsMaterial2D();
  PhysicsMaterial2D(const PhysicsMaterial2D&) = delete;
  PhysicsMaterial2D& operator=(const PhysicsMaterial2D&) = delete;

  float friction() const { return frictionValue; }  // Coulomb coefficient, >= 0
  void SetFriction(float coefficient);
  float bounciness() const { return bouncinessValue; }  // restitution, 0 (none) .. 1 (elastic)
  void SetBounciness(float restitution);

  // Defaults match Box2D's own mixing: geometric mean of frictions, larger bounciness.
  PhysicsMaterialCombine2D frictionCombine() const { return frictionMode; }
  void SetFrictionCombine(PhysicsMaterialCombine2D mode);
  PhysicsMaterialCombine2D bounceCombine() const { return bounceMode; }
  void SetBounceCombine(PhysicsMaterialCombine2D mode);

  static float Combine(PhysicsMaterialCombine2D mode, float a, float b);
  static PhysicsMaterialCombine2D Stronger(PhysicsMaterialCombine2D a, PhysicsMaterialCombine2D b);

 private:
  friend class Collider2D;
  void AddUser(Collider2D* c);
  void RemoveUser(Collider2D* c);
  void NotifyUsers();

  float frictionValue;
  float bouncinessValue;
  PhysicsMaterialCombine2D frictionMode = PhysicsMaterialCombine2D::MEAN;
  PhysicsMaterialCombine2D bounceMode = PhysicsMaterialCombine2D::MAXIMUM;
  std::vector<Collider2D*> users;
};
