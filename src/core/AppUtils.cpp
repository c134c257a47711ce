/*
 * Implements the helpers on top of a few common sources. Random draws start from one generator,
 * created on first use, so the order of calls decides what a seeded run produces. Dates and times
 * derive from CurrentTimeMiliseconds, and texts for fractional numbers go through FormatDecimal,
 * while whole numbers are grouped digit by digit. The object tree helpers either collect raw
 * Transform pointers or destroy children through handles taken beforehand.
 */
#include "core/AppUtils.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/Common.h"
#include "core/Constant.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

#ifndef DUNEHOP_VERSION
// Used when the build defines no version; GetAppVersion() then gives 0.
#define DUNEHOP_VERSION "0.0.0"
#endif

namespace {

// Mixes the clock with the random device by XOR, so the seed still varies between runs if one of
// the two does not.
uint32_t StartSeed() {
  uint32_t seed = static_cast<uint32_t>(WallClock::NowMs());
  try {
    std::random_device device;
    seed ^= device();
  } catch (...) {
    // No entropy source: the clock alone will do for a game.
  }
  return seed;
}

// Each draw advances this one sequence, so adding or removing a draw anywhere shifts all later
// results of a seeded run.
std::mt19937& SharedGenerator() {
  static std::mt19937 generator(StartSeed());
  return generator;
}

// Rounds the value's 15-significant-digit decimal form (not its binary value) half away from
// zero to maxDecimals, and writes at least minDecimals: so 2.005 gives "2.01", as a player reads
// it, and not the "2.00" that the binary 2.00499999... would give.
std::string FormatDecimal(double value, int minDecimals, int maxDecimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  const bool negative = std::signbit(value);
  std::string digits;  // significant digits, first one non-zero
  int pointPos = 0;    // value = 0.digits x 10^pointPos
  const double magnitude = std::fabs(value);
  if (magnitude != 0.0) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", magnitude);  // d.dddddddddddddde+XX
    char* e = std::strchr(buf, 'e');
    digits.push_back(buf[0]);
    digits.append(buf + 2, static_cast<size_t>(e - (buf + 2)));
    // The printed form has one digit before the point, while pointPos counts from 0.digits, hence
    // the + 1: 2.005 prints with exponent 0 and gets pointPos 1.
    pointPos = std::atoi(e + 1) + 1;
  }

  // Number of significant digits that survive the rounding. For 2.005 with two decimals it is 1 +
  // 2 = 3, so "2005..." is cut to "200" and the following 5 raises it to "201".
  const int keep = pointPos + maxDecimals;
  if (keep < static_cast<int>(digits.size())) {
    // A negative keep means the value is below a tenth of the last decimal, so it rounds to zero:
    // 0.0004 with two decimals has keep -1.
    const bool up = keep >= 0 && digits[keep] >= '5';
    digits.resize(keep > 0 ? keep : 0);
    if (up) {
      // Carries through trailing nines. In 9.999 with two decimals "999" becomes "000", a leading
      // 1 is inserted and the point moves right, giving 10.00.
      int i = static_cast<int>(digits.size()) - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++pointPos;
      }
    }
  }

  // Positions outside the stored digits read as 0, which supplies the zeros after the point in
  // 0.01 and those at the end of large whole values.
  auto digitAt = [&](int index) {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  };
  std::string integerPart;
  for (int i = 0; i < pointPos; ++i) integerPart.push_back(digitAt(i));
  if (integerPart.empty()) integerPart = "0";
  std::string fraction;
  for (int j = 0; j < maxDecimals; ++j) fraction.push_back(digitAt(pointPos + j));
  while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();

  // Checked after rounding, so -0.001 with two decimals prints without a minus sign.
  const bool isZero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !isZero) ? "-" : "";
  out += integerPart;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

