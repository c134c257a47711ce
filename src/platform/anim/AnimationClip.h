#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Tween.h"

// What a track of a clip drives on its target object.
enum class AnimProperty {
  LOCAL_POSITION,  // Transform.localPosition (x, y, z)
  LOCAL_SCALE,     // Transform.localScale (x, y, z)
  LOCAL_ROTATION,  // Transform.localRotation, degrees (x)
  COLOR,           // the tint of an Image, Text or SpriteRenderer (r, g, b, a)
  ALPHA,           // the opacity of the first fadeable component (x)
  FILL,            // Image.fillAmount (x)
  ACTIVE,          // GameObject.SetActive(x > 0.5), stepped
};

// One keyframe: the value at a time, and the ease of the stretch that ends at this key.
struct AnimKey {
  float time = 0.0f;  // seconds from the start of the clip
  std::array<float, 4> value{0, 0, 0, 0};
  Ease ease = Ease::LINEAR;
};

// The keyframes of one property on one object, found by its path below the animated object
// ("" for the object itself, "Medal/Icon" for a grandchild).
struct AnimTrack {
  enum class Curve {
    KEYED,        // each stretch eased between its two keys
    CATMULL_ROM,  // positions on a smooth curve through the keys (the stretch's ease still times it)
  };
  std::string path;
  AnimProperty property = AnimProperty::LOCAL_POSITION;
  Curve curve = Curve::KEYED;
  std::vector<AnimKey> keys;  // by time

  AnimTrack& Key(float time, std::array<float, 4> value, Ease ease = Ease::LINEAR);
  AnimTrack& Key(float time, Vector3 value, Ease ease = Ease::LINEAR);
  AnimTrack& Key(float time, float value, Ease ease = Ease::LINEAR);
  // The value at time t (clamped to the first and last keys).
  std::array<float, 4> Sample(float t) const;
  float Length() const { return keys.empty() ? 0.0f : keys.back().time; }
};

// A named state of an Animator: tracks played together from time 0 to the last key.
class AnimationClip {
 public:
  std::string name;
  bool loop = false;
  std::vector<AnimTrack> tracks;

  AnimationClip() = default;
  explicit AnimationClip(std::string name_, bool loop_ = false) : name(std::move(name_)), loop(loop_) {}
  // A new track on the object at path; the reference stays valid until the next Track call.
  AnimTrack& Track(const std::string& path, AnimProperty property);
  float Length() const;

  // Common one-track clips.
  // Scale from 'from' through the given beats ({seconds, scale, ease} per stretch).
  struct Beat {
    float seconds;
    float scale;
    Ease ease = Ease::OUT_QUAD;
  };
  static AnimationClip Pulse(const std::string& name, const std::string& path, float from, std::vector<Beat> beats);
};
