#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

class Behaviour;

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
  enum class Kind { NEXT_FRAME, SECONDS, SECONDS_REALTIME, FIXED_UPDATE, UNTIL, CHILD };
  Kind kind = Kind::NEXT_FRAME;
  double until = 0.0;             // seconds on the scaled or unscaled clock
  std::function<bool()> predicate;
  uint64_t child = 0;             // routine id the parent waits on
  int64_t setFrame = 0;           // frame on which the wait began; no wait ends on that frame
};

// The return type of a routine: a C++20 coroutine owned by a Behaviour. It does nothing until
// started with Behaviour::StartRoutine (or awaited from another routine).
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    uint64_t id = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine frame (the scheduler takes it).
  HandleType Release() { return std::exchange(handle, {}); }

  // Awaiting a routine from another routine runs it as a child: the parent resumes when it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(HandleType parent);
  void await_resume() const noexcept {}

 private:
  HandleType handle;
};

// Identifies a started routine; 0 is "none".
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

namespace RoutineAwait {
// Shared by every awaiter: records the wait in the promise and suspends.
struct Base {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h);
  void await_resume() const noexcept {}
};
}  // namespace RoutineAwait

// Waits this many seconds of scaled game time (holds while timeScale is 0).
RoutineAwait::Base WaitForSeconds(float seconds);
// Waits this many seconds of unscaled time.
RoutineAwait::Base WaitForSecondsRealtime(float seconds);
// Resumes right after the next fixed physics step.
RoutineAwait::Base WaitForFixedUpdate();
// Resumes on the first frame on which the predicate is true (checked once a frame).
RoutineAwait::Base WaitUntil(std::function<bool()> predicate);
// Resumes on the next frame.
RoutineAwait::Base NextFrame();

// The scheduler behind routines; the engine drives it, behaviours start and stop through it.
class RoutineScheduler {
 public:
  static RoutineId Start(Behaviour* owner, Routine routine);
  static void Stop(RoutineId id);
  static void StopAll(Behaviour* owner);
  static bool IsRunning(RoutineId id);
  static int Count();
  // Called by the engine once a frame after Update, and after each fixed step.
  static void ResumeFrame();
  static void ResumeFixed();
  static void Clear();
  // Internal: starts a child routine for Routine::await_suspend.
  static uint64_t StartChild(Routine::HandleType child, Routine::HandleType parent);
};
