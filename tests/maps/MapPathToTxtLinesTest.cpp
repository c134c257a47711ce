/*
 * Checks the comma-separated text form of map objects and terrain points in both directions.
 * Encode turns the fields into the data string, and Decode reads that string back into fields or
 * returns false with a reason. The round-trip tests hand only data to a second object, so the
 * values they compare must have travelled through the text. Separate tables feed Decode broken
 * lines and look for a telling part of the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/MapPathToTxtObData.h"
#include "maps/MapPathToTxtObType.h"
#include "maps/MapPathToTxtTerainPoint.h"

namespace {

// Sets size, bridge ends, value and order whatever the type, so a field written for the wrong type
// shows up in the line. The third decimals tell cutting from rounding: 12.348 must become 12.34,
// not 12.35.
MapPathToTxtObData Ob(int type) {
  MapPathToTxtObData ob;
  ob.type = type;
  ob.pos = {12.348f, -3.5f};
  ob.rotation = 15.27f;
  ob.width = 4.259f;
  ob.heigh = 1.5f;
  ob.from = {1.111f, 2.0f};
  ob.to = {9.999f, -0.5f};
  ob.value = 25;
  ob.order = 3;
  return ob;
}

TEST(MapPathToTxtLinesTest, ObjectLinesCarryWhatTheirTypeNeeds) {
  struct Case {
    MapPathToTxtObType type;
    const char* line;
  };
  // A line starts with type, x and y. Coins add their value and bridges both end points. Rotated
  // types add rotation, then width and height if they have a size, then order.
  const std::vector<Case> cases = {
      {MapPathToTxtObType::GATE_START, "0,12.34,-3.5"},
      {MapPathToTxtObType::GATE_FINISH, "1,12.34,-3.5"},
      {MapPathToTxtObType::COIN, "2,12.34,-3.5,25"},
      {MapPathToTxtObType::FUEL, "3,12.34,-3.5"},
      {MapPathToTxtObType::REVIVE, "4,12.34,-3.5"},
      {MapPathToTxtObType::PLANK, "5,12.34,-3.5,15.27,3"},
      {MapPathToTxtObType::CHANCHONG, "6,12.34,-3.5,15.27,4.25,1.5,3"},
      {MapPathToTxtObType::BOX, "7,12.34,-3.5,15.27,3"},
      {MapPathToTxtObType::STONE, "8,12.34,-3.5"},
      {MapPathToTxtObType::BRIDGE, "9,12.34,-3.5,1.11,2,9.99,-0.5"},
      {MapPathToTxtObType::LAVA, "10,12.34,-3.5,15.27,4.25,1.5,3"},
      {MapPathToTxtObType::ICE, "11,12.34,-3.5,15.27,4.25,1.5,3"},
      {MapPathToTxtObType::WATER, "12,12.34,-3.5,15.27,4.25,1.5,3"},
      {MapPathToTxtObType::TRUCAU, "13,12.34,-3.5,15.27,4.25,1.5,3"},
      {MapPathToTxtObType::TRUNK, "14,12.34,-3.5,15.27,3"},
      {MapPathToTxtObType::TRUNKLONG, "15,12.34,-3.5,15.27,3"},
      {MapPathToTxtObType::THANCAU, "16,12.34,-3.5,15.27,3"},
  };
  // Ties the table to the type count, so raising the count without adding a row stops the test.
  ASSERT_EQ(cases.size(), static_cast<size_t>(MAP_OB_TYPE_COUNT));
  for (const Case& c : cases) {
    const int type = static_cast<int>(c.type);
    MapPathToTxtObData ob = Ob(type);
    ob.Encode();
    EXPECT_EQ(ob.data, c.line);

    MapPathToTxtObData back;
    back.data = ob.data;
    back.rotation = back.width = back.heigh = 99.0f;  // stale values must not survive
    back.value = back.order = 99;
    std::string error;
    ASSERT_TRUE(back.Decode(&error)) << error;
    EXPECT_EQ(back.type, type);
    EXPECT_FLOAT_EQ(back.pos.x, 12.34f);
    EXPECT_FLOAT_EQ(back.pos.y, -3.5f);
    // A field the type does not store has to come back as 0, not as the 99 set before decoding.
    EXPECT_FLOAT_EQ(back.rotation, MapPathToTxtObData::HasRotation(type) ? 15.27f : 0.0f) << c.line;
    EXPECT_EQ(back.order, MapPathToTxtObData::HasOrder(type) ? 3 : 0) << c.line;
    EXPECT_FLOAT_EQ(back.width, MapPathToTxtObData::HasSize(type) ? 4.25f : 0.0f) << c.line;
    EXPECT_EQ(back.value, c.type == MapPathToTxtObType::COIN ? 25 : 0) << c.line;
    if (c.type == MapPathToTxtObType::BRIDGE) {
      EXPECT_FLOAT_EQ(back.from.x, 1.11f);
      EXPECT_FLOAT_EQ(back.to.x, 9.99f);
    }
  }
}

TEST(MapPathToTxtLinesTest, DrawOrderIsNotCut) {
  // A box line ends with its order, an integer that must keep its sign and all seven digits.
  MapPathToTxtObData ob = Ob(static_cast<int>(MapPathToTxtObType::BOX));
  ob.order = -1234567;
  ob.Encode();
  EXPECT_EQ(ob.data, "7,12.34,-3.5,15.27,-1234567");
}

TEST(MapPathToTxtLinesTest, BadObjectLinesFailWithAReason) {
  struct Case {
    const char* line;
    const char* reasonPart;
  };
  // Expected counts include the type itself, so a plank needs 5 values: type, x, y, rotation and
  // order. Type, coin value and order must be integers, which is why 2.0, 2.5 and 1.5 are refused.
  // The gate line with two trailing commas has enough values and fails on its empty y.
  const std::vector<Case> cases = {
      {"", "type"},
      {"5,1,2,3", "expected 5 values, found 4"},
      {"6,1,2,3,4,5", "expected 7 values"},
      {"2,1,2", "expected 4 values"},
      {"9,1,2,3,4,5", "expected 7 values"},
      {"2,1,2,x", "coin value"},
      {"2,1,2,2.5", "coin value"},
      {"5,1,2,3,1.5", "order"},
      {"0,1,,", "y"},
      {"0,abc,2", "x"},
      {"2.0,1,2,5", "type"},
      {"17,1,2", "unknown object type 17"},
      {"-1,1,2", "unknown object type -1"},
  };
  for (const Case& c : cases) {
    MapPathToTxtObData ob;
    ob.data = c.line;
    std::string error;
    EXPECT_FALSE(ob.Decode(&error)) << c.line;
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(MapPathToTxtLinesTest, ExtraValuesAfterAFullLineAreIgnored) {
  MapPathToTxtObData ob;
  // Fuel needs three values, so 99 and 98 are surplus. The call below also shows that the error
  // string is optional.
  ob.data = "3,1,2,99,98";
  EXPECT_TRUE(ob.Decode());
  EXPECT_FLOAT_EQ(ob.pos.y, 2.0f);
}

TEST(MapPathToTxtLinesTest, PointLinesKeepIndependentBrokenTangents) {
  MapPathToTxtTerainPoint point;
  point.pos = {3.456f, -1.239f};
  point.tangetMode = 2;
  point.lTangent = {-1.0f, 0.75f};
  point.rTangent = {0.5f, 2.001f};
  point.Encode();
  // The order is x, y, mode, left tangent, right tangent. Cutting goes toward zero, so -1.239
  // gives -1.23 and 2.001 gives 2.
  EXPECT_EQ(point.data, "3.45,-1.23,2,-1,0.75,0.5,2");

  MapPathToTxtTerainPoint back;
  back.data = point.data;
  std::string error;
  ASSERT_TRUE(back.Decode(&error)) << error;
  EXPECT_EQ(back.tangetMode, 2);
  EXPECT_EQ(back.lTangent, Vector2(-1.0f, 0.75f));
  EXPECT_EQ(back.rTangent, Vector2(0.5f, 2.0f));
  EXPECT_FLOAT_EQ(back.pos.x, 3.45f);
}

TEST(MapPathToTxtLinesTest, BadPointLinesFailWithAReason) {
  struct Case {
    const char* line;
    const char* reasonPart;
  };
  // All seven values are required. The mode must be an integer from 0 to 2: 1.5 is refused as
  // text, while 3 and -1 parse but are out of range.
  const std::vector<Case> cases = {
      {"1,2,0,0,0,0", "expected 7 values, found 6"},
      {"1,abc,0,0,0,0,0", "y 'abc' is not a number"},
      {"1,2,1.5,0,0,0,0", "tangent mode '1.5'"},
      {"1,2,3,0,0,0,0", "tangent mode 3 is not 0, 1 or 2"},
      {"1,2,-1,0,0,0,0", "tangent mode -1"},
      {"1,2,0,0,0,0,nan", "right tangent y"},
  };
  for (const Case& c : cases) {
    MapPathToTxtTerainPoint point;
    point.data = c.line;
    std::string error;
    EXPECT_FALSE(point.Decode(&error)) << c.line;
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.line << " -> " << error;
  }
}

}  // namespace
