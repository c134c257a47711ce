#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Math.h"

class GameObject;
class Transform;

// Static helpers shared by every screen: logging, random numbers, UTC time, number and time
// texts, small 2D geometry.
class AppUtils {
 public:
  // Plain lines to the platform log, only while Constant::SHOW_LOG is on.
  static void Log(const std::string& text);
  static void LogError(const std::string& text);

  // All random draws of the game come from one generator; seeding it makes a run reproducible.
  static void SeedRandom(uint32_t seed);
  // Uniform integer in [from, to); from when the range is empty.
  static int RandomInt(int from, int to);
  // Uniform float in [from, to], both ends included.
  static float RandomFloat(float from, float to);
  // True with the given chance in percent (0..100).
  static bool isOccurrence(float probabilityPercent);
  // Index drawn with chances proportional to the weights; a zero weight is never drawn.
  // 0 when nothing matches (no weights, all zero).
  static int RandomWithProbably(const std::vector<float>& probablys);

  // Wall-clock time, UTC.
  static int64_t CurrentTimeMiliseconds();  // ms since 1970-01-01 00:00
  static int CurrentTimeSeconds();          // s since 1970-01-01 00:00
  static int CurrentDateInt();              // yyyymmdd, e.g. 20240131
  static int CurrentTimeInt();              // hhmm, e.g. 937 for 09:37

  // At most two decimals, none when whole: 2.5 -> "2.5", 3.0 -> "3".
  static std::string FormatMoney(double value);
  // "." between thousands: 1234567 -> "1.234.567", -1234 -> "-1.234".
  static std::string FormatNumber(int64_t n);
  // "+" + FormatNumber(n) for n >= 0, empty for a negative n.
  static std::string FormatNumberSign(int64_t n);
  // Always two decimals, no separators: 2.5 -> "2.50".
  static std::string FormatNumber(double n);
  static std::string FormatNumberSign(double n);
  // Short form with K (1000..999999) and M (above 1000000).
  static std::string FormatSortNumber(int64_t n);
  // FormatNumber up to 1000000, thousands with K above.
  static std::string FormatSortNumber2(int64_t n);
  // Titles and badges are upper case; names in the configuration are not (ASCII only).
  static std::string UpperCase(std::string s);
  // "1h:05m:09s", "5m:09s", "9s" (simple) or "00m:09s" (not simple).
  static std::string FormatTime(float seconds, bool simple);

  // The second number of the game's version ("1.48.2" -> 48).
  static int GetAppVersion();
  // The same for any version text; 0 when it has no readable second number.
  static int GetAppVersion(const std::string& version);

  // Turns v counter-clockwise by the angle in degrees, writes it back and returns it.
  static Vector2 Rotate(Vector2& v, float degree);
  static Vector2 Rotate(Vector2&& v, float degree);
  // Direction of v in degrees, in [0, 360).
  static float AngleDeg(Vector2 v);
  // Copies other into v and returns it.
  static Vector2 Set(Vector2& v, Vector2 other);

  // In-place Fisher-Yates shuffle of any random-access list. The shuffle's own generator is
  // seeded from the shared one, so seeded runs shuffle the same way.
  template <typename List>
  static void ShuffleMe(List& list) {
    if (list.size() < 2) return;
    std::mt19937 rng(NextSeed());
    for (auto i = list.size() - 1; i > 0; --i) {
      auto k = UniformUpTo(rng, static_cast<uint32_t>(i));
      std::iter_swap(list.begin() + k, list.begin() + i);
    }
  }

  // Object tree. Children include inactive ones; objects already destroyed are left out.
  // Destroys every child of obj at the end of the frame.
  static void RemoveAllChild(GameObject* obj);
  // Destroys every child of obj now, last child first.
  static void RemoveAllChildImmediate(GameObject* obj);
  // Appends the direct children of transform to list.
  static void FindChildren(Transform* transform, std::vector<Transform*>& list);
  // Appends every descendant of transform, depth first, each parent before its children.
  static void FindAllChildren(Transform* transform, std::vector<Transform*>& list);
  // Every descendant of transform (not transform itself) whose tag is tag, in FindAllChildren order.
  static std::vector<GameObject*> GetChildObjectsWithTag(Transform* transform, const std::string& tag);

 private:
  static uint32_t NextSeed();
  // Uniform in [0, bound], without modulo bias and the same on every standard library.
  static uint32_t UniformUpTo(std::mt19937& rng, uint32_t bound);
};
