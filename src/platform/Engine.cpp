#include "platform/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace {
// A failing callback is logged and the frame goes on, so one broken behaviour cannot stop the game.
template <typename F>
void Guarded(Behaviour* b, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of '" + b->Name() + "' failed: " + e.what());
  }
}
}  // namespace

Engine::Engine(EngineOptions opts, std::unique_ptr<Backend> customBackend) : options(std::move(opts)) {
  if (current) Log::Error("Engine: a second engine replaces the running one");
  current = this;
  Time::Reset();
  Input::Reset();
  backend = customBackend ? std::move(customBackend) : (options.headless ? Backend::CreateNull() : Backend::CreateSdl());
  ok = backend->Init(options, &error);
  if (!ok) return;
  for (const auto& r : EngineSystem::Registered()) systems.push_back(r.factory());
  for (auto& s : systems) s->OnStart(options);
  lastNow = backend->NowSeconds();
  if (!options.firstScene.empty()) SceneManager::LoadSceneNow(options.firstScene);
}

Engine::~Engine() {
  SceneManager::UnloadAll();
  RoutineScheduler::Clear();
  TweenManager::Clear();
  EndOfFrame();
  systems.clear();
  SceneManager::ReleaseScenes();
  if (ok) backend->Shutdown();
  for (Behaviour* b : behaviours) b->registeredWithEngine = false;
  if (current == this) current = nullptr;
}

void Engine::RegisterBehaviour(Behaviour* b) {
  behaviours.push_back(b);
  b->registeredWithEngine = true;
}

void Engine::ForgetBehaviour(Behaviour* b) {
  behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), b), behaviours.end());
  pendingStart.erase(std::remove(pendingStart.begin(), pendingStart.end(), b), pendingStart.end());
}

void Engine::QueueStart(Behaviour* b) { pendingStart.push_back(b); }
void Engine::QueueDestroy(GameObject* o) { pendingDestroyObjects.push_back(o); }
void Engine::QueueDestroy(Component* c) { pendingDestroyComponents.push_back(c); }
void Engine::Bury(std::unique_ptr<GameObject> o) { graveObjects.push_back(std::move(o)); }
void Engine::Bury(std::unique_ptr<Component> c) { graveComponents.push_back(std::move(c)); }

int Engine::BehaviourCount() const {
  return static_cast<int>(std::count_if(behaviours.begin(), behaviours.end(), [](Behaviour* b) { return !b->IsDestroyed(); }));
}

void Engine::NotifySceneUnloaded() {
  for (auto& s : systems) s->OnSceneUnloaded();
}

void Engine::Quit(int code) {
  quitRequested = true;
  exitCode = code;
}

template <typename F>
void Engine::ForEachLiveBehaviour(F&& f) {
  // Callbacks may create or destroy behaviours; the snapshot stays valid because destroyed
  // ones are only freed at the end of the frame.
  snapshot.assign(behaviours.begin(), behaviours.end());
  for (Behaviour* b : snapshot) {
    if (b->IsDestroyed() || !b->started || !b->isActiveAndEnabled()) continue;
    f(b);
  }
}

void Engine::RunStarts() {
  std::vector<Behaviour*> batch;
  batch.swap(pendingStart);
  for (Behaviour* b : batch) {
    if (b->IsDestroyed() || b->started || !b->isActiveAndEnabled()) continue;
    b->started = true;
    Guarded(b, "Start", [b] { b->Start(); });
  }
}

void Engine::FixedPhase() {
  accumulator += Time::deltaTime;
  int steps = 0;
  const double step = Time::fixedDeltaTime;
  while (accumulator + 1e-9 >= step && steps < options.maxFixedStepsPerFrame) {
    float frameDelta = Time::deltaTime;
    Time::inFixedStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::fixedTime += step;
    ForEachLiveBehaviour([](Behaviour* b) { Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); }); });
    for (auto& s : systems) s->FixedStep(Time::fixedDeltaTime);
    for (auto& s : systems) s->PostFixedStep();
    RoutineScheduler::ResumeFixed();
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
    accumulator -= step;
    ++steps;
  }
  // A frame too slow for its steps drops the rest rather than owing it to the next frame.
  if (steps == options.maxFixedStepsPerFrame && accumulator > step) accumulator = 0.0;
}

void Engine::FlushDestroys() {
  while (!pendingDestroyObjects.empty() || !pendingDestroyComponents.empty()) {
    std::vector<Handle<GameObject>> objects;
    objects.swap(pendingDestroyObjects);
    std::vector<Handle<Component>> components;
    components.swap(pendingDestroyComponents);
    for (const auto& c : components) GameObject::DestroyImmediate(c.Get());
    for (const auto& o : objects) GameObject::DestroyImmediate(o.Get());
  }
}

void Engine::EndOfFrame() {
  FlushDestroys();
  SceneManager::ApplyPendingChange();
  // OnDestroy of the unloaded scene may have asked for more destruction.
  FlushDestroys();
  auto gone = [](Behaviour* b) { return b->IsDestroyed(); };
  for (Behaviour* b : behaviours)
    if (b->IsDestroyed()) b->registeredWithEngine = false;
  behaviours.erase(std::remove_if(behaviours.begin(), behaviours.end(), gone), behaviours.end());
  pendingStart.erase(std::remove_if(pendingStart.begin(), pendingStart.end(), gone), pendingStart.end());
  graveComponents.clear();
  graveObjects.clear();
  SceneManager::ReleaseRetired();
}

bool Engine::Frame() {
  if (!ok || quitRequested) return false;
  double now = backend->NowSeconds();
  double dt = backend->IsHeadless() ? 1.0 / options.targetFrameRate : now - lastNow;
  lastNow = now;
  dt = std::clamp(dt, 0.0, 0.1);  // a stalled window must not teleport the game

  Time::frameCount++;
  Time::unscaledDeltaTime = static_cast<float>(dt);
  Time::unscaledTime += dt;
  Time::deltaTime = static_cast<float>(dt * Time::timeScale);
  Time::time += Time::deltaTime;

  Input::BeginFrame();
  if (!backend->PollEvents()) quitRequested = true;
  for (auto& s : systems) s->PreUpdate();
  MainThreadQueue::Drain();

  RunStarts();
  FixedPhase();
  ForEachLiveBehaviour([](Behaviour* b) { Guarded(b, "Update", [b] { b->Update(); }); });
  RoutineScheduler::ResumeFrame();
  TweenManager::Update();
  ForEachLiveBehaviour([](Behaviour* b) { Guarded(b, "LateUpdate", [b] { b->LateUpdate(); }); });
  for (auto& s : systems) s->PostLateUpdate();
  for (auto& s : systems) s->Render();

  EndOfFrame();
  for (auto& s : systems) s->EndFrame();

  if (options.maxFrames >= 0 && Time::frameCount >= options.maxFrames) quitRequested = true;
  backend->WaitForNextFrame(1.0 / options.targetFrameRate);
  return !quitRequested;
}

int Engine::Run() {
  if (!ok) return 1;
  while (Frame()) {
  }
  return exitCode;
}
