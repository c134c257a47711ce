#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

// A set of root objects built by code. One scene is active at a time; a second, permanent
// scene holds the objects marked to survive scene changes.
class Scene {
 public:
  explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
  ~Scene();
  const std::string name;

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return rootList; }
  int rootCount() const { return static_cast<int>(rootList.size()); }

 private:
  friend class GameObject;
  friend class SceneManager;
  std::vector<std::unique_ptr<GameObject>> rootList;
};

// Builds scenes by name and swaps them at the end of the frame.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);

  // Asks for a change; it happens at the end of the current frame. The last request wins.
  static void LoadScene(const std::string& name);
  static const std::string& PendingScene();
  // Unloads the active scene (destroying its objects) and builds the named one now.
  static bool LoadSceneNow(const std::string& name);

  static Scene* GetActiveScene();
  static Scene* GetPersistentScene();
  static std::vector<Scene*> LoadedScenes();

  // Engine internals.
  static void ApplyPendingChange();
  static void UnloadAll();
  static void ReleaseScenes();
  static void ReleaseRetired();  // after the buried objects of unloaded scenes are freed  // after UnloadAll and once the buried objects are freed
  static Scene* EnsureActiveScene();
};

#define REGISTER_SCENE(sceneName, builder) \
  static const bool registeredScene_##builder = (SceneManager::Register(sceneName, builder), true)
