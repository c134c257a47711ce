/*
 * Drives the game: the constructor brings up the backend, the systems and the first scene, and Run
 * repeats Frame until something asks to quit. Frame measures time, then takes behaviours through
 * their callbacks and systems through their hooks in a fixed order. Behaviours are held as raw
 * pointers in several lists, so destruction is queued during the frame and carried out in
 * EndOfFrame, which clears the lists before it frees the memory. A behaviour freed by another
 * route removes itself through ForgetBehaviour.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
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
#include "platform/debug/FrameStats.h"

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

// Time and input are reset before the backend starts, so nothing carries over from an earlier
// engine. When Init fails, no system or scene is created, Frame returns false and Run returns 1.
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

// The order matters: scenes are unloaded and their destruction flushed while the systems still
// exist, and the systems go before the backend they may be using. Behaviours still listed have
// their flag cleared, so their destructors do not call back into this engine. The current pointer
// is cleared only if no later engine has taken it over.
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
  const unsigned overridden = b->OverriddenCallbacks();
  if (overridden & Behaviour::FIXED_UPDATE_BIT) callbackLists[FIXED_UPDATE].push_back(b);
  if (overridden & Behaviour::UPDATE_BIT) callbackLists[UPDATE].push_back(b);
  if (overridden & Behaviour::LATE_UPDATE_BIT) callbackLists[LATE_UPDATE].push_back(b);
}

// Called from the behaviour's destructor, so no list that outlives this call may still hold the
// pointer.
void Engine::ForgetBehaviour(Behaviour* b) {
  behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), b), behaviours.end());
  pendingStart.erase(std::remove(pendingStart.begin(), pendingStart.end(), b), pendingStart.end());
  for (auto& list : callbackLists) {
    if (walking == 0) {
      list.erase(std::remove(list.begin(), list.end(), b), list.end());
      continue;
    }
    // A walk holds indices into the list: leave a hole rather than shift the rest under it.
    std::replace(list.begin(), list.end(), b, static_cast<Behaviour*>(nullptr));
    // Makes EndOfFrame compact the lists even if nothing was buried in this frame.
    callbackListHoles = true;
  }
}

void Engine::QueueStart(Behaviour* b) { pendingStart.push_back(b); }
void Engine::QueueDestroy(GameObject* o) { pendingDestroyObjects.push_back(o); }
void Engine::QueueDestroy(Component* c) { pendingDestroyComponents.push_back(c); }
void Engine::Bury(std::unique_ptr<GameObject> o) { graveObjects.push_back(std::move(o)); }
void Engine::Bury(std::unique_ptr<Component> c) { graveComponents.push_back(std::move(c)); }

int Engine::BehaviourCount() const {
  return static_cast<int>(std::count_if(behaviours.begin(), behaviours.end(), [](Behaviour* b) { return !b->IsDestroyed(); }));
}

int Engine::ListedCount(Callback callback) const {
  const auto& list = callbackLists[callback];
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](Behaviour* b) { return b && !b->IsDestroyed(); }));
}

void Engine::NotifySceneUnloaded() {
  for (auto& s : systems) s->OnSceneUnloaded();
}

// Does not cut the current frame short: the remaining phases still run, and then Frame returns
// false.
void Engine::Quit(int code) {
  quitRequested = true;
  exitCode = code;
}

template <typename F>
void Engine::ForEachLiveBehaviour(Callback callback, F&& f) {
  // Callbacks may create or destroy behaviours. Ones created meanwhile are appended past the end
  // of this walk (they have not started anyway); destroyed ones stay until the end of the frame.
  std::vector<Behaviour*>& list = callbackLists[callback];
  const size_t count = list.size();
  ++walking;
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];  // read afresh: the list may have grown into a new buffer
    if (!b || b->IsDestroyed() || !b->started || !b->isActiveAndEnabled()) continue;
    f(b);
  }
  --walking;
}

void Engine::CompactCallbackLists() {
  auto gone = [](Behaviour* b) { return !b || b->IsDestroyed(); };
  for (auto& list : callbackLists) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
  callbackListHoles = false;
}

// The queue is swapped out first, so a behaviour queued by another's Start waits for the next
// frame. One that is inactive by now is dropped here and queued again by its next activation. It
// may be queued twice by being switched off and on, which the started flag catches; that flag is
// set before the call, so a Start that throws is not repeated.
void Engine::RunStarts() {
  std::vector<Behaviour*> batch;
  batch.swap(pendingStart);
  for (Behaviour* b : batch) {
    if (b->IsDestroyed() || b->started || !b->isActiveAndEnabled()) continue;
    b->started = true;
    Guarded(b, "Start", [b] { b->Start(); });
  }
}

// Turns uneven frame time into equal steps and carries the remainder over. With a step of 0.02 s
// and frames of 0.0167 s, the first frame runs no step, and the second reaches 0.0333, runs one
// and keeps 0.0133, which gives a drawing fraction of about 0.67.
void Engine::FixedPhase() {
  accumulator += Time::deltaTime;
  int steps = 0;
  const double step = Time::fixedDeltaTime;
  // The small tolerance lets a sum that rounding left just under a full step still count as one.
  // The remainder can then fall slightly below zero, which SetFraction clamps.
  while (accumulator + 1e-9 >= step && steps < options.maxFixedStepsPerFrame) {
    float frameDelta = Time::deltaTime;
    interpolation.BeforeStep();
    Time::inFixedStep = true;
    // Code that reads deltaTime inside a fixed step gets the step's length; the frame's own value
    // is put back after the step, for Update and the next pass.
    Time::deltaTime = Time::fixedDeltaTime;
    Time::fixedTime += step;
    ForEachLiveBehaviour(FIXED_UPDATE, [](Behaviour* b) { Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); }); });
    for (auto& s : systems) s->FixedStep(Time::fixedDeltaTime);
    // A separate loop, so every system has finished its step before any of them delivers reports.
    for (auto& s : systems) s->PostFixedStep();
    RoutineScheduler::ResumeFixed();
    interpolation.RecordStep();
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
    accumulator -= step;
    ++steps;
  }
  // A frame too slow for its steps drops the rest rather than owing it to the next frame.
  if (steps == options.maxFixedStepsPerFrame && accumulator > step) accumulator = 0.0;
  FrameStats::physicsSteps = steps;
  interpolation.SetFraction(step > 0.0 ? static_cast<float>(accumulator / step) : 0.0f);
}

// Destroying one batch can queue more, so this repeats until both queues stay empty. Swapping each
// queue into a local keeps those additions from disturbing the vector being walked.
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
  // Destruction always buries, so a frame that buried nothing has nothing to drop from the lists.
  if (!graveObjects.empty() || !graveComponents.empty() || callbackListHoles) {
    auto gone = [](Behaviour* b) { return b->IsDestroyed(); };
    // With the flag cleared, the destructors run by the grave clearing below do not search the
    // lists again.
    for (Behaviour* b : behaviours)
      if (b->IsDestroyed()) b->registeredWithEngine = false;
    behaviours.erase(std::remove_if(behaviours.begin(), behaviours.end(), gone), behaviours.end());
    pendingStart.erase(std::remove_if(pendingStart.begin(), pendingStart.end(), gone), pendingStart.end());
    CompactCallbackLists();
  }
  // Freed only now that the lists have let go of their pointers to these objects.
  graveComponents.clear();
  graveObjects.clear();
  SceneManager::ReleaseRetired();
}

bool Engine::Frame() {
  if (!ok || quitRequested) return false;
  const auto frameStart = std::chrono::steady_clock::now();
  double now = backend->NowSeconds();
  // A headless frame lasts exactly one target frame whatever the clock says, 1/60 s by default.
  double dt = backend->IsHeadless() ? 1.0 / options.targetFrameRate : now - lastNow;
  lastNow = now;
  // Keeps the real length, while the game gets the clamped one. After a 0.5 s stall this holds 0.5
  // and dt becomes 0.1, which at normal time scale is five fixed steps of 0.02 s.
  Time::wallDeltaTime = static_cast<float>(std::max(dt, 0.0));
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
  const auto physicsStart = std::chrono::steady_clock::now();
  FixedPhase();
  FrameStats::physicsMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - physicsStart).count();
  ForEachLiveBehaviour(UPDATE, [](Behaviour* b) { Guarded(b, "Update", [b] { b->Update(); }); });
  RoutineScheduler::ResumeFrame();
  TweenManager::Update();
  ForEachLiveBehaviour(LATE_UPDATE, [](Behaviour* b) { Guarded(b, "LateUpdate", [b] { b->LateUpdate(); }); });
  for (auto& s : systems) s->PostLateUpdate();
  const auto drawStart = std::chrono::steady_clock::now();
  FrameStats::simulationMs = std::chrono::duration<double, std::milli>(drawStart - frameStart).count();
  // Cleared before Render because whatever it holds afterwards is subtracted from the drawing time
  // below.
  FrameStats::presentMs = 0.0;
  // Blended poses exist only while the systems render. Restore must follow before any game code
  // runs, or the simulation would continue from drawn positions.
  interpolation.Apply();
  for (auto& s : systems) s->Render();
  interpolation.Restore();
  FrameStats::drawMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart).count() - FrameStats::presentMs;
  FrameStats::EndDraw();

  EndOfFrame();
  for (auto& s : systems) s->EndFrame();

  // The frame count was raised at the start of this frame, so a limit of 1 ends the run after the
  // first frame.
  if (options.maxFrames >= 0 && Time::frameCount >= options.maxFrames) quitRequested = true;
  FrameStats::frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
  backend->WaitForNextFrame(1.0 / options.targetFrameRate);
  return !quitRequested;
}

int Engine::Run() {
  if (!ok) return 1;
  while (Frame()) {
  }
  return exitCode;
}
