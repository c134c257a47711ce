#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Transform.h"

// Remembers the local values along a transform's parent chain so a later check can tell, without
// any trigonometry, whether game code moved or re-parented it since. The chain runs from the
// transform up to (not including) stopAt, or to the root when stopAt is null.
//
// Game code writes transform fields directly, so changes are found by looking, and most checks
// find nothing: the watched transform is compared with its own copy, and the chain above it by
// pass numbers. Each transform above remembers what it looked like when last looked at and the
// pass in which it last differed; a pass looks at each at most once, so the hundreds of colliders
// under a few parents share that work.
class TransformWatch {
 public:
  enum class Change { NONE, MOVED, REPARENTED };

  // Holds one pass open while alive (nested ones join it). Nothing may write a transform while a
  // pass is open. Checks and captures outside one open their own.
  class Pass {
   public:
    Pass() {
      if (openPasses++ == 0) ++currentPass;
    }
    ~Pass() { --openPasses; }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
  };

  void Capture(const Transform* t, const Transform* stopAt = nullptr);
  Change Check(const Transform* t, const Transform* stopAt = nullptr) {
    Pass pass;
    return Unchanged(t, stopAt) ? Change::NONE : CheckChain(t, stopAt);
  }
  void Clear() {
    entries.clear();
    quick.valid = false;
  }
  bool IsValid() const { return quick.valid; }
  int Depth() const { return static_cast<int>(entries.size()); }

  // Checks that had to compare the chain entry by entry, since the start (a count; for tests).
  static uint64_t FullChecks() { return fullChecks; }

  // What the quick check reads: the watched transform's own values and the newest change above
  // it when captured (or when last found unchanged). A copy can be kept where a sync of many
  // watches reads them in order.
  struct Quick {
    uint64_t aboveStamp = 0;
    const Transform* ownParent = nullptr;
    Vector3 ownPosition;
    float ownRotation = 0.0f;
    Vector3 ownScale;
    bool valid = false;
    // True when the chain is as captured. Only inside an open pass; false means "not known
    // here", not "changed".
    bool Unchanged(const Transform* t, const Transform* stopAt) const {
      if (!valid || !t) return false;
      const Transform* parent = ParentOf(t);
      if (parent != ownParent || t->localPosition != ownPosition || t->localRotation != ownRotation ||
          t->localScale != ownScale)
        return false;
      return !parent || parent == stopAt || NewestChange(parent, stopAt) == aboveStamp;
    }
  };

  // Check's quick answer (see Quick::Unchanged).
  bool Unchanged(const Transform* t, const Transform* stopAt) const { return quick.Unchanged(t, stopAt); }
  const Quick& QuickState() const { return quick; }

 private:
  struct Entry {
    const Transform* t;
    Vector3 position;
    float rotation;
    Vector3 scale;
  };
  static const Transform* ParentOf(const Transform* t) { return t->parent(); }
  static void Look(const Transform* t);
  // Newest pass that saw a change from t up to stopAt (exclusive; the root when null).
  static uint64_t NewestChange(const Transform* t, const Transform* stopAt);
  Change CheckChain(const Transform* t, const Transform* stopAt);
  Change Compare(const Transform* t, const Transform* stopAt) const;
  void StampAbove(const Transform* stopAt);

  static inline uint64_t currentPass = 0;
  static inline int openPasses = 0;
  static inline uint64_t fullChecks = 0;
  // First, so that an owner can keep it on one cache line.
  Quick quick;
  std::vector<Entry> entries;
};

inline uint64_t TransformWatch::NewestChange(const Transform* t, const Transform* stopAt) {
  if (t->seenPass != currentPass) Look(t);
  if (!stopAt) return t->chainChangedPass;
  uint64_t newest = 0;
  for (const Transform* p = t; p && p != stopAt; p = ParentOf(p)) newest = std::max(newest, p->changedPass);
  return newest;
}
