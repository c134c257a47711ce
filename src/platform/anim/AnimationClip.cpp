/*
 * Builds keyframe tracks and reads values out of them. Key keeps a track's keys sorted by time,
 * and Sample relies on that order to find the two keys around a moment and blend them with the
 * later key's ease.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

AnimTrack& AnimTrack::Key(float time, std::array<float, 4> value, Ease ease) {
  AnimKey key{time, value, ease};
  // upper_bound places a key after those with the same time, so two inner keys at 0.5 s make a
  // jump: before 0.5 Sample heads for the first, from 0.5 on it starts at the second.
  auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
  keys.insert(at, key);
  return *this;
}

AnimTrack& AnimTrack::Key(float time, Vector3 value, Ease ease) { return Key(time, {value.x, value.y, value.z, 0}, ease); }

AnimTrack& AnimTrack::Key(float time, float value, Ease ease) { return Key(time, {value, 0, 0, 0}, ease); }

std::array<float, 4> AnimTrack::Sample(float t) const {
  if (keys.empty()) return {0, 0, 0, 0};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The checks above leave t strictly between the first and last key, so both neighbours exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  const size_t i = static_cast<size_t>(next - keys.begin());  // 1 .. size - 1
  const AnimKey& a = keys[i - 1];
  const AnimKey& b = keys[i];
  const float span = b.time - a.time;
  // Keys at 1 s and 3 s sampled at 1.5 s give 0.25 before easing.
  const float p = Evaluate(b.ease, span > 0.0f ? (t - a.time) / span : 1.0f);
  if (property == AnimProperty::ACTIVE) return p >= 1.0f ? b.value : a.value;
  std::array<float, 4> out{};
  if (curve == Curve::CATMULL_ROM) {
    auto point = [this](size_t k) {
      const auto& v = keys[k].value;
      return Vector3{v[0], v[1], v[2]};
    };
    // The end stretches lack an outer neighbour, so the end key is used twice: with three keys and
    // i = 1, p0 is key 0 again and p3 is key 2.
    const Vector3 p0 = point(i >= 2 ? i - 2 : i - 1);
    const Vector3 p3 = point(i + 1 < keys.size() ? i + 1 : i);
    const Vector3 c = CatmullRom(p0, point(i - 1), point(i), p3, p);
    out = {c.x, c.y, c.z, a.value[3] + (b.value[3] - a.value[3]) * p};
    return out;
  }
  for (size_t k = 0; k < 4; ++k) out[k] = a.value[k] + (b.value[k] - a.value[k]) * p;
  return out;
}

AnimTrack& AnimationClip::Track(const std::string& path, AnimProperty property) {
  AnimTrack track;
  track.path = path;
  track.property = property;
  tracks.push_back(std::move(track));
  return tracks.back();
}

float AnimationClip::Length() const {
  float length = 0.0f;
  for (const AnimTrack& track : tracks) length = std::max(length, track.Length());
  return length;
}

AnimationClip AnimationClip::Pulse(const std::string& name, const std::string& path, float from,
                                   std::vector<Beat> beats) {
  AnimationClip clip(name);
  AnimTrack& scale = clip.Track(path, AnimProperty::LOCAL_SCALE);
  float t = 0.0f;
  scale.Key(t, Vector3{from, from, 1});
  for (const Beat& beat : beats) {
    // Beats carry durations, keys absolute times: beats of 0.5 and 0.2 s make keys at 0, 0.5 and
    // 0.7.
    t += beat.seconds;
    scale.Key(t, Vector3{beat.scale, beat.scale, 1}, beat.ease);
  }
  return clip;
}
