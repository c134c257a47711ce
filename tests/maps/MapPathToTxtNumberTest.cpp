/*
 * Pins down how floats become text for map lines and how such text is read back. FormatNormal cuts
 * to two decimals before printing, while Format prints the value as it is, both with seven
 * significant digits and no exponent. The parsers take a whole piece or refuse it, and Split cuts
 * a line at its commas.
 */
#include "maps/MapPathToTxtNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two steps act in turn: the cut to two decimals goes toward zero, then printing rounds to seven
// digits. That is why 123456.789 ends as 123456.8, with only one decimal left.
TEST(MapPathToTxtNumberTest, CutValuesAreWrittenInThePlainTwoDecimalForm) {
  struct Case {
    float in;
    const char* text;
  };
  const std::vector<Case> cases = {
      {1.239f, "1.23"},          // cut toward zero, not rounded
      {-1.239f, "-1.23"},
      {0.53f, "0.52"},           // 0.53f * 100 is 52.999996 in float
      {1.05f, "1.04"},           // 1.05f * 100 is 104.99999
      {12.348f, "12.34"},
      {12.5f, "12.5"},
      {-3.0f, "-3"},
      {0.07f, "0.07"},
      {100.0f, "100"},
      {0.004f, "0"},
      {-0.004f, "0"},            // negative zero after the cut
      {123456.789f, "123456.8"}, // seven significant digits
      {12345678.0f, "12345680"}, // no exponent, even past seven digits
      {-250000.5f, "-250000.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapPathToTxtNumber::FormatNormal(c.in), c.text) << c.in;
}

TEST(MapPathToTxtNumberTest, FormatRoundsToSevenDigitsWithoutExponent) {
  struct Case {
    float in;
    const char* text;
  };
  // Without the two-decimal cut, small values survive and are padded with plain zeros. 9.9999999f
  // prints as 10 because the nearest float is 10 itself.
  const std::vector<Case> cases = {
      {0.000015f, "0.000015"}, {1.0e10f, "10000000000"}, {0.1f, "0.1"},       {2.0f / 3.0f, "0.6666667"},
      {-1.5e-7f, "-0.00000015"}, {9.9999999f, "10"},     {1234.5678f, "1234.568"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapPathToTxtNumber::Format(c.in), c.text) << c.in;
}

TEST(MapPathToTxtNumberTest, NonFiniteValuesStayReadable) {
  // NaN and infinity are written as 0 because ParseFloat refuses nan and inf, so the written text
  // can still be read back.
  EXPECT_EQ(MapPathToTxtNumber::FormatNormal(std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_EQ(MapPathToTxtNumber::FormatNormal(std::numeric_limits<float>::infinity()), "0");
  // Huge values are cut without an overflowing integer conversion.
  EXPECT_FLOAT_EQ(MapPathToTxtNumber::Normal(1.0e30f), 1.0e30f);
  EXPECT_EQ(MapPathToTxtNumber::FormatNormal(-1.0e30f).substr(0, 8), "-1000000");
}

TEST(MapPathToTxtNumberTest, ParsesInvariantNumbersAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool asFloat;
    bool asInt;
    float value;
  };
  // The value column counts only where a parse is expected to succeed. Outer spaces and one
  // leading plus are accepted. An exponent is fine for a float but not for an int, and 1e50 is
  // refused because it exceeds the float range.
  const std::vector<Case> cases = {
      {"12.5", true, false, 12.5f}, {"-3", true, true, -3.0f},  {" 7 ", true, true, 7.0f}, {"+4", true, true, 4.0f},
      {"1e2", true, false, 100.0f}, {"", false, false, 0},      {"abc", false, false, 0},  {"1.5x", false, false, 0},
      {"nan", false, false, 0},     {"inf", false, false, 0},   {"1e50", false, false, 0}, {"1,5", false, false, 0},
      {"0x10", false, false, 0},    {"--1", false, false, 0},   {"+-1", false, false, 0},
      {"99999999999", true, false, 99999999999.0f},  // fits a float, not an int
  };
  for (const Case& c : cases) {
    // No row expects -1, so a parser that reports success without writing its output is caught.
    float f = -1.0f;
    int i = -1;
    EXPECT_EQ(MapPathToTxtNumber::ParseFloat(c.text, f), c.asFloat) << c.text;
    if (c.asFloat) {
      EXPECT_FLOAT_EQ(f, c.value) << c.text;
    }
    EXPECT_EQ(MapPathToTxtNumber::ParseInt(c.text, i), c.asInt) << c.text;
    // The guard also keeps 99999999999 from being cast to int, which would be undefined behaviour.
    if (c.asInt) {
      EXPECT_EQ(i, static_cast<int>(c.value)) << c.text;
    }
  }
}

// Empty pieces hold their place, so later values do not shift to a wrong field. Empty text gives
// one empty piece, not an empty list.
TEST(MapPathToTxtNumberTest, SplitKeepsEmptyValues) {
  EXPECT_EQ(MapPathToTxtNumber::Split("5,1,,2"), (std::vector<std::string_view>{"5", "1", "", "2"}));
  EXPECT_EQ(MapPathToTxtNumber::Split(""), (std::vector<std::string_view>{""}));
  EXPECT_EQ(MapPathToTxtNumber::Split("3,"), (std::vector<std::string_view>{"3", ""}));
}

}  // namespace
