#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/Log.h"

Behaviour::~Behaviour() {
  RoutineScheduler::StopAll(this);
  // Freed without going through destruction (the engine compacts those): drop the raw pointer.
  if (registeredWithEngine)
    if (Engine* e = Engine::Instance()) e->ForgetBehaviour(this);
}

void Behaviour::SetEnabled(bool value) {
  if (enabledFlag == value || IsDestroyed()) return;
  enabledFlag = value;
  GameObject* o = gameObject();
  if (!o || !o->activeInHierarchy()) return;
  if (value) {
    if (!enableCalled) {
      enableCalled = true;
      OnEnable();
    }
    if (!started)
      if (Engine* e = Engine::Instance()) e->QueueStart(this);
  } else if (enableCalled) {
    enableCalled = false;
    OnDisable();
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabledFlag && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::ApplyActivation(bool active) {
  if (active) {
    if (!awoken) {
      awoken = true;
      Awake();
    }
    if (IsDestroyed() || !gameObject()->activeInHierarchy()) return;
    if (enabledFlag && !enableCalled) {
      enableCalled = true;
      OnEnable();
    }
    if (!started && enabledFlag)
      if (Engine* e = Engine::Instance()) e->QueueStart(this);
  } else {
    if (enableCalled) {
      enableCalled = false;
      OnDisable();
    }
    // Routines end with their object's activation, as in the engines this game was designed for.
    StopAllRoutines();
  }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Error("StartRoutine: '" + Name() + "' is inactive; the routine does not run");
    return {};
  }
  return RoutineScheduler::Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { RoutineScheduler::Stop(id); }
void Behaviour::StopAllRoutines() { RoutineScheduler::StopAll(this); }
