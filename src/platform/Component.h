#pragma once
#include <string>

#include "platform/Handle.h"

class Behaviour;
class GameObject;
class Transform;

// Anything attached to a GameObject. Owned by its object; everyone else holds a Handle.
class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return owner; }
  // This component as a behaviour, or null: cheaper than a dynamic_cast where every component of
  // an object is asked (activation, destruction, physics reports).
  virtual Behaviour* AsBehaviour() { return nullptr; }
  Transform* transform() const;
  const std::string& Name() const;

  template <typename T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  void ExpireHandlesFor() { ExpireHandles(); }
  GameObject* owner = nullptr;
};
