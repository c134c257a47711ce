#include "maps/generator/MapGenPiece.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MapGenPieceTest, StarsAndChestsTravelBesideTheMapText) {
  MapGenPiece piece;
  piece.data.mapId = MapId::MOON;
  piece.data.gravityY = -3.5f;
  piece.data.mapLength = 150.0f;
  piece.data.listOb = {"3,12.5,4"};
  piece.stars = {{30.239f, 5.5f}, {120.0f, -1.0f}};
  piece.chests = {{"map5_chest1", {75.0f, 3.25f}}};
  const std::string text = piece.ToText();

  MapGenPiece back;
  std::string error;
  ASSERT_TRUE(MapGenPiece::FromText(text, back, &error)) << error;
  EXPECT_EQ(back.data.ToText(), piece.data.ToText());
  ASSERT_EQ(back.stars.size(), 2u);
  EXPECT_FLOAT_EQ(back.stars[0].x, 30.23f);  // the map text's two-decimal cut
  EXPECT_FLOAT_EQ(back.stars[1].y, -1.0f);
  ASSERT_EQ(back.chests.size(), 1u);
  EXPECT_EQ(back.chests[0].id, "map5_chest1");
  EXPECT_FLOAT_EQ(back.chests[0].pos.y, 3.25f);

  // Plain map text readers see a map text.
  MapPathToTxtData plain;
  ASSERT_TRUE(MapPathToTxtData::FromText(text, plain, &error)) << error;
  EXPECT_EQ(plain.listOb, piece.data.listOb);
}

TEST(MapGenPieceTest, BrokenExtraLinesFailTheRead) {
  const std::vector<std::string> texts = {
      R"({"listStar":["1"]})",             // too few values
      R"({"listStar":["1,x"]})",           // not a number
      R"({"listStar":[3]})",               // not a line
      R"({"listChest":["4,5"]})",          // no id before the position
      R"({"listChest":",1,2"})",           // not a list
      R"({"listTerain":null,"listStar":[]})",  // the map text itself is broken
  };
  for (const std::string& text : texts) {
    MapGenPiece piece;
    std::string error;
    EXPECT_FALSE(MapGenPiece::FromText(text, piece, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  MapGenPiece empty;
  EXPECT_TRUE(MapGenPiece::FromText("{}", empty));  // both lists may be absent
}

}  // namespace
