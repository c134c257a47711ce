#include "platform/Scene.h"

#include <map>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
  static std::map<std::string, SceneManager::Builder> registry;
  return registry;
}
std::unique_ptr<Scene> activeScene;
std::unique_ptr<Scene> persistentScene;
std::string pendingScene;
// Unloaded scenes stay until the engine frees the buried objects that still point at them.
std::vector<std::unique_ptr<Scene>> retiredScenes;

// The engine frees the scenes itself. Reaching here with scenes still held means exit() was called
// mid-run (Xlib does that when the display goes away): the registries their objects would unregister
// from are already destroyed, so the objects are left to the operating system.
struct AbandonAtExit {
  ~AbandonAtExit() {
    (void)activeScene.release();
    (void)persistentScene.release();
    for (auto& scene : retiredScenes) (void)scene.release();
  }
} abandonAtExit;

void DestroyRoots(Scene& scene) {
  std::vector<GameObject*> roots;
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  for (GameObject* r : roots) GameObject::DestroyImmediate(r);
}
}  // namespace

Scene::~Scene() = default;

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return Registry().count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) { pendingScene = name; }

const std::string& SceneManager::PendingScene() { return pendingScene; }

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    return false;
  }
  if (activeScene) DestroyRoots(*activeScene);
  if (Engine* e = Engine::Instance()) e->NotifySceneUnloaded();
  if (activeScene) retiredScenes.push_back(std::move(activeScene));
  activeScene = std::make_unique<Scene>(name);
  Builder builder = it->second;  // the builder may register scenes itself
  builder(*activeScene);
  return true;
}

void SceneManager::ApplyPendingChange() {
  if (pendingScene.empty()) return;
  std::string name;
  name.swap(pendingScene);
  LoadSceneNow(name);
}

Scene* SceneManager::GetActiveScene() { return activeScene.get(); }

Scene* SceneManager::GetPersistentScene() {
  if (!persistentScene) persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
  return persistentScene.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  if (activeScene) out.push_back(activeScene.get());
  if (persistentScene) out.push_back(persistentScene.get());
  return out;
}

Scene* SceneManager::EnsureActiveScene() {
  if (!activeScene) activeScene = std::make_unique<Scene>("Untitled");
  return activeScene.get();
}

void SceneManager::UnloadAll() {
  pendingScene.clear();
  if (activeScene) DestroyRoots(*activeScene);
  if (persistentScene) DestroyRoots(*persistentScene);
}

void SceneManager::ReleaseRetired() { retiredScenes.clear(); }

void SceneManager::ReleaseScenes() {
  retiredScenes.clear();
  activeScene.reset();
  persistentScene.reset();
}
