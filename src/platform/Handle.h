#pragma once
#include <memory>

#include "platform/Assert.h"

// A weak reference to an engine object (GameObject or component). It reads as null once the
// object has been destroyed, so game code may keep handles across frames without owning anything.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(T* object) {        // NOLINT: handles are made from raw pointers everywhere
    if (object) {
      ptr = object;
      alive = object->AliveToken();
    }
  }
  template <typename U>
  Handle(const Handle<U>& other) : ptr(other.Get()), alive(other.Token()) {}  // NOLINT

  T* Get() const { return alive.expired() ? nullptr : ptr; }
  // Reaching through a handle whose object is gone (or was never set) is a bug: check first.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { ptr = nullptr; alive.reset(); }
  const std::weak_ptr<void>& Token() const { return alive; }

 private:
  T* Checked() const {
    T* object = Get();
    DUNEHOP_ASSERT(object, "Handle dereferenced after its object was destroyed (or while empty)");
    return object;
  }

  T* ptr = nullptr;
  std::weak_ptr<void> alive;
};

// Base of everything a Handle can point at: owns the token whose expiry marks destruction.
class EngineObject {
 public:
  EngineObject() : alive(std::make_shared<char>(0)) {}
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() = default;

  std::weak_ptr<void> AliveToken() const { return alive; }
  // True from destruction (Destroy taking effect, or DestroyImmediate) on.
  bool IsDestroyed() const { return !alive; }

 protected:
  void ExpireHandles() { alive.reset(); }

 private:
  std::shared_ptr<char> alive;
};
