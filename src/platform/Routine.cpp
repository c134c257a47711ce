/*
 * Runs coroutines cooperatively from one table ordered by id. Start and StartChild put a handle in
 * the table and step it at once, up to its first wait. A co_await leaves a RoutineWait in the
 * promise, and ResumeFrame or ResumeFixed steps the routine again once that wait is over. Stopping
 * goes through Cancel, which ends a suspended routine on the spot but only marks one that is
 * executing, leaving Step to end it at its next suspension.
 */
#include "platform/Routine.h"

#include <map>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {
struct Entry {
  Behaviour* owner = nullptr;
  Routine::HandleType handle;
  uint64_t parent = 0;
  bool running = false;
  bool cancelled = false;
};

// Ordered by id, so routines resume in the order they were started.
std::map<uint64_t, Entry>& Entries() {
  static std::map<uint64_t, Entry> entries;
  return entries;
}
uint64_t nextId = 0;
// Absorbs rounding in the clocks: a wait until 0.5 ends at 0.4999995 instead of a frame later.
constexpr double TIME_EPSILON = 1e-6;

void Finish(uint64_t id) {
  auto& entries = Entries();
  auto it = entries.find(id);
  if (it == entries.end()) return;
  Routine::HandleType h = it->second.handle;
  // The entry goes first, because destroying the frame runs destructors that may call the
  // scheduler again.
  entries.erase(it);
  if (h) h.destroy();
}

// Runs the routine up to its next wait; ends it when it returns or was stopped meanwhile.
void Step(uint64_t id) {
  auto& entries = Entries();
  auto it = entries.find(id);
  if (it == entries.end() || it->second.cancelled) return;
  Routine::HandleType h = it->second.handle;
  it->second.running = true;
  h.resume();
  // The resumed code may start or stop routines, so the entry is looked up afresh.
  it = entries.find(id);
  if (it == entries.end()) return;
  it->second.running = false;
  if (it->second.cancelled || h.done()) Finish(id);
}

void Cancel(uint64_t id) {
  auto& entries = Entries();
  auto it = entries.find(id);
  if (it == entries.end()) return;
  std::vector<uint64_t> children;
  for (auto& [cid, e] : entries)
    if (e.parent == id) children.push_back(cid);
  // A routine can stop itself through code it calls; destroying its frame while it executes would
  // be undefined behaviour.
  if (it->second.running)
    it->second.cancelled = true;
  else
    Finish(id);
  for (uint64_t c : children) Cancel(c);
}

bool Ready(const RoutineWait& w) {
  if (w.kind == RoutineWait::Kind::FIXED_UPDATE) return false;
  // A parent's id is lower than its child's, so it is checked first: if child 6 ends during a
  // ResumeFrame pass, parent 5 resumes on the next pass.
  if (w.kind == RoutineWait::Kind::CHILD) return !RoutineScheduler::IsRunning(RoutineId{w.child});
  if (Time::frameCount <= w.setFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::NEXT_FRAME:
      return true;
    case RoutineWait::Kind::SECONDS:
      return Time::time + TIME_EPSILON >= w.until;
    case RoutineWait::Kind::SECONDS_REALTIME:
      return Time::unscaledTime + TIME_EPSILON >= w.until;
    case RoutineWait::Kind::UNTIL:
      return !w.predicate || w.predicate();
    default:
      return false;
  }
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  // Rethrown only to read its message. Nothing escapes, so the coroutine reaches its final
  // suspension, Step removes it, and a waiting parent carries on as after a normal return.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle) handle.destroy();
    handle = std::exchange(o.handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

bool Routine::await_suspend(HandleType parent) {
  HandleType child = Release();
  // Returning false lets the parent continue without suspending; an empty routine counts as
  // finished.
  if (!child) return false;
  uint64_t id = RoutineScheduler::StartChild(child, parent);
  if (!RoutineScheduler::IsRunning(RoutineId{id})) return false;  // finished without waiting
  parent.promise().wait = RoutineWait{RoutineWait::Kind::CHILD, 0.0, nullptr, id, Time::frameCount};
  return true;
}

void RoutineAwait::Base::await_suspend(Routine::HandleType h) {
  wait.setFrame = Time::frameCount;
  h.promise().wait = std::move(wait);
}

RoutineAwait::Base WaitForSeconds(float seconds) {
  return {RoutineWait{RoutineWait::Kind::SECONDS, Time::time + seconds, nullptr, 0, 0}};
}
RoutineAwait::Base WaitForSecondsRealtime(float seconds) {
  return {RoutineWait{RoutineWait::Kind::SECONDS_REALTIME, Time::unscaledTime + seconds, nullptr, 0, 0}};
}
RoutineAwait::Base WaitForFixedUpdate() { return {RoutineWait{RoutineWait::Kind::FIXED_UPDATE, 0, nullptr, 0, 0}}; }
RoutineAwait::Base WaitUntil(std::function<bool()> predicate) {
  return {RoutineWait{RoutineWait::Kind::UNTIL, 0, std::move(predicate), 0, 0}};
}
RoutineAwait::Base NextFrame() { return {RoutineWait{RoutineWait::Kind::NEXT_FRAME, 0, nullptr, 0, 0}}; }

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::HandleType h = routine.Release();
  if (!h) return {};
  uint64_t id = ++nextId;
  h.promise().id = id;
  // Registered before the first step, so code running in it can already look up or stop this id.
  Entries()[id] = Entry{owner, h, 0, false, false};
  Step(id);
  return RoutineId{id};
}

uint64_t RoutineScheduler::StartChild(Routine::HandleType child, Routine::HandleType parent) {
  uint64_t parentId = parent.promise().id;
  auto& entries = Entries();
  auto it = entries.find(parentId);
  // The child takes its parent's owner, so StopAll for that owner reaches it too.
  Behaviour* owner = it != entries.end() ? it->second.owner : nullptr;
  uint64_t id = ++nextId;
  child.promise().id = id;
  entries[id] = Entry{owner, child, parentId, false, false};
  Step(id);
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  if (id) Cancel(id.value);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  std::vector<uint64_t> ids;
  for (auto& [id, e] : Entries())
    if (e.owner == owner) ids.push_back(id);
  for (uint64_t id : ids) Cancel(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) {
  auto it = Entries().find(id.value);
  return it != Entries().end() && !it->second.cancelled;
}

int RoutineScheduler::Count() { return static_cast<int>(Entries().size()); }

void RoutineScheduler::ResumeFrame() {
  // Works on a copy of the ids because steps change the map; routines started during the pass have
  // already run to their first wait and are left for the next one.
  std::vector<uint64_t> ids;
  ids.reserve(Entries().size());
  for (auto& [id, e] : Entries()) ids.push_back(id);
  for (uint64_t id : ids) {
    auto it = Entries().find(id);
    if (it == Entries().end() || it->second.cancelled || it->second.running) continue;
    if (Ready(it->second.handle.promise().wait)) Step(id);
  }
}

void RoutineScheduler::ResumeFixed() {
  // Choosing before stepping keeps a routine that waits for another fixed step from running twice
  // in this one.
  std::vector<uint64_t> ids;
  for (auto& [id, e] : Entries())
    if (e.handle.promise().wait.kind == RoutineWait::Kind::FIXED_UPDATE && !e.cancelled && !e.running)
      ids.push_back(id);
  for (uint64_t id : ids) Step(id);
}

void RoutineScheduler::Clear() {
  std::vector<uint64_t> ids;
  for (auto& [id, e] : Entries()) ids.push_back(id);
  for (uint64_t id : ids) Cancel(id);
}
