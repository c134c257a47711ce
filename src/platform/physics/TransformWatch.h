#pragma once
#include <vector>

#include "platform/Math.h"

class Transform;

// Remembers the local values along a transform's parent chain so a later check can tell, without
// any trigonometry, whether game code moved or re-parented it since. The chain runs from the
// transform up to (not including) stopAt, or to the root when stopAt is null.
class TransformWatch {
 public:
  enum class Change { NONE, MOVED, REPARENTED };

  void Capture(const Transform* t, const Transform* stopAt = nullptr);
  Change Check(const Transform* t, const Transform* stopAt = nullptr) const;
  void Clear() {
    entries.clear();
    valid = false;
  }
  bool IsValid() const { return valid; }
  int Depth() const { return static_cast<int>(entries.size()); }

 private:
  struct Entry {
    const Transform* t;
    Vector3 position;
    float rotation;
    Vector3 scale;
  };
  std::vector<Entry> entries;
  bool valid = false;
};
