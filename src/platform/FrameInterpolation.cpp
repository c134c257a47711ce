#include "platform/FrameInterpolation.h"

#include <algorithm>

#include "platform/GameObject.h"

FrameInterpolation::Pose FrameInterpolation::Read(const GameObject* object) {
  const Transform& t = object->transform();
  return {{t.localPosition.x, t.localPosition.y}, t.localRotation};
}

void FrameInterpolation::Write(GameObject* object, const Pose& pose) {
  Transform& t = object->transform();
  t.localPosition.x = pose.position.x;
  t.localPosition.y = pose.position.y;
  t.localRotation = pose.rotation;
}

FrameInterpolation::Entry* FrameInterpolation::Find(const GameObject* object) {
  for (auto& e : entries)
    if (e.object.Get() == object) return &e;
  return nullptr;
}

void FrameInterpolation::Track(GameObject* object) {
  if (!object || Find(object)) return;
  Entry e;
  e.object = object;
  entries.push_back(e);
}

void FrameInterpolation::Untrack(GameObject* object) {
  if (applied) Restore();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [object](const Entry& e) { return e.object.Get() == object; }),
                entries.end());
}

void FrameInterpolation::Snap(GameObject* object) {
  if (Entry* e = Find(object)) e->valid = false;
}

void FrameInterpolation::DropDead() {
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.object; }),
                entries.end());
}

void FrameInterpolation::RecordStep() {
  if (applied) Restore();
  DropDead();
  for (auto& e : entries) {
    const Pose now = Read(e.object.Get());
    e.previous = e.valid ? e.current : now;
    e.current = now;
    e.valid = true;
  }
}

void FrameInterpolation::SetFraction(float value) { fraction = std::clamp(value, 0.0f, 1.0f); }

void FrameInterpolation::Apply() {
  if (applied) return;
  DropDead();
  for (auto& e : entries) {
    e.applied = false;
    if (!e.valid) continue;
    GameObject* object = e.object.Get();
    const Pose now = Read(object);
    if (!(now == e.current)) {
      // Moved outside the fixed steps: that is where it is now, with nothing to blend from.
      e.previous = e.current = now;
      continue;
    }
    if (e.previous == e.current) continue;
    e.simulated = now;
    e.drawn.position = Vector2::Lerp(e.previous.position, e.current.position, fraction);
    e.drawn.rotation = e.previous.rotation + Mathf::DeltaAngle(e.previous.rotation, e.current.rotation) * fraction;
    Write(object, e.drawn);
    e.applied = true;
  }
  applied = true;
}

void FrameInterpolation::Restore() {
  if (!applied) return;
  applied = false;
  for (auto& e : entries) {
    if (!e.applied) continue;
    e.applied = false;
    GameObject* object = e.object.Get();
    // Only a pose still as drawn goes back: whatever wrote it meanwhile wins.
    if (object && Read(object) == e.drawn) Write(object, e.simulated);
  }
}
