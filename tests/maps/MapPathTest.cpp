/*
 * Feeds recorded run texts straight into a MapPath and checks what it hands back: how many runs,
 * in what order, and what a null or broken text does to the rest. The rank text is checked
 * separately on a plain local object, while the run tests use the EngineTest fixture because their
 * pieces are components on a GameObject.
 */
#include "maps/MapPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/EngineFixture.h"
#include "online/PlayingData.h"
#include "platform/Log.h"

namespace {

TEST(MapPathTest, RankRequiredReadsAsAShortOrdinal) {
  struct Case {
    int rank;
    const char* text;
  };
  const std::vector<Case> cases = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {21, "21th"}, {0, "0th"}};
  MapPath piece;
  for (const Case& c : cases) {
    piece.maxRankToUnlockNextLevel = c.rank;
    EXPECT_EQ(piece.RankRequiredStr(), c.text);
  }
}

using MapPathRuns = EngineTest;

std::string RunText(int carId) { return R"({"ci":)" + std::to_string(carId) + R"(,"n":"bot","data":"1,2"})"; }

TEST_F(MapPathRuns, RecordedRunsAreParsedOnceAndHandedOutUpToTheAskedNumber) {
  auto* piece = GameObject::Create("Level3")->AddComponent<MapPath>();
  EXPECT_TRUE(piece->GetListPlayingData(3).empty()) << "no runs";
  piece->listStrPlayingData = {RunText(1), RunText(2), RunText(3), "null", RunText(5)};
  std::vector<std::shared_ptr<PlayingData>> three = piece->GetListPlayingData(3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0]->carId, 1);
  EXPECT_EQ(three[2]->carId, 3);
  std::vector<std::shared_ptr<PlayingData>> all = piece->GetListPlayingData(8);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[3], nullptr) << "a null run keeps its place";
  // Compares the shared pointers, not their contents, so a second parse giving an equal run would
  // still fail here.
  EXPECT_EQ(all[0], three[0]) << "parsed once";
  EXPECT_TRUE(piece->GetListPlayingData(0).empty());
}

TEST_F(MapPathRuns, ABrokenRunIsLoggedAndEndsTheList) {
  std::vector<std::string> errors;
  Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::ERROR) errors.push_back(line);
  });
  for (const std::string& bad : {std::string("{\"ci\":"), std::string(R"({"ci":"two"})"), std::string("[1]")}) {
    errors.clear();
    auto* piece = GameObject::Create("Level4")->AddComponent<MapPath>();
    // The broken text sits at index 2, so a size of 2 means the valid fourth run is dropped as
    // well.
    piece->listStrPlayingData = {RunText(1), RunText(2), bad, RunText(4)};
    EXPECT_EQ(piece->GetListPlayingData(8).size(), 2u) << bad;
    EXPECT_EQ(errors.size(), 1u) << bad;
  }
  // The sink holds a reference to the local errors, so it must not outlive this body.
  Log::SetSink(previous);
}

}  // namespace
