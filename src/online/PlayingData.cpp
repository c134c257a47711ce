/*
 * Turns a recorded run into compact text and back, and steps through it during replay.
 * PlayingData::Encode joins the samples with | into data and the booster actions into actionData;
 * Decode rebuilds both lists. The first sample is absolute and each later one holds the difference
 * from its predecessor, so samples have to be decoded in order. Replay then moves the shared
 * cursor indexGet over the samples and marks actions as run.
 */
#include "online/PlayingData.h"

#include <charconv>
#include <cstdint>
#include <cmath>

#include "core/AppUtils.h"

namespace {
// Gives one part more than there are separators, so empty text yields one empty part. The parts
// are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// A decimal number; "nan", "inf" and values beyond float are not positions or times.
bool ParseFloat(std::string_view s, float& out) {
  // std::from_chars does not accept a leading plus, so it is removed first. The whole text must be
  // consumed: 12x fails although it starts with a number.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

// Position steps are differences of the already scaled integers, so rounding does not build up
// along a run. Scaled x values 100, 103, 101 are written as 100, 3, -2, and these add up to 101
// again.
std::string PlayingDataInstant::Encode(const PlayingDataInstant* prev) const {
  int x = NormalizeValue(bodyPos.x);
  int y = NormalizeValue(bodyPos.y);
  if (!prev) return std::to_string(x) + "," + std::to_string(y) + ";" + std::to_string(NormalizeValue(bodyRotate));
  // In 64 bits: two saturated positions are further apart than an int holds.
  const int64_t dx = static_cast<int64_t>(x) - NormalizeValue(prev->bodyPos.x);
  const int64_t dy = static_cast<int64_t>(y) - NormalizeValue(prev->bodyPos.y);
  const int dr = NormalizeValue(bodyRotate - prev->bodyRotate);
  return std::to_string(dx) + "," + std::to_string(dy) + ";" + std::to_string(dr);
}

bool PlayingDataInstant::Decode(std::string_view data, const PlayingDataInstant* prev) {
  auto halves = Split(data, ';');
  if (halves.size() != 2) return false;
  auto pos = Split(halves[0], ',');
  if (pos.size() != 2) return false;
  float x = 0, y = 0, r = 0;
  if (!ParseFloat(pos[0], x) || !ParseFloat(pos[1], y) || !ParseFloat(halves[1], r)) return false;
  x = RevertNormalizeValue(x);
  y = RevertNormalizeValue(y);
  r = RevertNormalizeValue(r);
  if (prev) {
    x += prev->bodyPos.x;
    y += prev->bodyPos.y;
    r += prev->bodyRotate;
  }
  // Two finite floats can still add up to infinity, hence the second check. The members are
  // assigned after it, so a failed decode leaves the sample unchanged.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return false;
  bodyPos = Vec2(x, y);
  bodyRotate = r;
  return true;
}

std::string PlayingDataInstant::Vec2ToString(const Vec2& v) {
  return std::to_string(NormalizeValue(v.x)) + "," + std::to_string(NormalizeValue(v.y));
}

std::optional<Vec2> PlayingDataInstant::StringToVec2(std::string_view s) {
  auto parts = Split(s, ',');
  float x = 0, y = 0;
  if (parts.size() != 2 || !ParseFloat(parts[0], x) || !ParseFloat(parts[1], y)) return std::nullopt;
  return Vec2(RevertNormalizeValue(x), RevertNormalizeValue(y));
}

std::string PlayingDataAction::Endcode() const {
  return std::to_string(type) + ";" + std::to_string(PlayingDataInstant::NormalizeValue2(timeStart)) + ";" +
         std::to_string(PlayingDataInstant::NormalizeValue2(timeEnd));
}

bool PlayingDataAction::Decode(std::string_view data) {
  auto parts = Split(data, ';');
  int t = 0;
  float start = 0, end = 0;
  if (parts.size() != 3 || !ParseInt(parts[0], t) || !ParseFloat(parts[1], start) || !ParseFloat(parts[2], end))
    return false;
  type = t;
  timeStart = PlayingDataInstant::RevertNormalizeValue2(start);
  timeEnd = PlayingDataInstant::RevertNormalizeValue2(end);
  return true;
}

void PlayingData::Encode() {
  data.clear();
  const PlayingDataInstant* prev = nullptr;
  for (const auto& s : listPlayingDataInstant) {
    if (prev) data += '|';
    data += s.Encode(prev);
    prev = &s;
  }
  actionData.clear();
  for (size_t i = 0; i < listPlayingDataAction.size(); ++i) {
    if (i) actionData += '|';
    actionData += listPlayingDataAction[i].Endcode();
  }
}

bool PlayingData::Decode() {
  bool clean = true;
  listPlayingDataInstant.clear();
  if (!data.empty()) {
    auto parts = Split(data, '|');
    for (size_t i = 0; i < parts.size(); ++i) {
      PlayingDataInstant s;
      // Decoding stops at the first broken sample because the following ones are steps from it and
      // would land in the wrong place. Actions do not depend on each other, so below a broken one
      // is skipped and the rest are kept.
      if (!s.Decode(parts[i], listPlayingDataInstant.empty() ? nullptr : &listPlayingDataInstant.back())) {
        AppUtils::LogError("PlayingData: run of '" + playerId + "' has a broken sample at " + std::to_string(i) +
                           "; kept the " + std::to_string(listPlayingDataInstant.size()) + " before it");
        clean = false;
        break;
      }
      listPlayingDataInstant.push_back(s);
    }
  }
  listPlayingDataAction.clear();
  if (!actionData.empty()) {
    auto parts = Split(actionData, '|');
    int broken = 0;
    for (auto part : parts) {
      PlayingDataAction a;
      if (a.Decode(part))
        listPlayingDataAction.push_back(a);
      else
        ++broken;
    }
    if (broken) {
      AppUtils::LogError("PlayingData: run of '" + playerId + "' has " + std::to_string(broken) +
                         " broken booster action(s); skipped");
      clean = false;
    }
  }
  return clean;
}

const PlayingDataInstant* PlayingData::GetPlayingDataInstant(int index) const {
  if (index < 0 || index >= static_cast<int>(listPlayingDataInstant.size())) return nullptr;
  return &listPlayingDataInstant[index];
}

// The cursor stops on the last sample without returning it: with 3 samples, successive calls give
// 0, 1, then null.
const PlayingDataInstant* PlayingData::GetPlayingDataInstantThisMoment() {
  if (indexGet < 0 || indexGet + 1 >= static_cast<int>(listPlayingDataInstant.size())) return nullptr;
  return &listPlayingDataInstant[indexGet++];
}

const PlayingDataInstant* PlayingData::SetIndexGet(int index) {
  // A cursor saved before the first replay step has no pose before it; the bot starts over
  // rather than being stuck on a cursor below 0.
  if (index <= 0) {
    indexGet = 0;
    return nullptr;
  }
  // The getter below moves the cursor forward again: index 5 returns sample 4 and leaves the
  // cursor at 5, provided sample 5 exists.
  indexGet = index - 1;
  return GetPlayingDataInstantThisMoment();
}

// Returns at most one action a call, in list order, and marks it so that it is not returned again;
// two due actions take two calls. An action starting exactly at timeGame is not due yet.
PlayingDataAction* PlayingData::GetPlayingDataActionThisMoment(float timeGame) {
  for (auto& a : listPlayingDataAction)
    if (!a.run && a.timeStart < timeGame) {
      a.run = true;
      return &a;
    }
  return nullptr;
}
