/*
 * Turns skeleton JSON into shared data and poses a live skeleton from it. Load reads and caches
 * text by path, and Parse checks bones, then slots, skins and animations in that order, since each
 * section resolves names to indices in the earlier ones. When an animation is applied, its
 * timelines are sampled between keys, combined with the setup pose and blended into the skeleton's
 * bones and slots by a weight. MixOut is the counterpart for the outgoing animation, easing back
 * only what the incoming one leaves alone. Timeline targets are bare indices, so an animation must
 * be used with a skeleton built on the same data.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/anim/Skeleton.h"

namespace {

// A value of the wrong type counts as missing: "x": "12" gives the fallback, not 12. A j that is
// not an object finds nothing and also gives the fallback.
float Num(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// A member by name, or an empty object (so loops over it just do nothing).
const Json& Member(const Json& j, const char* key) {
  // Static because the result is a reference: callers loop over it after this function has
  // returned.
  static const Json empty = Json::object();
  auto it = j.find(key);
  return it != j.end() ? *it : empty;
}

// Missing, null and non-string values all read as empty, so callers test for an empty string
// alone.
std::string Str(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "rrggbbaa" or "rrggbb"; white when unreadable.
Color ParseColor(const std::string& hex) {
  // The length is checked first because it decides below whether the low byte is alpha or blue.
  if (hex.size() != 6 && hex.size() != 8) return Color::White();
  char* end = nullptr;
  const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
  // Parsing must reach the terminator: "12345g" stops at the g and gives white.
  if (end == nullptr || *end != '\0') return Color::White();
  if (hex.size() == 6) return Color::FromRgb(static_cast<uint32_t>(v));
  // With eight digits the low byte is alpha: "ff000080" splits into colour 0xff0000 and alpha 128
  // / 255, about 0.5.
  return Color::FromRgb(static_cast<uint32_t>(v >> 8), static_cast<float>(v & 0xFF) / 255.0f);
}

// Anything unrecognised, including an array that is not exactly four numbers, leaves the default
// linear curve instead of failing the file.
SkeletonCurve ParseCurve(const Json& key) {
  SkeletonCurve curve;
  auto it = key.find("curve");
  if (it == key.end()) return curve;
  if (it->is_string() && *it == "stepped") curve.kind = SkeletonCurve::Kind::STEPPED;
  if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
    curve.kind = SkeletonCurve::Kind::BEZIER;
    // The x controls are clamped because the bisection in SkeletonCurve::Apply needs x to rise
    // steadily. The y controls are left free, so an ease may overshoot its end values.
    curve.cx1 = Mathf::Clamp01((*it)[0].get<float>());
    curve.cy1 = (*it)[1].get<float>();
    curve.cx2 = Mathf::Clamp01((*it)[2].get<float>());
    curve.cy2 = (*it)[3].get<float>();
  }
  return curve;
}

// Reads one timeline's keys; `value` fills a key's values from its JSON. Keys are sorted by
// time so a hand-edited file with keys out of order still plays.
template <class ReadValue>
bool ReadKeys(const Json& keys, SkeletonTimeline& timeline, ReadValue value, std::string* error) {
  // An empty list is refused because later code relies on at least one key: Sample reads index 0
  // and Parse takes the last time for the duration.
  if (!keys.is_array() || keys.empty()) {
    *error = "a timeline needs an array of keys";
    return false;
  }
  // Pointers into the JSON are sorted, so the keys are neither copied nor reordered in the
  // document.
  std::vector<const Json*> sorted;
  for (const Json& k : keys) {
    if (!k.is_object()) {
      *error = "a key is not an object";
      return false;
    }
    sorted.push_back(&k);
  }
  // The sort is stable so keys sharing a time keep their file order; KeyAt then picks the last of
  // them, which gives an instant jump at that time.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Json* a, const Json* b) { return Num(*a, "time", 0) < Num(*b, "time", 0); });
  for (const Json* k : sorted) {
    // Negative times become 0. Clamping after the sort still leaves the times ascending, as the
    // binary search in KeyAt requires.
    timeline.times.push_back(std::max(0.0f, Num(*k, "time", 0)));
    // Each key adds one element to all four lists, used or not, so one index addresses the same
    // key in times, values, names and curves.
    std::array<float, 4> v{0, 0, 0, 0};
    std::string name;
    value(*k, v, name);
    timeline.values.push_back(v);
    timeline.names.push_back(name);
    timeline.curves.push_back(ParseCurve(*k));
  }
  return true;
}

// Index of the last key at or before t (0 when t is before the first).
size_t KeyAt(const std::vector<float>& times, float t) {
  // upper_bound finds the first key after t, and the one before it is wanted. With times 0, 0.5, 1
  // and t = 0.7 it points at index 2, so the result is 1.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

// The timeline's value at t, interpolated between its keys.
std::array<float, 4> Sample(const SkeletonTimeline& tl, float t) {
  const size_t i = KeyAt(tl.times, t);
  // No blending on the last key or past it, before the first key, exactly on a key, or in a
  // stepped span. This is what makes a finished one-shot hold its last pose.
  if (i + 1 >= tl.times.size() || t <= tl.times[i] || tl.curves[i].kind == SkeletonCurve::Kind::STEPPED) return tl.values[i];
  const float span = tl.times[i + 1] - tl.times[i];
  const float p = tl.curves[i].Apply(span > 0 ? (t - tl.times[i]) / span : 1.0f);
  std::array<float, 4> out{};
  // For keys at 1 s and 3 s with values 10 and 50, t = 1.5 gives a linear p of 0.25 and a result
  // of 20. Unused components are zero in both keys and stay zero.
  for (size_t c = 0; c < 4; ++c) out[c] = tl.values[i][c] + (tl.values[i + 1][c] - tl.values[i][c]) * p;
  return out;
}

}  // namespace

// Input outside 0 to 1 is clamped. A stepped curve makes no progress, which means staying on the
// earlier key's value.
float SkeletonCurve::Apply(float t) const {
  t = Mathf::Clamp01(t);
  if (kind == Kind::STEPPED) return 0.0f;
  if (kind == Kind::LINEAR) return t;
  // Solve x(s) = t for the Bezier parameter s by bisection (x is monotonic with x controls in
  // [0, 1]), then read y(s). Twenty halvings are well under a thousandth.
  auto bez = [](float s, float p1, float p2) {
    // Cubic Bezier with its ends fixed at 0 and 1: the first end's term vanishes and the last one
    // is just s cubed, so only the two controls are passed in.
    const float u = 1.0f - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  // lo and hi bracket s. For controls (0.42, 0, 0.58, 1) and t = 0.5, x(0.5) is 0.5, so s settles
  // near 0.5 and the eased result is also about 0.5.
  float lo = 0, hi = 1;
  for (int i = 0; i < 20; ++i) {
    const float mid = 0.5f * (lo + hi);
    (bez(mid, cx1, cx2) < t ? lo : hi) = mid;
  }
  return bez(0.5f * (lo + hi), cy1, cy2);
}

// The range check lets a -1 from FindSlot through as a plain miss. The pointer refers into this
// skin's map and lasts only as long as that entry does.
const SkeletonAttachment* SkeletonSkin::Find(int slot, const std::string& attachment) const {
  if (slot < 0 || static_cast<size_t>(slot) >= attachments.size()) return nullptr;
  const auto& map = attachments[static_cast<size_t>(slot)];
  auto it = map.find(attachment);
  return it == map.end() ? nullptr : &it->second;
}

// Blends onto whatever the skeleton holds now, so the order of calls matters: a later call at
// alpha 1 replaces the bone values keyed by an earlier one. Bones and slots without a timeline
// here are not touched.
void SkeletonAnimationData::Apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
  // With a duration of 2, time 5 becomes 1, and exactly 2 becomes 0. The duration test avoids fmod
  // by zero for an animation whose only keys are at 0.
  if (loop && duration > 0) time = std::fmod(time, duration);
  const SkeletonData& data = skeleton.Data();
  for (const SkeletonTimeline& tl : timelines) {
    const std::array<float, 4> v = Sample(tl, time);
    const size_t target = static_cast<size_t>(tl.target);
    switch (tl.type) {
      case SkeletonTimeline::Type::ROTATE: {
        Skeleton::Bone& bone = skeleton.bones[target];
        // Keys are offsets from the setup pose: a setup rotation of 30 with a key of 90 aims at
        // 120. At full alpha the bone takes that angle unwrapped, so turns beyond 360 survive.
        const float keyed = data.bones[target].rotation + v[0];
        // Blend by the short way round so a mix never spins the bone.
        bone.rotation += (alpha >= 1.0f ? keyed - bone.rotation : Mathf::DeltaAngle(bone.rotation, keyed) * alpha);
        break;
      }
      case SkeletonTimeline::Type::TRANSLATE: {
        Skeleton::Bone& bone = skeleton.bones[target];
        // Moves part of the way to setup plus offset: with setup x 10, key 20 and the bone at 10,
        // alpha 0.25 gives 10 + (30 - 10) * 0.25 = 15.
        bone.x += (data.bones[target].x + v[0] - bone.x) * alpha;
        bone.y += (data.bones[target].y + v[1] - bone.y) * alpha;
        break;
      }
      case SkeletonTimeline::Type::SCALE: {
        Skeleton::Bone& bone = skeleton.bones[target];
        // The key multiplies the setup scale, so a key of 1 means the setup size, even for a bone
        // set up at 2 or mirrored with -1.
        bone.scaleX += (data.bones[target].scaleX * v[0] - bone.scaleX) * alpha;
        bone.scaleY += (data.bones[target].scaleY * v[1] - bone.scaleY) * alpha;
        break;
      }
      // Names are taken from the key at or before the time, without Sample's result. Before the
      // first key, the first key's name already applies.
      case SkeletonTimeline::Type::ATTACHMENT:
        // Pictures cannot blend: the animation mixing in takes over half way.
        if (alpha >= 0.5f) skeleton.slots[target].attachment = tl.names[KeyAt(tl.times, time)];
        break;
      case SkeletonTimeline::Type::COLOR: {
        Color& c = skeleton.slots[target].color;
        // Unlike bone values, keyed colours are absolute: the slot's setup colour plays no part
        // here.
        c = Color::Lerp(c, Color{v[0], v[1], v[2], v[3]}, alpha);
        break;
      }
    }
  }
}

// Type and target must both match, so rotating a bone does not count as keying its position.
bool SkeletonAnimationData::Keys(SkeletonTimeline::Type type, int target) const {
  return std::any_of(timelines.begin(), timelines.end(), [&](const SkeletonTimeline& tl) { return tl.type == type && tl.target == target; });
}

void SkeletonAnimationData::MixOut(Skeleton& skeleton, const SkeletonAnimationData& next, float alpha) const {
  const SkeletonData& data = skeleton.Data();
  for (const SkeletonTimeline& tl : timelines) {
    // What the next animation keys is left to its own Apply; fading it here as well would pull the
    // value towards the setup pose first.
    if (next.Keys(tl.type, tl.target)) continue;
    const size_t target = static_cast<size_t>(tl.target);
    switch (tl.type) {
      case SkeletonTimeline::Type::ROTATE:
        // The same blend as in Apply with a zero offset, so at alpha 1 the bone arrives at its
        // setup angle, by the short way round.
        skeleton.bones[target].rotation += Mathf::DeltaAngle(skeleton.bones[target].rotation, data.bones[target].rotation) * alpha;
        break;
      case SkeletonTimeline::Type::TRANSLATE:
        skeleton.bones[target].x += (data.bones[target].x - skeleton.bones[target].x) * alpha;
        skeleton.bones[target].y += (data.bones[target].y - skeleton.bones[target].y) * alpha;
        break;
      case SkeletonTimeline::Type::SCALE:
        skeleton.bones[target].scaleX += (data.bones[target].scaleX - skeleton.bones[target].scaleX) * alpha;
        skeleton.bones[target].scaleY += (data.bones[target].scaleY - skeleton.bones[target].scaleY) * alpha;
        break;
      case SkeletonTimeline::Type::ATTACHMENT:
        // Uses the same half-way threshold as Apply, so both kinds of picture change happen at the
        // same point of a mix.
        if (alpha >= 0.5f) skeleton.slots[target].attachment = data.slots[target].attachment;
        break;
      case SkeletonTimeline::Type::COLOR:
        skeleton.slots[target].color = Color::Lerp(skeleton.slots[target].color, data.slots[target].color, alpha);
        break;
    }
  }
}

// A linear scan. Parse refuses duplicate names, so in parsed data there is at most one match.
int SkeletonData::FindBone(const std::string& bone) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == bone) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& slot) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slot) return static_cast<int>(i);
  return -1;
}

// Points into the map held by this object, so the caller must keep the SkeletonData alive while
// using it.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& animation) const {
  auto it = animations.find(animation);
  return it == animations.end() ? nullptr : &it->second;
}

const SkeletonSkin* SkeletonData::FindSkin(const std::string& skin) const {
  auto it = skins.find(skin);
  return it == skins.end() ? nullptr : &it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, std::string* error) {
  std::string ignored;
  // Lets the rest of the function write a reason without testing the pointer each time.
  if (error == nullptr) error = &ignored;
  // With exceptions turned off, a syntax error yields a discarded value that is not an object, so
  // the next check catches it too.
  Json root = Json::parse(text, nullptr, false);
  if (!root.is_object()) {
    *error = "not a JSON object";
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  const Json& bones = Member(root, "bones");
  if (!bones.is_array() || bones.empty()) {
    *error = "no bones";
    return nullptr;
  }
  for (const Json& b : bones) {
    SkeletonBoneData bone;
    bone.name = Str(b, "name");
    // The bone is not in the list yet, so the search sees only earlier ones and cannot match the
    // bone itself.
    if (bone.name.empty() || data->FindBone(bone.name) >= 0) {
      *error = "a bone without a name or named twice: '" + bone.name + "'";
      return nullptr;
    }
    const std::string parent = Str(b, "parent");
    // Only bones already read can be parents, so a parent's index is always lower than its child's
    // and cycles cannot occur. A bone naming itself is refused as well.
    bone.parent = parent.empty() ? -1 : data->FindBone(parent);
    if (!parent.empty() && bone.parent < 0) {
      *error = "bone '" + bone.name + "' comes before its parent '" + parent + "'";
      return nullptr;
    }
    bone.x = Num(b, "x", 0);
    bone.y = Num(b, "y", 0);
    bone.rotation = Num(b, "rotation", 0);
    bone.scaleX = Num(b, "scaleX", 1);
    bone.scaleY = Num(b, "scaleY", 1);
    data->bones.push_back(bone);
  }
  for (const Json& s : Member(root, "slots")) {
    SkeletonSlotData slot;
    slot.name = Str(s, "name");
    slot.bone = data->FindBone(Str(s, "bone"));
    // A missing "bone" reads as an empty name, which no accepted bone has, so it fails here like
    // an unknown one.
    if (slot.name.empty() || slot.bone < 0 || data->FindSlot(slot.name) >= 0) {
      *error = "slot '" + slot.name + "' has no bone or is named twice";
      return nullptr;
    }
    slot.attachment = Str(s, "attachment");
    if (s.contains("color")) slot.color = ParseColor(Str(s, "color"));
    data->slots.push_back(slot);
  }
  for (const auto& [skinName, slots] : Member(root, "skins").items()) {
    SkeletonSkin skin;
    skin.name = skinName;
    // One map per slot, even for slots the skin does not mention, so a slot index can be used
    // directly. This is why slots are read before skins.
    skin.attachments.resize(data->slots.size());
    // Such a skin is skipped without an error and never reaches the skins map.
    if (!slots.is_object()) continue;
    for (const auto& [slotName, entries] : slots.items()) {
      const int slot = data->FindSlot(slotName);
      if (slot < 0 || !entries.is_object()) {
        *error = "skin '" + skinName + "' names an unknown slot '" + slotName + "'";
        return nullptr;
      }
      for (const auto& [attachmentName, a] : entries.items()) {
        SkeletonAttachment attachment;
        attachment.sprite = Str(a, "sprite");
        attachment.x = Num(a, "x", 0);
        attachment.y = Num(a, "y", 0);
        attachment.rotation = Num(a, "rotation", 0);
        attachment.scaleX = Num(a, "scaleX", 1);
        attachment.scaleY = Num(a, "scaleY", 1);
        attachment.width = Num(a, "width", 0);
        attachment.height = Num(a, "height", 0);
        skin.attachments[static_cast<size_t>(slot)][attachmentName] = attachment;
      }
    }
    data->skins[skinName] = std::move(skin);
  }
  for (const auto& [animationName, a] : Member(root, "animations").items()) {
    SkeletonAnimationData animation;
    animation.name = animationName;
    // Builds one timeline and adds it only if its keys read well; ReadKeys has already written the
    // reason otherwise. The caller's value function picks the fields to store per key.
    auto add = [&](SkeletonTimeline::Type type, int target, const Json& keys, auto value) {
      SkeletonTimeline tl;
      tl.type = type;
      tl.target = target;
      if (!ReadKeys(keys, tl, value, error)) return false;
      // Keys are sorted and not empty, so back() is the latest time. A rotate track ending at 1.5
      // and a colour track ending at 2 give a duration of 2.
      animation.duration = std::max(animation.duration, tl.times.back());
      animation.timelines.push_back(std::move(tl));
      return true;
    };
    for (const auto& [boneName, timelines] : Member(a, "bones").items()) {
      const int bone = data->FindBone(boneName);
      if (bone < 0 || !timelines.is_object()) {
        *error = "animation '" + animationName + "' names an unknown bone '" + boneName + "'";
        return nullptr;
      }
      for (const auto& [kind, keys] : timelines.items()) {
        bool ok = true;
        if (kind == "rotate")
          ok = add(SkeletonTimeline::Type::ROTATE, bone, keys, [](const Json& k, auto& v, auto&) { v[0] = Num(k, "angle", 0); });
        else if (kind == "translate")
          ok = add(SkeletonTimeline::Type::TRANSLATE, bone, keys, [](const Json& k, auto& v, auto&) {
            // A missing coordinate is a zero offset, which means the setup position on that axis.
            v[0] = Num(k, "x", 0);
            v[1] = Num(k, "y", 0);
          });
        else if (kind == "scale")
          ok = add(SkeletonTimeline::Type::SCALE, bone, keys, [](const Json& k, auto& v, auto&) {
            // The default is 1 because scale multiplies; 0 would collapse the bone on an axis the
            // key leaves out.
            v[0] = Num(k, "x", 1);
            v[1] = Num(k, "y", 1);
          });
        else
          *error = "unknown bone timeline '" + kind + "'", ok = false;
        if (!ok) return nullptr;
      }
    }
    for (const auto& [slotName, timelines] : Member(a, "slots").items()) {
      const int slot = data->FindSlot(slotName);
      if (slot < 0 || !timelines.is_object()) {
        *error = "animation '" + animationName + "' names an unknown slot '" + slotName + "'";
        return nullptr;
      }
      for (const auto& [kind, keys] : timelines.items()) {
        bool ok = true;
        // A null or missing "name" reads as an empty string, the value that hides the slot's
        // picture.
        if (kind == "attachment")
          ok = add(SkeletonTimeline::Type::ATTACHMENT, slot, keys, [](const Json& k, auto&, std::string& name) { name = Str(k, "name"); });
        else if (kind == "color")
          ok = add(SkeletonTimeline::Type::COLOR, slot, keys, [](const Json& k, auto& v, auto&) {
            const Color c = ParseColor(Str(k, "color"));
            v = {c.r, c.g, c.b, c.a};
          });
        else
          *error = "unknown slot timeline '" + kind + "'", ok = false;
        if (!ok) return nullptr;
      }
    }
    data->animations[animationName] = std::move(animation);
  }
  return data;
}

// Callers share one immutable object per path. Nothing guards the cache, so calls must not overlap
// between threads.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
  // Missing or broken files are remembered too, so they are reported once.
  static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  // Held as non-const until the name is set; the cache and the callers only get the const view.
  std::shared_ptr<SkeletonData> data;
  std::optional<std::string> text = Resources::LoadText(path + ".json");
  if (!text) {
    Log::Error("Skeleton not found: " + path);
  } else {
    std::string error;
    data = Parse(*text, &error);
    if (data)
      data->name = path;
    else
      Log::Error("Skeleton " + path + " unreadable: " + error);
  }
  // Stored even when null, so a failed path is not read again while the program runs.
  cache[path] = data;
  return data;
}
