#pragma once
#include <cstdint>
#include <optional>

// The seven-day daily reward: one coin payment per UTC calendar day along days 1..7, kept in
// two integer preferences. A missed day does not break the cycle; the next tile is simply due on
// the next day the game is opened.
class DailyRewardData {
 public:
  static constexpr const char* PREF_LAST_DATE = "pref_last_date_get_dailyreward";
  static constexpr const char* PREF_LAST_DAY = "pref_last_day_get_dailyreward";
  static constexpr int NUM_DAY = 7;

  enum State { STATE_GET = 0, STATE_GET_ABLE = 1, STATE_CANT_GET = 2 };

  static int LastDate();  // yyyymmdd of the last reward taken; 0 before the first
  static int LastDay();   // 1..6, or 0 before the first and after day 7
  // A reward is due: the last one was taken on an earlier day. A stored date later than today
  // (the clock was set back) makes nothing due until that date has passed.
  static bool HasDailyReward();
  // The state of the tile of a cycle day today.
  static State StateOfDay(int day);
  // The day due today, if any.
  static std::optional<int> DueDay();
  // Takes today's reward: stores the date and day (day 7 as 0), pays the coins ("DailyReward")
  // and returns them. Nothing when no day is due or the day has no configuration.
  static std::optional<int64_t> Collect();
};
