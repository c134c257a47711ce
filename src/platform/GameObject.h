#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

class Scene;
class Behaviour;

// A node of the scene tree: name, tag, physics layer, activation, a transform, ordered children
// and components. Owned by its scene (roots) or its parent (children).
class GameObject : public EngineObject {
 public:
  // Creates an object under parent, or as a root of the active scene when parent is null.
  static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  // Starts a cache line that also holds the transform's parent and local values: a physics sync
  // reads these of every collider's object, and one line each is half the misses of two.
  alignas(64) int layer = 0;  // physics layer index, 0..31

  Transform& transform() { return transformData; }
  const Transform& transform() const { return transformData; }

  bool activeSelf() const { return activeSelfFlag; }
  bool activeInHierarchy() const { return activeInHierarchyFlag; }
  void SetActive(bool active);
  // Grows whenever an object is created, destroyed, re-parented, reordered or switched on or
  // off, or gains or loses a component: an unchanged number means an unchanged tree.
  static uint64_t HierarchyVersion() { return hierarchyVersion; }

  GameObject* parent() const { return parentObject; }
  Scene* scene() const { return sceneRef; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return childList; }
  int childCount() const { return static_cast<int>(childList.size()); }
  GameObject* GetChild(int index) const;
  // Re-parents; a null parent makes it a root of its current scene.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Finds a descendant by a "/" separated path of names.
  GameObject* FindChild(const std::string& path) const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : componentList)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : componentList)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchyFlag) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : childList)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchyFlag) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : childList) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

  bool CompareTag(const std::string& t) const { return tag == t; }

  // Destruction takes effect at the end of the frame; DestroyImmediate at once. Both are safe to
  // call on an already destroyed object.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  static void DestroyImmediate(GameObject* object);
  static void DestroyImmediate(Component* component);
  // Moves a root object to the scene that survives scene changes; children are left alone.
  static void DontDestroyOnLoad(GameObject* object);

  // Lookups among the active objects of every loaded scene.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Depth-first walk over every object of every loaded scene, parents before children.
  static void ForEachLoaded(const std::function<bool(GameObject*)>& visit, bool includeInactive);

 private:
  static inline uint64_t hierarchyVersion = 0;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  explicit GameObject(std::string objectName);
  void AttachComponent(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void SetScene(Scene* s);
  void MarkDestroyed();

  // Right after layer in memory (the first private member), on its cache line.
  Transform transformData{this};
  bool activeSelfFlag = true;
  bool activeInHierarchyFlag = true;
  bool destroyQueued = false;
  GameObject* parentObject = nullptr;
  Scene* sceneRef = nullptr;
  std::vector<std::unique_ptr<GameObject>> childList;
  std::vector<std::unique_ptr<Component>> componentList;
};

template <typename T>
T* Component::GetComponent() const {
  return owner ? owner->GetComponent<T>() : nullptr;
}

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachLoaded(
      [&](GameObject* o) {
        found = o->GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachLoaded(
      [&](GameObject* o) {
        for (T* t : o->GetComponents<T>()) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}
