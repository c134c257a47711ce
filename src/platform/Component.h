#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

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

// A component as a T, or null: what dynamic_cast<T*> gives. dynamic_cast walks the class tree
// comparing type names on every call, and GetComponent asks it of each component of an object in
// turn, for hundreds of lookups a frame. Whether a class derives from T, and where its T part
// sits, are the same for every object of that class, so they are kept per class after the first
// cast (a few slots per T; a class that lands on a taken slot just casts again).
template <typename T>
T* ComponentAs(Component* c) {
  if (!c) return nullptr;
  struct Slot {
    const std::type_info* type = nullptr;
    bool match = false;
    std::ptrdiff_t offset = 0;
  };
  static thread_local Slot slots[16];
  const std::type_info* type = &typeid(*c);
  // A class nothing derives from is matched by its type alone (the layout asks every element
  // for its RectTransform each frame).
  if constexpr (std::is_final_v<T>)
    if (type == &typeid(T)) return static_cast<T*>(c);
  Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 60];
  if (slot.type != type) {
    T* cast = dynamic_cast<T*>(c);
    slot.type = type;
    slot.match = cast != nullptr;
    slot.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : 0;
    return cast;
  }
  return slot.match ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset) : nullptr;
}
