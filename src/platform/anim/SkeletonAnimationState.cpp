/*
 * Decides which animations play on each track and at what time, then poses a skeleton from them.
 * SetAnimation and AddAnimation fill a track's current entry and queue; Update moves the clocks,
 * starts queued entries and runs completion callbacks. Apply then writes the tracks in index order
 * over the setup pose. Update leaves the skeleton alone, so a new time shows only after Apply.
 */
#include "platform/anim/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/Skeleton.h"

const std::string& SkeletonTrackEntry::Name() const {
  static const std::string none;
  return animation ? animation->name : none;
}

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> skeletonData) : data(std::move(skeletonData)) {}

SkeletonAnimationState::Entry SkeletonAnimationState::Make(const std::string& animation, bool loop) const {
  const SkeletonAnimationData* found = data ? data->FindAnimation(animation) : nullptr;
  if (found == nullptr) return nullptr;
  auto entry = std::make_shared<SkeletonTrackEntry>();
  entry->animation = found;
  entry->loop = loop;
  entry->mixDuration = defaultMix;
  return entry;
}

SkeletonAnimationState::Track& SkeletonAnimationState::TrackAt(int track) {
  // A negative track is taken as track 0 here, while ClearTrack and GetCurrent ignore it.
  const size_t i = static_cast<size_t>(std::max(0, track));
  if (tracks.size() <= i) tracks.resize(i + 1);
  return tracks[i];
}

SkeletonAnimationState::Entry SkeletonAnimationState::SetAnimation(int track, const std::string& animation, bool loop) {
  Entry entry = Make(animation, loop);
  if (!entry) return nullptr;
  Track& t = TrackAt(track);
  t.queue.clear();
  if (t.current) {
    entry->mixingFrom = t.current;
    // Without this, quick changes would keep a growing chain of earlier entries alive.
    t.current->mixingFrom.reset();  // one level of fading is enough to look right
  }
  t.current = entry;
  return entry;
}

SkeletonAnimationState::Entry SkeletonAnimationState::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
  Entry entry = Make(animation, loop);
  if (!entry) return nullptr;
  Track& t = TrackAt(track);
  entry->delay = delay;
  const SkeletonTrackEntry* previous = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  float end = 0;
  if (previous != nullptr) {
    end = previous->Duration();
    // Behind the playing looping entry: the end of the loop it is in now.
    if (previous == t.current.get() && previous->loop && end > 0) end = (std::floor(previous->trackTime / end) + 1.0f) * end;
  } else {
    // On an empty track the wait is counted on the idle clock, starting now.
    t.idleTime = 0;
  }
  // startAfter is a time on the previous entry's own clock. Behind a 2 s loop now at 5 s, end is
  // (2 + 1) * 2 = 6, and a delay of 0.5 makes 6.5. A negative delay starts the entry before that
  // end.
  entry->startAfter = std::max(0.0f, end + delay);
  t.queue.push_back(entry);
  return entry;
}

void SkeletonAnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return;
  tracks[static_cast<size_t>(track)] = Track{};
}

void SkeletonAnimationState::ClearTracks() { tracks.clear(); }

SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return nullptr;
  return tracks[static_cast<size_t>(track)].current.get();
}

bool SkeletonAnimationState::HasAnimation() const {
  return std::any_of(tracks.begin(), tracks.end(), [](const Track& t) { return t.current != nullptr; });
}

void SkeletonAnimationState::Advance(SkeletonTrackEntry& entry, float dt) {
  const float before = entry.trackTime;
  // The clock runs on past the duration, because a queued entry with a positive delay waits for a
  // time beyond it.
  entry.trackTime += dt * entry.timeScale;
  const float duration = entry.Duration();
  if (!entry.onComplete) return;
  if (duration <= 0) {
    // An animation without length completes once, when its clock leaves 0.
    if (before == 0 && entry.trackTime > 0) entry.onComplete();
  } else if (entry.loop) {
    // One call per loop end passed in this step: with a duration of 1, going from 0.9 to 3.2 gives
    // 3 - 0 = 3 calls.
    for (int n = static_cast<int>(std::floor(entry.trackTime / duration)) - static_cast<int>(std::floor(before / duration)); n > 0; --n)
      entry.onComplete();
  } else if (before < duration && entry.trackTime >= duration) {
    entry.onComplete();
  }
}

void SkeletonAnimationState::Update(float dt) {
  dt *= timeScale;
  if (dt <= 0) return;
  for (Track& t : tracks) {
    if (!t.current) {
      if (t.queue.empty()) continue;
      t.idleTime += dt;
      if (t.idleTime < t.queue.front()->startAfter) continue;
      t.current = t.queue.front();
      t.queue.pop_front();
      // The time past the start is passed on: a start at 0.5 noticed at 0.6 begins the entry 0.1 s
      // in.
      Advance(*t.current, t.idleTime - t.current->startAfter);
      continue;
    }
    // Callbacks may replace entries on this track: hold on to what is being advanced.
    Entry current = t.current;
    Advance(*current, dt);
    if (Entry from = current->mixingFrom) {
      // The outgoing entry keeps moving while it fades, so its onComplete can still run.
      Advance(*from, dt);
      current->mixTime += dt;
      if (current->mixTime >= current->mixDuration) current->mixingFrom.reset();
    }
    // A callback has changed what plays on this track, so the queue is not looked at until the
    // next Update.
    if (t.current != current) continue;
    // A loop, because one long step can run through several short entries.
    while (!t.queue.empty() && t.current->trackTime >= t.queue.front()->startAfter) {
      Entry next = t.queue.front();
      t.queue.pop_front();
      // Turns the excess on the old entry's clock back into seconds, as Advance applies the new
      // entry's own timeScale: 0.2 past the start at timeScale 2 is 0.1 s. The lower bound avoids
      // a division by zero.
      const float overflow = (t.current->trackTime - next->startAfter) / std::max(t.current->timeScale, 1e-6f);
      if (next->mixDuration > 0) next->mixingFrom = t.current;
      t.current->mixingFrom.reset();
      t.current = next;
      Advance(*next, overflow);
    }
  }
}

bool SkeletonAnimationState::Apply(Skeleton& skeleton) const {
  if (!HasAnimation()) return false;
  // Starting over from the setup pose keeps last frame's values from lingering where no animation
  // writes now.
  skeleton.SetToSetupPose();
  for (const Track& t : tracks) {
    const SkeletonTrackEntry* entry = t.current.get();
    if (entry == nullptr) continue;
    float alpha = 1.0f;
    if (const SkeletonTrackEntry* from = entry->mixingFrom.get()) {
      from->animation->Apply(skeleton, from->trackTime, from->loop, 1.0f);
      // The outgoing animation goes in first at full weight, then the new one over it at alpha:
      // 0.05 s into a 0.2 s mix gives 0.25.
      alpha = entry->mixDuration > 0 ? Mathf::Clamp01(entry->mixTime / entry->mixDuration) : 1.0f;
      from->animation->MixOut(skeleton, *entry->animation, alpha);
    }
    entry->animation->Apply(skeleton, entry->trackTime, entry->loop, alpha);
  }
  skeleton.UpdateWorldTransform();
  return true;
}
