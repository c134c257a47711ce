/*
 * Pins the exact text that the AppUtils formatters produce, and the number read from a version
 * string. Each test runs a table of inputs through one function and names the failing input.
 * Integers are grouped with dots, while doubles use the dot as decimal point and get no grouping.
 * The argument type picks the overload, which is why integer and double rows have separate
 * structs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/AppUtils.h"

namespace {

// The int64_t field selects the integer overloads; a double here would test the other formatter.
struct LongCase {
  int64_t n;
  std::string expected;
};

struct DoubleCase {
  double n;
  std::string expected;
};

// The smallest int64_t has no positive counterpart in that type, so a formatter that simply
// negates its input would overflow on that row.
TEST(AppUtilsFormatTest, FormatNumberLongUsesDotsBetweenThousands) {
  const std::vector<LongCase> cases = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1.000"},
      {12345, "12.345"},
      {123456, "123.456"},
      {1234567, "1.234.567"},
      {-1, "-1"},
      {-999, "-999"},
      {-1234, "-1.234"},
      {-1000000, "-1.000.000"},
      {std::numeric_limits<int64_t>::max(), "9.223.372.036.854.775.807"},
      {std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppUtils::FormatNumber(c.n), c.expected) << "n = " << c.n;
}

// K starts at exactly 1000, but M only above 1000000, which itself is written in full. Digits are
// cut, not rounded: 1999 gives 1K. 2500000000 is 2500 millions, grouped as 2.500M. Negative
// numbers are grouped but not shortened.
TEST(AppUtilsFormatTest, FormatSortNumberShortensThousandsAndMillions) {
  const std::vector<LongCase> cases = {
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1999, "1K"},
      {25500, "25K"},
      {999999, "999K"},
      {1000000, "1.000.000"},
      {1000001, "1M"},
      {1999999, "1M"},
      {2500000000LL, "2.500M"},
      {-5, "-5"},
      {-5000, "-5.000"},
      {-5000000, "-5.000.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppUtils::FormatSortNumber(c.n), c.expected) << "n = " << c.n;
}

// Above one million the number is divided by 1000 and grouped, so 25000999 becomes 25000 and then
// 25.000K, dropping the 999.
TEST(AppUtilsFormatTest, FormatSortNumber2SwitchesToThousandsAboveOneMillion) {
  const std::vector<LongCase> cases = {
      {999, "999"},
      {1000, "1.000"},
      {1000000, "1.000.000"},
      {1000001, "1.000K"},
      {25000999, "25.000K"},
      {-2000000, "-2.000.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppUtils::FormatSortNumber2(c.n), c.expected) << "n = " << c.n;
}

// A negative number gives an empty string rather than a minus sign, and zero counts as positive.
TEST(AppUtilsFormatTest, FormatNumberSignLong) {
  const std::vector<LongCase> cases = {
      {-3, ""},
      {-1000, ""},
      {0, "+0"},
      {5, "+5"},
      {1234, "+1.234"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppUtils::FormatNumberSign(c.n), c.expected) << "n = " << c.n;
}

// 0.125 is exact in binary, so it shows the rounding rule itself: half to even would give 0.12.
// 1e20 is beyond int64_t, so the digits can't come from a cast to that type.
TEST(AppUtilsFormatTest, FormatNumberDoubleAlwaysTwoDecimalsRoundedHalfAwayFromZero) {
  const std::vector<DoubleCase> cases = {
      {0.0, "0.00"},
      {2.5, "2.50"},
      {3.0, "3.00"},
      {0.125, "0.13"},
      // 2.005 and 1.005 sit just below the half in binary; the decimal digits round up.
      {2.005, "2.01"},
      {1.005, "1.01"},
      {-2.005, "-2.01"},
      {9.999, "10.00"},
      {99.995, "100.00"},
      {0.004, "0.00"},
      {-0.004, "0.00"},  // rounds to zero: no minus sign
      {-1.5, "-1.50"},
      {1234567.891, "1234567.89"},
      {1e-300, "0.00"},
      {1e20, "100000000000000000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppUtils::FormatNumber(c.n), c.expected) << "n = " << c.n;
}

TEST(AppUtilsFormatTest, FormatNumberSignDouble) {
  const std::vector<DoubleCase> cases = {
      {-0.5, ""},
      {0.0, "+0.00"},
      {2.5, "+2.50"},
      {1234.567, "+1234.57"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppUtils::FormatNumberSign(c.n), c.expected) << "n = " << c.n;
  // NaN compares false with every number, so a plain n < 0 test would let it through. The result
  // must be empty, as for negatives.
  EXPECT_EQ(AppUtils::FormatNumberSign(std::nan("")), "");
}

// Zeros are trimmed after rounding, not before: 0.999 rounds to 1.00 and becomes 1, and 2.10 keeps
// one decimal. Small values that round to zero lose their sign.
TEST(AppUtilsFormatTest, FormatMoneyAtMostTwoDecimalsNoneWhenWhole) {
  const std::vector<DoubleCase> cases = {
      {0.0, "0"},
      {3.0, "3"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {1.234, "1.23"},
      {1.235, "1.24"},
      {2.005, "2.01"},
      {0.999, "1"},
      {2.10, "2.1"},
      {0.1 + 0.2, "0.3"},
      {0.001, "0"},
      {-0.001, "0"},
      {1234567.8, "1234567.8"},
      {1e15, "1000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppUtils::FormatMoney(c.n), c.expected) << "n = " << c.n;
}

// The simple flag matters only below one minute: 59.9 gives 59s or 00m:59s. Fractions are cut.
// From a minute up the leading unit is unpadded and the rest take two digits: 3909 = 3600 + 5 * 60
// + 9 gives 1h:05m:09s. NaN counts as zero.
TEST(AppUtilsFormatTest, FormatTime) {
  struct Case {
    float seconds;
    bool simple;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0.0f, true, "0s"},
      {0.0f, false, "00m:00s"},
      {5.0f, false, "00m:05s"},
      {59.9f, true, "59s"},
      {59.9f, false, "00m:59s"},
      {60.0f, true, "1m:00s"},
      {61.5f, false, "1m:01s"},
      {754.0f, true, "12m:34s"},
      {3600.0f, true, "1h:00m:00s"},
      {3600.0f, false, "1h:00m:00s"},
      {3909.0f, true, "1h:05m:09s"},
      {39599.0f, false, "10h:59m:59s"},
      {std::nanf(""), true, "0s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppUtils::FormatTime(c.seconds, c.simple), c.expected) << c.seconds << " simple=" << c.simple;
  }
}

// Parts after the second are ignored. A second part that is absent, empty or not a number gives 0.
TEST(AppUtilsFormatTest, GetAppVersionReadsTheSecondNumber) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"1.48.2", 48}, {"1.7", 7}, {"2.0.9", 0}, {"0.123.4.5", 123}, {"3", 0}, {"", 0}, {"1.x.2", 0}, {"1.", 0},
  };
  for (const auto& [version, expected] : cases) EXPECT_EQ(AppUtils::GetAppVersion(version), expected) << version;
}

}  // namespace
