#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"

class Skeleton;

// One animation played on a track: returned by SetAnimation / AddAnimation so the caller can
// tune it or hear its completion.
struct SkeletonTrackEntry {
  const SkeletonAnimationData* animation = nullptr;
  bool loop = false;
  float delay = 0;        // seconds after the previous entry ends (queued entries only)
  float mixDuration = 0;  // seconds of cross-fade from the entry it replaces
  float timeScale = 1;
  float trackTime = 0;    // seconds played
  // Each time the animation reaches its end: once for a one-shot, every loop for a looping one.
  std::function<void()> onComplete;

  const std::string& Name() const;
  float Duration() const { return animation ? animation->duration : 0.0f; }
  bool IsComplete() const { return !loop && trackTime >= Duration(); }

 private:
  friend class SkeletonAnimationState;
  std::shared_ptr<SkeletonTrackEntry> mixingFrom;
  float mixTime = 0;
  float startAfter = 0;  // the previous entry's track time at which this one starts
};

// Tracks of animations over one skeleton. Each track plays one entry and holds a queue; higher
// tracks are applied over lower ones. A one-shot entry holds its last pose until something
// replaces it or the track is cleared; clearing every track leaves the skeleton as it stands.
class SkeletonAnimationState {
 public:
  using Entry = std::shared_ptr<SkeletonTrackEntry>;

  explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

  float timeScale = 1;   // multiplies every track's time
  float defaultMix = 0;  // mix duration given to new entries

  // Plays an animation on a track now, dropping what was queued there; the entry it replaces
  // fades out over the new entry's mix duration. Null (and nothing changes) for an unknown
  // animation.
  Entry SetAnimation(int track, const std::string& animation, bool loop);
  // Queues an animation: it starts `delay` seconds after the entry before it ends (a one-shot's
  // end, or the end of the loop a looping one is in when this is queued behind it). On an idle
  // track it starts after `delay`.
  Entry AddAnimation(int track, const std::string& animation, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();

  // The entry playing on a track; null when none.
  SkeletonTrackEntry* GetCurrent(int track) const;
  bool HasAnimation() const;

  // Advances every track by dt seconds (before timeScale).
  void Update(float dt);
  // Poses the skeleton from the setup pose by every track. False, and the skeleton untouched,
  // when no track plays anything.
  bool Apply(Skeleton& skeleton) const;

 private:
  struct Track {
    Entry current;
    std::deque<Entry> queue;
    float idleTime = 0;  // seconds since an empty track got its queue
  };
  Entry Make(const std::string& animation, bool loop) const;
  Track& TrackAt(int track);
  static void Advance(SkeletonTrackEntry& entry, float dt);

  std::shared_ptr<const SkeletonData> data;
  std::vector<Track> tracks;
};
