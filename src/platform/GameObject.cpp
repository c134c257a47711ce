/*
 * Keeps the links, ownership and activation of the scene tree consistent while behaviour callbacks
 * may be changing that same tree. A live node is owned by one list, its parent's childList or its
 * scene's rootList, so moving or destroying it means taking its unique_ptr out of that list and
 * handing it on. Activation flows from parent to child through RefreshActive, which tells
 * behaviours when their object's effective state changes. Destruction disables behaviours, runs
 * OnDestroy, expires handles and only then unlinks the object. Creating, re-parenting, reordering,
 * switching and destroying raise the shared hierarchyVersion.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {
// Objects destroyed while no engine runs wait here until one frees them.
std::vector<std::unique_ptr<GameObject>>& orphanObjects() {
  static std::vector<std::unique_ptr<GameObject>> list;
  return list;
}

// Copies the raw pointers so a loop can run callbacks that add, remove or reorder entries without
// invalidating its iterators. Entries added meanwhile are not visited, and callers test
// IsDestroyed on each pointer just before using it.
template <typename T>
std::vector<T*> Snapshot(const std::vector<std::unique_ptr<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const auto& p : list) out.push_back(p.get());
  return out;
}

// A failing OnDestroy must not leave the object half destroyed.
void SafeOnDestroy(Behaviour* b) {
  try {
    b->OnDestroy();
  } catch (const std::exception& e) {
    Log::Error("OnDestroy of '" + b->Name() + "' failed: " + e.what());
  }
}

// Visits an object's own behaviours before those of its children. The destroyed checks happen at
// visit time, so whatever f destroys along the way is skipped when its turn comes.
void ForEachBehaviourInTree(GameObject* o, const std::function<void(Behaviour*)>& f) {
  for (Component* c : Snapshot(o->components()))
    if (Behaviour* b = c->AsBehaviour(); b && !b->IsDestroyed()) f(b);
  for (GameObject* child : Snapshot(o->children()))
    if (!child->IsDestroyed()) ForEachBehaviourInTree(child, f);
}
}  // namespace

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
  // Children and components go with their object; make sure their handles read null first.
  MarkDestroyed();
}

// A destroyed parent is treated like null, which makes the object a root of the active scene.
// Under a live parent it takes over the parent's scene and effective activation directly; no
// callbacks are needed because it has no components yet.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(name));
  GameObject* raw = object.get();
  ++hierarchyVersion;
  if (parent && !parent->IsDestroyed()) {
    raw->parentObject = parent;
    raw->transformData.parentRef = &parent->transformData;
    raw->sceneRef = parent->sceneRef;
    raw->activeInHierarchyFlag = parent->activeInHierarchyFlag;
    parent->childList.push_back(std::move(object));
  } else {
    Scene* scene = SceneManager::EnsureActiveScene();
    raw->sceneRef = scene;
    scene->rootList.push_back(std::move(object));
  }
  return raw;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return childList[index].get();
}

void GameObject::SetActive(bool active) {
  if (IsDestroyed() || activeSelfFlag == active) return;
  ++hierarchyVersion;
  activeSelfFlag = active;
  // A root counts as having an active parent. Under an inactive parent only activeSelfFlag changes
  // here, and the effective state follows when the parent is switched on.
  RefreshActive(parentObject ? parentObject->activeInHierarchyFlag : true);
}

// Stops at the first node whose effective state stays the same. If a parent turns on while a child
// has activeSelfFlag false, the child computes false, equal to what it had, and its whole subtree
// is left alone.
void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelfFlag;
  if (now == activeInHierarchyFlag) return;
  activeInHierarchyFlag = now;
  for (Component* c : Snapshot(componentList)) {
    if (Behaviour* b = c->AsBehaviour(); b && !b->IsDestroyed()) b->ApplyActivation(activeInHierarchyFlag);
    // A callback may have flipped this object again; the newer call has done the rest.
    if (IsDestroyed() || activeInHierarchyFlag != now) return;
  }
  // A callback may have moved a child elsewhere, and SetParent has then refreshed it against its
  // new parent, so only children still linked here are passed on.
  for (GameObject* child : Snapshot(childList))
    if (!child->IsDestroyed() && child->parentObject == this) child->RefreshActive(activeInHierarchyFlag);
}

// Updates only the scene pointers of the subtree. The caller moves the owning pointer between
// lists.
void GameObject::SetScene(Scene* s) {
  sceneRef = s;
  for (auto& child : childList) child->SetScene(s);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (IsDestroyed()) return;
  if (newParent && newParent->IsDestroyed()) newParent = nullptr;
  if (newParent == parentObject) return;
  // Walks up from the new parent; meeting this object on the way would mean a cycle cut off from
  // the scene.
  for (GameObject* p = newParent; p; p = p->parentObject) {
    if (p == this) {
      DUNEHOP_ASSERT(false, "GameObject.SetParent: an object cannot become a child of its own descendant");
      Log::Error("GameObject.SetParent: '" + name + "' cannot become a child of its own descendant");
      return;
    }
  }
  // World values must be read before parentRef changes, since afterwards they would be computed
  // through the new parent.
  Vector3 worldPos = transformData.GetPosition();
  float worldRot = transformData.GetRotation();
  Vector3 worldScale = transformData.GetLossyScale();

  auto& from = parentObject ? parentObject->childList : sceneRef->rootList;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Ownership is moved out first, so erase drops an empty pointer instead of deleting this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  ++hierarchyVersion;

  parentObject = newParent;
  transformData.parentRef = newParent ? &newParent->transformData : nullptr;
  if (newParent) {
    newParent->childList.push_back(std::move(self));
    SetScene(newParent->sceneRef);
  } else {
    sceneRef->rootList.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transformData.SetPosition(worldPos);
    transformData.SetRotation(worldRot);
    Vector3 parentScale = newParent ? newParent->transformData.GetLossyScale() : Vector3::One();
    // Local scale is the old world scale divided by the new parent's: 6 under a parent of 2
    // becomes 3. On an axis where the parent's scale is practically zero the world value is kept,
    // avoiding a division by zero.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    transformData.localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                safeDiv(worldScale.z, parentScale.z)};
  }
  // Runs last so that activation callbacks see the new parent, scene and pose.
  RefreshActive(newParent ? newParent->activeInHierarchyFlag : true);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parentObject ? parentObject->childList : sceneRef->rootList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (IsDestroyed()) return;
  auto& list = parentObject ? parentObject->childList : sceneRef->rootList;
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  ++hierarchyVersion;
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The target is the final index, so it needs no shift after the erase. Moving A from 0 to 2 in A
  // B C D leaves B C D, and inserting at 2 gives B C A D.
  list.insert(list.begin() + to, std::move(self));
}

// Takes the first live child with a matching name at each level and does not backtrack: with two
// children called a, "a/b" is null if only the second one has a b. Inactive children match too.
GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* node = this;
  size_t start = 0;
  // The bound includes path.size(), so a trailing slash yields one more, empty part: "a/" looks
  // for a child of a with an empty name.
  while (node && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (const auto& c : node->childList)
      if (!c->IsDestroyed() && c->name == part) {
        next = c.get();
        break;
      }
    node = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return node == this ? nullptr : const_cast<GameObject*>(node);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  DUNEHOP_ASSERT(!IsDestroyed(), "GameObject.AddComponent: the object is already destroyed");
  Component* raw = component.get();
  // The owner is set before activation, because callbacks run by ApplyActivation may reach for the
  // object. On an inactive object activation waits until RefreshActive turns it on.
  raw->owner = this;
  ++hierarchyVersion;
  componentList.push_back(std::move(component));
  if (Behaviour* b = raw->AsBehaviour()) {
    if (Engine* e = Engine::Instance()) e->RegisterBehaviour(b);
    if (activeInHierarchyFlag) b->ApplyActivation(true);
  }
}

// Expires the handles of the whole subtree but frees nothing. The early return lets the destructor
// call it again harmlessly after DestroyImmediate.
void GameObject::MarkDestroyed() {
  if (IsDestroyed()) return;
  ExpireHandles();
  for (auto& c : componentList) c->ExpireHandlesFor();
  for (auto& child : childList) child->MarkDestroyed();
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->IsDestroyed() || object->destroyQueued) return;
  // Keeps a second Destroy in the same frame from queueing the object twice.
  object->destroyQueued = true;
  // Deferring needs an engine to hold the queue; without one the destruction happens inside this
  // call.
  if (Engine* e = Engine::Instance())
    e->QueueDestroy(object);
  else
    DestroyImmediate(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->IsDestroyed()) return;
  if (Engine* e = Engine::Instance())
    e->QueueDestroy(component);
  else
    DestroyImmediate(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  // Disable before destroy, as when an object is deactivated; then OnDestroy for every awoken
  // behaviour of the tree.
  ForEachBehaviourInTree(object, [](Behaviour* b) { b->ApplyActivation(false); });
  // A separate pass, so the tree's behaviours have been told to disable before the first OnDestroy
  // runs. Behaviours that were never awoken get no OnDestroy.
  ForEachBehaviourInTree(object, [](Behaviour* b) {
    if (b->awoken) SafeOnDestroy(b);
  });
  if (object->IsDestroyed()) return;  // a callback destroyed it already
  object->MarkDestroyed();
  ++hierarchyVersion;

  auto& from = object->parentObject ? object->parentObject->childList : object->sceneRef->rootList;
  auto it = std::find_if(from.begin(), from.end(), [object](const auto& p) { return p.get() == object; });
  if (it == from.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  // The object is handed over rather than freed here, since a Snapshot loop further up the call
  // stack may still hold its pointer and ask IsDestroyed.
  if (Engine* e = Engine::Instance())
    e->Bury(std::move(owned));
  else
    orphanObjects().push_back(std::move(owned));
}

void GameObject::DestroyImmediate(Component* component) {
  if (!component || component->IsDestroyed()) return;
  GameObject* owner = component->owner;
  if (Behaviour* b = component->AsBehaviour()) {
    b->ApplyActivation(false);
    if (b->awoken) SafeOnDestroy(b);
  }
  // The callbacks above may have destroyed this component or its whole object, in which case
  // handles are already expired and the unlinking belongs to that call.
  if (component->IsDestroyed()) return;
  component->ExpireHandlesFor();
  ++hierarchyVersion;
  if (!owner) return;
  auto& list = owner->componentList;
  auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
  if (it == list.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  if (Engine* e = Engine::Instance()) e->Bury(std::move(owned));
  // Without an engine nothing iterates components, so freeing now is safe.
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  // Only roots survive; a child goes with its parent, as a view under its scene's canvas must.
  if (!object || object->IsDestroyed() || object->parentObject) return;
  GameObject* root = object;
  Scene* persistent = SceneManager::GetPersistentScene();
  if (root->sceneRef == persistent) return;
  auto& from = root->sceneRef->rootList;
  auto it = std::find_if(from.begin(), from.end(), [root](const auto& p) { return p.get() == root; });
  if (it == from.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  persistent->rootList.push_back(std::move(owned));
  // The parent stays null and the activation flags are untouched, so the move runs no activation
  // callbacks.
  root->SetScene(persistent);
}

namespace {
// False means stop the entire walk; a skipped destroyed or inactive subtree returns true so that
// its siblings are still visited. The child lists are iterated live, so visit must not add, remove
// or re-parent objects in them.
bool Walk(GameObject* o, const std::function<bool(GameObject*)>& visit, bool includeInactive) {
  if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) return true;
  if (!visit(o)) return false;
  for (const auto& c : o->children())
    if (!Walk(c.get(), visit, includeInactive)) return false;
  return true;
}
}  // namespace

void GameObject::ForEachLoaded(const std::function<bool(GameObject*)>& visit, bool includeInactive) {
  for (Scene* s : SceneManager::LoadedScenes())
    for (const auto& root : s->roots())
      if (!Walk(root.get(), visit, includeInactive)) return;
}

GameObject* GameObject::Find(const std::string& name) {
  // A path is anchored at a root: "Root/a/b" splits into the root name "Root" and "a/b" for
  // FindChild. If that misses or ends at an inactive object, later roots of the same name are
  // tried. A name without a slash matches at any depth.
  if (name.find('/') != std::string::npos) {
    std::string rootName = name.substr(0, name.find('/'));
    std::string rest = name.substr(name.find('/') + 1);
    for (Scene* s : SceneManager::LoadedScenes())
      for (const auto& root : s->roots())
        if (root->name == rootName && root->activeInHierarchy() && !root->IsDestroyed())
          if (GameObject* c = root->FindChild(rest); c && c->activeInHierarchy()) return c;
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachLoaded(
      [&](GameObject* o) {
        if (o->name == name) found = o;
        return found == nullptr;
      },
      false);
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
  GameObject* found = nullptr;
  ForEachLoaded(
      [&](GameObject* o) {
        if (o->tag == t) found = o;
        // Returning false at the first match ends the walk, so the earliest object in depth-first
        // order wins.
        return found == nullptr;
      },
      false);
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
  std::vector<GameObject*> out;
  ForEachLoaded(
      [&](GameObject* o) {
        if (o->tag == t) out.push_back(o);
        // Returns true regardless of a match, so the walk goes on and the result keeps depth-first
        // order.
        return true;
      },
      false);
  return out;
}
