#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

class Skeleton;

// A skeleton as its file describes it (resources/Skeletons/<Name>.json). Units are the file's
// own: the art is laid out in picture pixels and the player scales them (see SkeletonAnimation).
// Angles are degrees, counter-clockwise, y up.
//
// {
//   "bones": [{"name": "root"}, {"name": "lid", "parent": "root", "x": 0, "y": 40,
//              "rotation": 0, "scaleX": 1, "scaleY": 1}],            parents before children
//   "slots": [{"name": "body", "bone": "root", "attachment": "body", "color": "ffffffff"}],
//                                                                    draw order, first lowest
//   "skins": {"default": {"<slot>": {"<attachment>": {"sprite": "Sprites/...", "x": 0, "y": 0,
//              "rotation": 0, "scaleX": 1, "scaleY": 1, "width": 180, "height": 90}}},
//             "Golden": {...}},                        a skin falls back to "default" per entry
//   "animations": {"Idle": {
//       "bones": {"<bone>": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}],
//                            "translate": [{"time": 0, "x": 0, "y": 0}],
//                            "scale": [{"time": 0, "x": 1, "y": 1}]}},
//       "slots": {"<slot>": {"attachment": [{"time": 0, "name": "open"}],   null name hides
//                            "color": [{"time": 0, "color": "ffffff80"}]}}}}
// }
// Keys interpolate linearly towards the next key unless "curve" is "stepped" (hold) or
// [cx1, cy1, cx2, cy2], a cubic Bezier ease from (0, 0) to (1, 1). Rotation keys are not
// wrapped: 0 to 360 is one full turn. Bone values in animations are offsets from the bone's
// setup pose (rotate and translate add, scale multiplies).
struct SkeletonCurve {
  enum class Kind { LINEAR, STEPPED, BEZIER };
  Kind kind = Kind::LINEAR;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // Eased progress for a linear progress t in [0, 1].
  float Apply(float t) const;
};

struct SkeletonBoneData {
  std::string name;
  int parent = -1;  // index into bones; -1 for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment; empty: nothing shown
  Color color;
};

// A picture placed on a slot's bone: its centre at (x, y) in the bone's space.
struct SkeletonAttachment {
  std::string sprite;  // resource path of the picture
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
};

struct SkeletonSkin {
  std::string name;
  // Per slot index: attachment name -> attachment.
  std::vector<std::map<std::string, SkeletonAttachment>> attachments;
  const SkeletonAttachment* Find(int slot, const std::string& attachment) const;
};

struct SkeletonTimeline {
  enum class Type { ROTATE, TRANSLATE, SCALE, ATTACHMENT, COLOR };
  Type type = Type::ROTATE;
  int target = 0;  // bone index (rotate, translate, scale) or slot index
  std::vector<float> times;                  // seconds, ascending
  std::vector<std::array<float, 4>> values;  // angle; x, y; x, y; r, g, b, a
  std::vector<std::string> names;            // attachment timelines: the attachment ("" hides)
  std::vector<SkeletonCurve> curves;         // from each key to the next
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;  // seconds: the last key's time
  std::vector<SkeletonTimeline> timelines;

  // Poses the skeleton at `time` (wrapped by the duration when looping), blending each keyed
  // value from what the skeleton holds towards the animation's by alpha (1: replace).
  void Apply(Skeleton& skeleton, float time, bool loop, float alpha) const;
  // Fades what this animation keys and `next` does not back towards the setup pose by alpha,
  // so a bone only the old animation moved settles while the next one mixes in.
  void MixOut(Skeleton& skeleton, const SkeletonAnimationData& next, float alpha) const;
  bool Keys(SkeletonTimeline::Type type, int target) const;
};

class SkeletonData {
 public:
  std::string name;
  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonSlotData> slots;
  std::map<std::string, SkeletonSkin> skins;
  std::map<std::string, SkeletonAnimationData> animations;

  // Reads a skeleton file's text; null with the reason in *error when it is not one.
  static std::shared_ptr<SkeletonData> Parse(const std::string& text, std::string* error);
  // The skeleton at a resource path ("Skeletons/Chest"), read once and shared; null (logged
  // once) when it is missing or broken.
  static std::shared_ptr<const SkeletonData> Load(const std::string& path);

  int FindBone(const std::string& bone) const;  // -1 when absent
  int FindSlot(const std::string& slot) const;
  const SkeletonAnimationData* FindAnimation(const std::string& animation) const;
  const SkeletonSkin* FindSkin(const std::string& skin) const;
};
