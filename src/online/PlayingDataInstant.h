#pragma once
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/Vec2.h"

// One sample of a recorded run: where the car body was and how it was turned.
class PlayingDataInstant {
 public:
  Vec2 bodyPos;             // world position of the body, metres
  float bodyRotate = 0.0f;  // z rotation of the body, degrees (0..360 as the engine reports it)

  PlayingDataInstant() = default;
  PlayingDataInstant(Vec2 pos, float rotate) : bodyPos(pos), bodyRotate(rotate) {}

  // "X,Y;R" for the first sample, else the deltas to prev: positions in whole centimetres,
  // rotations in hundredths of a degree.
  std::string Encode(const PlayingDataInstant* prev) const;
  // Reads one packed part; deltas are added to prev (the previous decoded sample). Returns false
  // and leaves this sample unchanged when the text is not a packed sample.
  bool Decode(std::string_view data, const PlayingDataInstant* prev);
  float BodyRotateNormal() const { return bodyRotate; }

  static int NormalizeValue(float f) { return ToInt(f * 100.0f); }
  static float RevertNormalizeValue(float f) { return f / 100.0f; }
  static int NormalizeValue2(float f) { return ToInt(f * 10.0f); }
  static float RevertNormalizeValue2(float f) { return f / 10.0f; }
  static int NormalizeValue3(float f) { return ToInt(f / 30.0f); }
  static float RevertNormalizeValue3(float f) { return f * 30.0f; }
  static std::string Vec2ToString(const Vec2& v);
  static std::optional<Vec2> StringToVec2(std::string_view s);

 private:
  // The integer part, toward zero; a body thrown out of the world (or not a number at all)
  // packs as the nearest int instead of overflowing.
  static int ToInt(float f) {
    if (!(f == f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
  }
};