std::string Pad2(int64_t v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

void AppUtils::Log(const std::string& text) {
  // The leading :: is needed, as Log alone would name this member function.
  if (Constant::SHOW_LOG) ::Log::Info(text);
}

void AppUtils::LogError(const std::string& text) {
  if (Constant::SHOW_LOG) ::Log::Error(text);
}

void AppUtils::SeedRandom(uint32_t seed) { SharedGenerator().seed(seed); }

uint32_t AppUtils::NextSeed() { return static_cast<uint32_t>(SharedGenerator()()); }

// Rejects the first 2^32 mod range values, so that the rest divide evenly. With bound 2 the range
// is 3 and the threshold 1: only a draw of 0 is repeated.
uint32_t AppUtils::UniformUpTo(std::mt19937& rng, uint32_t bound) {
  // Here bound + 1 would wrap to 0 and the modulo would divide by zero; a raw draw already covers
  // the full range.
  if (bound == std::numeric_limits<uint32_t>::max()) return static_cast<uint32_t>(rng());
  const uint32_t range = bound + 1;
  // Draws below 2^32 mod range would favour the small results.
  const uint32_t threshold = (0u - range) % range;
  while (true) {
    const uint32_t r = static_cast<uint32_t>(rng());
    if (r >= threshold) return r % range;
  }
}

int AppUtils::RandomInt(int from, int to) {
  if (to <= from) return from;
  // Computed in 64 bits, since to - from can exceed an int. RandomInt(3, 7) gives bound 3 and
  // results 3 to 6.
  const auto bound = static_cast<uint32_t>(static_cast<int64_t>(to) - from - 1);
  return static_cast<int>(from + static_cast<int64_t>(UniformUpTo(SharedGenerator(), bound)));
}

float AppUtils::RandomFloat(float from, float to) {
  // Dividing by 2^32 - 1 (not 2^32) makes both ends reachable.
  const double u = static_cast<double>(SharedGenerator()()) / 4294967295.0;
  return static_cast<float>(from + (static_cast<double>(to) - from) * u);
}

bool AppUtils::isOccurrence(float probabilityPercent) {
  // The strict comparison makes a chance of 0 impossible, as no draw lies below 0.
  return RandomFloat(0.0f, 100.0f) < probabilityPercent;
}

int AppUtils::RandomWithProbably(const std::vector<float>& probablys) {
  float sum = 0.0f;
  for (float w : probablys) sum += w;
  // RandomFloat can return its upper end, and a draw equal to the sum would fall in no interval
  // below.
  const float r = RandomFloat(0.0f, sum - 0.1f);
  float total = 0.0f;
  for (size_t j = 0; j < probablys.size(); ++j) {
    // Each weight owns a half-open stretch: with weights 1 and 3, r = 0.5 picks index 0 and r = 1
    // picks index 1. A zero weight has an empty stretch.
    if (total <= r && r < total + probablys[j]) return static_cast<int>(j);
    total += probablys[j];
  }
  return 0;
}

int64_t AppUtils::CurrentTimeMiliseconds() { return WallClock::NowMs(); }

int AppUtils::CurrentTimeSeconds() { return static_cast<int>(CurrentTimeMiliseconds() / 1000); }

int AppUtils::CurrentDateInt() {
  using namespace std::chrono;
  const sys_time<milliseconds> now{milliseconds{CurrentTimeMiliseconds()}};
  // Rounding down to whole days, not toward zero, also gives the right date before 1970.
  const year_month_day date{floor<days>(now)};
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

int AppUtils::CurrentTimeInt() {
  using namespace std::chrono;
  const sys_time<milliseconds> now{milliseconds{CurrentTimeMiliseconds()}};
  const auto sinceMidnight = now - floor<days>(now);
  const auto h = duration_cast<hours>(sinceMidnight).count();
  // The minutes since midnight include the hours: at 09:37 they are 577, and 577 % 60 leaves 37.
  const auto m = duration_cast<minutes>(sinceMidnight).count() % 60;
  return static_cast<int>(h * 100 + m);
}

std::string AppUtils::FormatMoney(double value) { return FormatDecimal(value, 0, 2); }

std::string AppUtils::FormatNumber(int64_t n) {
  // Through the unsigned magnitude so the most negative value has one too.
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::string digits = std::to_string(magnitude);
  std::string out;
  const size_t count = digits.size();
  for (size_t i = 0; i < count; ++i) {
    // A dot goes where the digits left are a multiple of three; i > 0 keeps "123456" from starting
    // with one.
    if (i > 0 && (count - i) % 3 == 0) out.push_back('.');
    out.push_back(digits[i]);
  }
  return n < 0 ? "-" + out : out;
}

std::string AppUtils::FormatNumberSign(int64_t n) { return n >= 0 ? "+" + FormatNumber(n) : ""; }

std::string AppUtils::FormatNumber(double n) { return FormatDecimal(n, 2, 2); }

std::string AppUtils::UpperCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string AppUtils::FormatNumberSign(double n) { return n >= 0 ? "+" + FormatNumber(n) : ""; }

std::string AppUtils::FormatSortNumber(int64_t n) {
  // The division drops the rest without rounding, so 1999 becomes "1K". Exactly 1000000 and values
  // below 1000, negatives included, print in full.
  if (n >= 1000 && n <= 999999) return FormatNumber(n / 1000) + "K";
  if (n > 1000000) return FormatNumber(n / 1000000) + "M";
  return FormatNumber(n);
}

std::string AppUtils::FormatSortNumber2(int64_t n) {
  if (n <= 1000000) return FormatNumber(n);
  // Thousands keep their separators: 1234567 gives "1.234K".
  return FormatNumber(n / 1000) + "K";
}

std::string AppUtils::FormatTime(float seconds, bool simple) {
  // Infinity and NaN count as 0, because converting them to an integer below would be undefined.
  double t = std::isfinite(seconds) ? seconds : 0.0;
  const auto h = static_cast<int64_t>(std::floor(t / 3600.0));
  t -= static_cast<double>(h) * 3600.0;
  const auto m = static_cast<int64_t>(std::floor(t / 60.0));
  const auto s = static_cast<int64_t>(std::floor(t - static_cast<double>(m) * 60.0));
  // The largest unit shown is not padded, the smaller ones are. 3909 seconds leave 309 after the
  // hour, so 5 minutes and 9 seconds.
  if (h != 0) return std::to_string(h) + "h:" + Pad2(m) + "m:" + Pad2(s) + "s";
  if (m != 0) return std::to_string(m) + "m:" + Pad2(s) + "s";
  if (simple) return std::to_string(s) + "s";
  return "00m:" + Pad2(s) + "s";
}

int AppUtils::GetAppVersion() { return GetAppVersion(DUNEHOP_VERSION); }

int AppUtils::GetAppVersion(const std::string& version) {
  const size_t dot = version.find('.');
  if (dot == std::string::npos) return 0;
  const char* first = version.data() + dot + 1;
  const char* last = version.data() + version.size();
  int value = 0;
  // Parsing stops at the first non-digit, so "1.48.2" and "1.48b" both give 48, while "1." has no
  // number and gives 0.
  if (std::from_chars(first, last, value).ec != std::errc()) return 0;
  return value;
}

Vector2 AppUtils::Rotate(Vector2& v, float degree) {
  const float rad = degree * Mathf::DEG2RAD;
  const float sinA = std::sin(rad);
  const float cosA = std::cos(rad);
  // The old x is saved because the line for v.y needs it after v.x has been overwritten.
  const float x = v.x;
  v.x = cosA * x - sinA * v.y;
  v.y = sinA * x + cosA * v.y;
  return v;
}

// A named parameter is an lvalue, so this calls the overload above and not itself.
Vector2 AppUtils::Rotate(Vector2&& v, float degree) { return Rotate(v, degree); }

float AppUtils::AngleDeg(Vector2 v) {
  float angle = std::atan2(v.y, v.x) * Mathf::RAD2DEG;
  // atan2 covers -180 to 180 degrees; the lower half is moved up, so (0, -1) goes from -90 to 270.
  if (angle < 0.0f) angle += 360.0f;
  // A tiny negative angle plus 360 rounds to 360 itself: that direction is 0.
  if (angle >= 360.0f) angle = 0.0f;
  return angle;
}

Vector2 AppUtils::Set(Vector2& v, Vector2 other) {
  v = other;
  return v;
}

void AppUtils::RemoveAllChild(GameObject* obj) {
  if (!obj) return;
  // A copy: without a running engine Destroy takes effect at once and edits the child list.
  std::vector<Handle<GameObject>> children;
  for (const auto& child : obj->children()) children.emplace_back(child.get());
  for (const auto& child : children) GameObject::Destroy(child.Get());
}

void AppUtils::RemoveAllChildImmediate(GameObject* obj) {
  if (!obj) return;
  // Handles, because a child's destruction callbacks may destroy its siblings first.
  std::vector<Handle<GameObject>> children;
  for (const auto& child : obj->children()) children.emplace_back(child.get());
  // Get is asked at each child's turn and gives null for one that a sibling's callback has already
  // destroyed.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* child = it->Get()) GameObject::DestroyImmediate(child);
}

// Appends without clearing list. The pointers are not owning, so use them only while the objects
// live.
void AppUtils::FindChildren(Transform* transform, std::vector<Transform*>& list) {
  if (!transform) return;
  for (const auto& child : transform->gameObject()->children())
    if (!child->IsDestroyed()) list.push_back(&child->transform());
}

void AppUtils::FindAllChildren(Transform* transform, std::vector<Transform*>& list) {
  if (!transform) return;
  for (const auto& child : transform->gameObject()->children()) {
    // Skipping a destroyed child also skips everything below it.
    if (child->IsDestroyed()) continue;
    list.push_back(&child->transform());
    FindAllChildren(&child->transform(), list);
  }
}

// Tags are tested after the whole walk, so a match is found even under parents with another tag.
std::vector<GameObject*> AppUtils::GetChildObjectsWithTag(Transform* transform, const std::string& tag) {
  std::vector<Transform*> all;
  FindAllChildren(transform, all);
  std::vector<GameObject*> out;
  for (Transform* t : all)
    if (t->gameObject()->CompareTag(tag)) out.push_back(t->gameObject());
  return out;
}
