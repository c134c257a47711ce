/*
 * Smooths drawing between fixed steps by blending the results of the last two. RecordStep stores
 * those results, SetFraction says how far the frame lies between them, Apply writes the blended
 * values into the live objects and Restore takes them out after drawing. The applied flag tells
 * whether drawn values are in place; steps and removals restore first, so they work on simulated
 * values.
 */
#include "platform/FrameInterpolation.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"

FrameInterpolation::Pose FrameInterpolation::Read(const GameObject* object) {
  const Transform& t = object->transform();
  return {{t.localPosition.x, t.localPosition.y}, t.localRotation};
}

// Leaves z alone, since a pose holds only x, y and the rotation.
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
  // Must come before the erase: without its entry, the object could no longer be given its
  // simulated pose back.
  if (applied) Restore();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [object](const Entry& e) { return e.object.Get() == object; }),
                entries.end());
}

// The pointer must stay valid as long as the owner lives, because only the owner's handle is
// checked before it is read or written.
void FrameInterpolation::TrackValue(Component* owner, float* value) {
  if (!owner || !value) return;
  for (const auto& v : values)
    if (v.value == value && v.owner.Get() == owner) return;
  ValueEntry v;
  v.owner = owner;
  v.value = value;
  values.push_back(v);
}

// A follower has one leader, so a repeated call replaces leader and share. It is shifted only if
// the leader is itself tracked.
void FrameInterpolation::Follow(GameObject* follower, GameObject* leader, Vector2 share) {
  if (!follower || !leader) return;
  for (auto& f : followers) {
    if (f.object.Get() != follower) continue;
    f.leader = leader;
    f.share = share;
    return;
  }
  Follower f;
  f.object = follower;
  f.leader = leader;
  f.share = share;
  followers.push_back(f);
}

// Forgets the history, so a teleport is not drawn as a slide: the next recorded step sets previous
// and current to the same value.
void FrameInterpolation::Snap(GameObject* object) {
  if (Entry* e = Find(object)) e->valid = false;
  for (auto& v : values)
    if (const Component* c = v.owner.Get(); c && c->gameObject() == object) v.valid = false;
}

void FrameInterpolation::DropDead() {
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.object; }),
                entries.end());
  values.erase(std::remove_if(values.begin(), values.end(), [](const ValueEntry& v) { return !v.owner; }),
               values.end());
  followers.erase(std::remove_if(followers.begin(), followers.end(),
                                 [](const Follower& f) { return !f.object || !f.leader; }),
                  followers.end());
}

// Anything that no longer matches the last recorded step was moved from outside, so its history is
// dropped and the coming step is not blended from the old place.
void FrameInterpolation::BeforeStep() {
  if (applied) Restore();
  for (auto& e : entries)
    if (e.valid && e.object && !(Read(e.object.Get()) == e.current)) e.valid = false;
  for (auto& v : values)
    if (v.valid && v.owner && *v.value != v.current) v.valid = false;
}

void FrameInterpolation::RecordStep() {
  if (applied) Restore();
  // Comes first because the loops below use the handles without a null check.
  DropDead();
  for (auto& e : entries) {
    const Pose now = Read(e.object.Get());
    e.previous = e.valid ? e.current : now;
    e.current = now;
    e.valid = true;
  }
  for (auto& v : values) {
    const float now = *v.value;
    v.previous = v.valid ? v.current : now;
    v.current = now;
    v.valid = true;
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
    // Blends along the angle difference rather than the raw numbers, so going from 350 to 10
    // passes through 360 instead of turning back through 180.
    e.drawn.rotation = e.previous.rotation + Mathf::DeltaAngle(e.previous.rotation, e.current.rotation) * fraction;
    Write(object, e.drawn);
    e.applied = true;
  }
  for (auto& v : values) {
    v.applied = false;
    if (!v.valid) continue;
    const float now = *v.value;
    if (now != v.current) {
      v.previous = v.current = now;  // set outside the fixed steps
      continue;
    }
    if (v.previous == v.current) continue;
    v.simulated = now;
    v.drawn = v.previous + (v.current - v.previous) * fraction;
    *v.value = v.drawn;
    v.applied = true;
  }
  // Runs after the entries, since it needs their drawn poses. A leader simulated at x 1.2 and
  // drawn at 1.1 shifts by -0.1, and a share of 0.5 moves the follower by -0.05.
  for (auto& f : followers) {
    f.applied = false;
    const Entry* lead = Find(f.leader.Get());
    if (!lead || !lead->applied) continue;
    const Vector2 shift = lead->drawn.position - lead->simulated.position;
    Transform& t = f.object.Get()->transform();
    f.simulated = t.localPosition;
    t.SetPosition(t.GetPosition() + Vector3{shift.x * f.share.x, shift.y * f.share.y, 0.0f});
    // Read back rather than computed, because Restore compares for exact equality.
    f.drawn = t.localPosition;
    f.applied = true;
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
  for (auto& v : values) {
    if (!v.applied) continue;
    v.applied = false;
    if (v.owner && *v.value == v.drawn) *v.value = v.simulated;
  }
  for (auto& f : followers) {
    if (!f.applied) continue;
    f.applied = false;
    GameObject* object = f.object.Get();
    if (!object) continue;
    // As with entries, a position changed since Apply is kept.
    if (object->transform().localPosition == f.drawn) object->transform().localPosition = f.simulated;
  }
}
