#pragma once
#include <exception>
#include <mutex>
#include <string>
#include <string_view>

#include "core/AppUtils.h"
#include "core/BaseBehaviour.h"
#include "core/Singleton.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Resources.h"

// Where a lazily created view's template is found, declared by the view class:
//   static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRevive", 100};
struct TemplateAttribute {
  constexpr TemplateAttribute(std::string_view name_ = {}, int siblingIndex_ = 0, std::string_view assetbundle_ = {})
      : name(name_), siblingIndex(siblingIndex_), assetbundle(assetbundle_) {}

  // Resource path of the template; empty means TYPE_NAME is the path.
  std::string_view name;
  // Child position under the canvas container; beyond the last child it becomes the last one.
  int siblingIndex = 0;
  // Declared for the content packages, not read.
  std::string_view assetbundle;
};

template <typename T>
concept HasTemplateAttribute = requires {
  { T::TEMPLATE_ATTRIBUTE } -> std::convertible_to<TemplateAttribute>;
};

// Single-instance base for views built on first use (every dialog view, the sound manager).
// The instance is the live object named TYPE_NAME, or else one built from the class's template
// and placed under the current canvas's "AllView" container. A view under a canvas dies with its
// scene (or when it closes) and is built again on the next access; one left at the root
// survives scene changes.
template <typename T>
class SingletonTemplate : public BaseBehaviour {
 public:
  static T* Instance() {
    static_assert(NamedType<T>, "a SingletonTemplate class declares static constexpr const char* TYPE_NAME");
    std::lock_guard<std::recursive_mutex> guard(instanceLock);
    if (instance) return instance.Get();
    // Wake-up code of the view being built may ask for it before it carries its name.
    if (creating) return GameObject::FindObjectOfType<T>(true);
    const std::string typeName(T::TYPE_NAME);
    GameObject* object = GameObject::Find(typeName);
    if (object) {
      // A scene's own copy is used as it is: no re-parenting, no survival mark.
      T* component = object->GetComponent<T>();
      instance = component ? component : object->template AddComponent<T>();
      return instance.Get();
    }
    creating = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{creating};
    if constexpr (HasTemplateAttribute<T>) object = Build(typeName, T::TEMPLATE_ATTRIBUTE);
    if (!object) object = GameObject::Create(typeName);
    // Only a root object can survive scene changes; a view under a canvas goes with its scene.
    if (!object->parent()) GameObject::DontDestroyOnLoad(object);
    object->name = typeName;
    T* component = object->GetComponent<T>();
    instance = component ? component : object->template AddComponent<T>();
    return instance.Get();
  }

  // A live instance exists.
  static bool IsAwake() { return static_cast<bool>(instance); }

  void Load(GameObject* parent) { SetParent(parent); }
  // Re-parents this view under parent, keeping its world placement; nothing for null.
  void SetParent(GameObject* parent) {
    if (parent && gameObject()) gameObject()->SetParent(parent);
  }
  virtual void Reset() {}

  // Forgets the instance (a fresh engine, tests).
  static void ResetInstance() {
    std::lock_guard<std::recursive_mutex> guard(instanceLock);
    instance.Reset();
  }

 private:
  // The template under the canvas container, scale 1, position 0, at the declared child index.
  static GameObject* Build(const std::string& typeName, const TemplateAttribute& attribute) {
    GameObject* object = nullptr;
    try {
      GameObject* canvas = GameObject::Find("MainCanvas");
      if (!canvas) canvas = GameObject::Find("Canvas");
      GameObject* container = canvas ? canvas->FindChild("AllView") : nullptr;
      if (!container) container = canvas;
      const std::string path = attribute.name.empty() ? typeName : std::string(attribute.name);
      object = Resources::Instantiate(path, container);  // logs its own failure
      if (object && container) {
        object->transform().localScale = {1, 1, 1};
        object->transform().localPosition = {0, 0, 0};
        object->SetSiblingIndex(attribute.siblingIndex);
      }
    } catch (const std::exception& e) {
      AppUtils::LogError(typeName + ": building the view failed: " + e.what());
    }
    return object && !object->IsDestroyed() ? object : nullptr;
  }

  static inline Handle<T> instance;
  static inline bool creating = false;
  static inline std::recursive_mutex instanceLock;
};
