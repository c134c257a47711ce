#include "platform/Behaviour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
using Callback = void (Behaviour::*)();

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
constexpr bool CAN_READ_VTABLE = true;

// The function a virtual call of callback on b lands in. On this ABI (GCC and Clang on x86) a
// pointer to a virtual member function holds one plus the byte offset of its vtable slot.
const void* Target(const Behaviour* b, Callback callback) {
  struct {
    uintptr_t ptr;
    ptrdiff_t adj;
  } rep;
  static_assert(sizeof rep == sizeof callback);
  std::memcpy(&rep, &callback, sizeof rep);
  if ((rep.ptr & 1u) == 0) return nullptr;
  const char* vtable = nullptr;
  std::memcpy(&vtable, reinterpret_cast<const char*>(b) + rep.adj, sizeof vtable);
  const void* target = nullptr;
  std::memcpy(&target, vtable + (rep.ptr - 1), sizeof target);
  return target;
}
#else
constexpr bool CAN_READ_VTABLE = false;
const void* Target(const Behaviour*, Callback) { return nullptr; }
#endif

struct Slot {
  Callback callback;
  unsigned bit;
};
}  // namespace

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

unsigned Behaviour::OverriddenCallbacks() const {
  static const Slot SLOTS[] = {{&Behaviour::FixedUpdate, FIXED_UPDATE_BIT},
                               {&Behaviour::Update, UPDATE_BIT},
                               {&Behaviour::LateUpdate, LATE_UPDATE_BIT}};
  // Elsewhere every behaviour is simply listed for every callback.
  if (!CAN_READ_VTABLE) return FIXED_UPDATE_BIT | UPDATE_BIT | LATE_UPDATE_BIT;
  static const std::array<const void*, 3> BASE = [] {
    const Behaviour plain;
    std::array<const void*, 3> targets{};
    for (size_t i = 0; i < targets.size(); ++i) targets[i] = Target(&plain, SLOTS[i].callback);
    return targets;
  }();
  unsigned bits = 0;
  for (size_t i = 0; i < BASE.size(); ++i) {
    const void* target = Target(this, SLOTS[i].callback);
    // An unreadable slot counts as overridden: listing too much only costs time.
    if (!target || target != BASE[i]) bits |= SLOTS[i].bit;
  }
  return bits;
}
