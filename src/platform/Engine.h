#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/EngineSystem.h"
#include "platform/FrameInterpolation.h"
#include "platform/Handle.h"

class Behaviour;
class GameObject;
class Component;

struct EngineOptions {
  bool headless = true;            // null backend: no window, no sound, virtual clock
  int64_t maxFrames = -1;          // stop after this many frames; -1 runs until quit
  int targetFrameRate = 60;        // frames per second the loop paces itself to (at least; see vsync)
  bool frameCap = true;            // off: frames follow each other at once (benchmarks)
  bool vsync = true;               // present in step with the display; the loop then paces to its rate
  bool drawHeadless = false;       // headless: draw every frame offscreen as a window would (benchmarks)
  int maxFixedStepsPerFrame = 5;   // a slow frame drops physics time instead of spiralling
  int width = 1280;                // window or offscreen size in pixels
  int height = 720;
  std::string title = "Dune Hop";
  std::string firstScene;          // scene loaded when the engine starts; empty loads none
};

// The game loop. One per process in the game; tests make one per test. Each frame:
// input, main-thread queue, Start, fixed steps (FixedUpdate, physics, reports, fixed waits),
// Update, routines, tweens, LateUpdate, drawing, then end-of-frame destruction and scene swap.
class Engine {
 public:
  explicit Engine(EngineOptions options = {}, std::unique_ptr<Backend> backend = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Instance() { return current; }

  // False when the backend could not start (see Error()).
  bool Ok() const { return ok; }
  const std::string& Error() const { return error; }

  // Runs one frame; returns false once the run should end.
  bool Frame();
  // Runs frames until quit, the window closes or maxFrames is reached. Returns the exit code.
  int Run();
  void Quit(int exitCode = 0);
  bool QuitRequested() const { return quitRequested; }

  const EngineOptions& Options() const { return options; }
  // Poses of moving objects as drawn between fixed steps.
  FrameInterpolation& Interpolation() { return interpolation; }
  Backend& GetBackend() { return *backend; }

  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Engine internals used by GameObject and Behaviour.
  void RegisterBehaviour(Behaviour* b);
  void ForgetBehaviour(Behaviour* b);
  void QueueStart(Behaviour* b);
  void QueueDestroy(GameObject* o);
  void QueueDestroy(Component* c);
  void Bury(std::unique_ptr<GameObject> o);
  void Bury(std::unique_ptr<Component> c);
  int BehaviourCount() const;
  void NotifySceneUnloaded();

  // The per-frame callbacks. Each has its own list holding only the behaviours whose class
  // overrides it, so the many behaviours without one cost nothing per frame.
  enum Callback { FIXED_UPDATE, UPDATE, LATE_UPDATE, CALLBACK_COUNT };
  // Behaviours listed for a callback and not destroyed (a count).
  int ListedCount(Callback callback) const;

 private:
  void RunStarts();
  void FixedPhase();
  void EndOfFrame();
  void FlushDestroys();
  template <typename F>
  void ForEachLiveBehaviour(Callback callback, F&& f);
  void CompactCallbackLists();

  static inline Engine* current = nullptr;
  EngineOptions options;
  std::unique_ptr<Backend> backend;
  std::vector<std::unique_ptr<EngineSystem>> systems;
  std::vector<Behaviour*> behaviours;
  // Registration order, holding only the behaviours whose class overrides that callback.
  std::vector<Behaviour*> callbackLists[CALLBACK_COUNT];
  int walking = 0;                  // callback walks in progress
  bool callbackListHoles = false;  // a behaviour was forgotten during a walk
  std::vector<Behaviour*> pendingStart;
  // Weak, so an object freed meanwhile (a scene unload buries and frees it) is simply skipped.
  std::vector<Handle<GameObject>> pendingDestroyObjects;
  std::vector<Handle<Component>> pendingDestroyComponents;
  std::vector<std::unique_ptr<GameObject>> graveObjects;
  std::vector<std::unique_ptr<Component>> graveComponents;
  FrameInterpolation interpolation;
  double accumulator = 0.0;
  double lastNow = 0.0;
  bool ok = false;
  bool quitRequested = false;
  int exitCode = 0;
  std::string error;
};
