#pragma once
#include <concepts>
#include <mutex>
#include <string>
#include <string_view>

#include "core/BaseBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

// A class's name as the game sees it (object names, template paths), declared by the class:
//   static constexpr const char* TYPE_NAME = "ConnectionManager";
template <typename T>
concept NamedType = requires { std::string_view(T::TYPE_NAME); };

// Single-instance base for the service objects (server connection, scene manager, advert SDK
// wrapper, social login). The instance is the first live T of the loaded scenes, or else a new
// object "(Singleton) <TYPE_NAME>" that survives scene changes. Once a T object has been
// destroyed the game is taken to be shutting down: Instance() returns null for T from then on.
template <typename T>
class Singleton : public BaseBehaviour {
 public:
  static inline bool applicationIsQuitting = false;

  static T* Instance() {
    static_assert(NamedType<T>, "a Singleton class declares static constexpr const char* TYPE_NAME");
    if (applicationIsQuitting) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(instanceLock);
    if (!instance) instance = GameObject::FindObjectOfType<T>();
    if (!instance) {
      GameObject* object = GameObject::Create("(Singleton) " + std::string(T::TYPE_NAME));
      T* created = object->template AddComponent<T>();
      GameObject::DontDestroyOnLoad(object);
      instance = created;
      static_cast<Singleton<T>*>(created)->Init();
    }
    return instance.Get();
  }

  // Forgets the instance and the shutdown mark (a fresh engine, tests).
  static void ResetInstance() {
    std::lock_guard<std::recursive_mutex> guard(instanceLock);
    instance.Reset();
    applicationIsQuitting = false;
  }

 protected:
  // Runs once on an instance that Instance() created, after its wake-up.
  virtual void Init() {}

 private:
  void OnBaseDestroy() final { applicationIsQuitting = true; }

  static inline Handle<T> instance;
  // Recursive: Init and wake-up code may ask for the instance again.
  static inline std::recursive_mutex instanceLock;
};
