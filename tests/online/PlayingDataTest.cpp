/*
 * Checks how a recorded run is turned into text, read back and replayed. Encode writes the
 * in-memory lists into the strings data and actionData, and Decode rebuilds the lists from those
 * strings. Parts are split by '|', and each sample after the first is stored as its difference
 * from the one before. The replay tests call getters that move a cursor or use up actions, so the
 * order of their calls is part of what they check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "online/PlayingData.h"
#include "platform/Log.h"

namespace {
// All values are multiples of a quarter, which a float holds exactly, so the packed text can be
// compared character by character.
PlayingData TwoSampleRun() {
  PlayingData run;
  run.AddPlayingDataInstant({Vec2(1.25f, 5.0f), 10.0f});
  run.AddPlayingDataInstant({Vec2(1.5f, 4.75f), 9.5f});
  return run;
}

TEST(PlayingDataPacking, PacksTheTwoSampleExampleAndReadsItBack) {
  PlayingData run = TwoSampleRun();
  run.Encode();
  // In hundredths the samples are 125,500;1000 and 150,475;950. The second is written as the
  // difference: 150-125=25, 475-500=-25, 950-1000=-50.
  EXPECT_EQ(run.data, "125,500;1000|25,-25;-50");
  PlayingData back;
  back.data = run.data;
  ASSERT_TRUE(back.Decode());
  ASSERT_EQ(back.listPlayingDataInstant.size(), 2u);
  EXPECT_FLOAT_EQ(back.listPlayingDataInstant[1].bodyPos.x, 1.5f);
  EXPECT_FLOAT_EQ(back.listPlayingDataInstant[1].bodyPos.y, 4.75f);
  EXPECT_FLOAT_EQ(back.listPlayingDataInstant[1].bodyRotate, 9.5f);
}

TEST(PlayingDataPacking, PositionsCarryCentimetresWithoutDriftAndNegativesKeepTheirSign) {
  PlayingData run;
  float x = -3.0f;
  for (int i = 0; i < 300; ++i) {
    x += 0.0137f;  // steps smaller than a centimetre must not accumulate rounding error
    // x climbs from about -2.99 to 1.11, so it crosses the origin, while y falls by one hundredth
    // per sample.
    run.AddPlayingDataInstant({Vec2(x, -0.5f - static_cast<float>(i) * 0.01f), static_cast<float>(i % 360)});
  }
  run.Encode();
  // The first x is -2.9863, or -298.63 in hundredths. The fraction is cut towards zero, giving
  // -298 and not -299.
  EXPECT_EQ(run.data.substr(0, 5), "-298,") << "a position below the origin packs with '-'";
  PlayingData back;
  back.data = run.data;
  ASSERT_TRUE(back.Decode());
  ASSERT_EQ(back.listPlayingDataInstant.size(), 300u);
  const auto& last = back.listPlayingDataInstant.back();
  // The differences are taken between positions already cut to hundredths, so the error stays
  // below one hundredth however long the run is. Cutting each 1.37 step to 1 instead would lose
  // about 1.1 units over 299 steps.
  EXPECT_NEAR(last.bodyPos.x, x, 0.0101f);
  EXPECT_NEAR(last.bodyPos.y, -0.5f - 299 * 0.01f, 0.0101f);
}

TEST(PlayingDataPacking, ActionsPackInTenthsOfASecond) {
  PlayingData run;
  run.AddPlayingDataAction({PlayingDataAction::TYPE_BOOSTER_SPEED, 12.37f, 12.37f + 2.0f});
  run.AddPlayingDataAction({PlayingDataAction::TYPE_BOOSTER_JUMP, 20.0f, 20.3f});
  run.Encode();
  // The fields are type;start;end. Times are cut, not rounded: 12.37 becomes 123 and reads back as
  // 12.3.
  EXPECT_EQ(run.actionData, "0;123;143|1;200;203");
  PlayingData back;
  back.actionData = run.actionData;
  ASSERT_TRUE(back.Decode());
  ASSERT_EQ(back.listPlayingDataAction.size(), 2u);
  EXPECT_FLOAT_EQ(back.listPlayingDataAction[0].timeStart, 12.3f);
  EXPECT_FLOAT_EQ(back.listPlayingDataAction[1].timeEnd, 20.3f);
}

TEST(PlayingDataPacking, BrokenTextDecodesWhatItCanAndLogs) {
  struct Case {
    const char* data;
    const char* actions;
    size_t samples;
    size_t actionsKept;
  };
  // A sample needs the one before it, so the first bad one ends the list: the first row also drops
  // its well-formed third part. Actions stand alone, so the fourth row keeps 0;123;143 and skips
  // only the two broken ones.
  const Case cases[] = {
      {"125,500;1000|2x,-25;-50|1,1;1", "", 1, 0},  // unparsable number
      {"125,500;1000|25;-25|1,1;1", "", 1, 0},      // wrong separator
      {"125,500:1000", "", 0, 0},                    // no rotation part
      {"", "0;123;143|garbage|1;1", 0, 1},           // broken actions are skipped one by one
      {"125,500;1000|", "", 1, 0},                   // trailing separator
      {"125,500;1000|1,2;3;4", "", 1, 0},            // a part with two rotations
      {"125,500,7;1000", "", 0, 0},                  // three coordinates
      {"125,500;1000| 1,1;1", "", 1, 0},             // blank before a number
      {"nan,500;1000", "", 0, 0},                    // not a number
      {"125,inf;1000", "", 0, 0},
      {"125,500;1e40", "", 0, 0},                    // beyond a float
      {"", "0;123;nan|x;1;2|1;2", 0, 0},             // every action broken: one line for them all
  };
  for (const auto& c : cases) {
    int errors = 0;
    // The sink writes to the local errors by reference, so the old sink must be put back before
    // this loop pass ends.
    auto old = Log::SetSink([&](LogLevel level, const std::string&) { errors += level == LogLevel::ERROR; });
    PlayingData run;
    run.data = c.data;
    run.actionData = c.actions;
    EXPECT_FALSE(run.Decode()) << c.data << " / " << c.actions;
    Log::SetSink(old);
    EXPECT_EQ(run.listPlayingDataInstant.size(), c.samples) << c.data;
    EXPECT_EQ(run.listPlayingDataAction.size(), c.actionsKept) << c.actions;
    // One Decode call logs a single error however many parts are broken, so a damaged run cannot
    // flood the log.
    EXPECT_EQ(errors, 1) << c.data << " / " << c.actions;
  }
}

TEST(PlayingDataPacking, PositionsBeyondTheIntRangeSaturateInsteadOfOverflowing) {
  PlayingData run;
  run.AddPlayingDataInstant({Vec2(3e9f, -3e9f), 0.0f});
  run.AddPlayingDataInstant({Vec2(std::nanf(""), 1.0f), 0.0f});
  run.Encode();
  // 3e9 in hundredths is clamped to the int limits, and NaN packs as 0. The second sample's
  // differences are 0-2147483647 and 100+2147483648=2147483748. The latter no longer fits an int,
  // so differences need a wider type when written and when read.
  EXPECT_EQ(run.data, "2147483647,-2147483648;0|-2147483647,2147483748;0");
  PlayingData back;
  back.data = run.data;
  EXPECT_TRUE(back.Decode()) << "what the encoder writes always reads back";
}

TEST(PlayingDataReplay, CursorNeverHandsOutTheLastSample) {
  PlayingData one;
  one.AddPlayingDataInstant({Vec2(1, 1), 0});
  EXPECT_EQ(one.GetPlayingDataInstantThisMoment(), nullptr) << "a one-sample run replays no pose";

  PlayingData run = TwoSampleRun();
  run.AddPlayingDataInstant({Vec2(2, 2), 0});
  // Each call returns the sample at the cursor and moves on. With three samples the first two come
  // out, then null.
  EXPECT_FLOAT_EQ(run.GetPlayingDataInstantThisMoment()->bodyPos.x, 1.25f);
  EXPECT_FLOAT_EQ(run.GetPlayingDataInstantThisMoment()->bodyPos.x, 1.5f);
  EXPECT_EQ(run.GetPlayingDataInstantThisMoment(), nullptr);
  // The pose returned is the one just before the new cursor: index 2 gives sample 1, whose x is
  // 1.5.
  EXPECT_FLOAT_EQ(run.SetIndexGet(2)->bodyPos.x, 1.5f);
  EXPECT_EQ(run.indexGet, 2);
  EXPECT_EQ(run.SetIndexGet(0), nullptr) << "no pose before the first sample";
  EXPECT_EQ(run.indexGet, 0) << "and the replay starts over from the first";
  EXPECT_FLOAT_EQ(run.GetPlayingDataInstantThisMoment()->bodyPos.x, 1.25f);
}

TEST(PlayingDataReplay, EndStatesAndActionsFollowTheRaceClock) {
  PlayingData run;
  run.state = PlayingData::STATE_FINISH;
  EXPECT_TRUE(run.IsWin(0.02f)) << "deadTime 0 with state finish wins on the first step";
  EXPECT_FALSE(run.IsDead(0.02f));
  run.state = PlayingData::STATE_EXIT;
  run.deadTime = 30.0f;
  // The comparison is strict: a clock equal to deadTime is not yet past the end.
  EXPECT_FALSE(run.IsDead(30.0f));
  EXPECT_TRUE(run.IsDead(30.02f));

  run.AddPlayingDataAction({0, 5.0f, 7.0f});
  run.AddPlayingDataAction({1, 6.0f, 6.3f});
  // An action is due only once the clock has passed its start, so 5.0 exactly yields nothing.
  EXPECT_EQ(run.GetPlayingDataActionThisMoment(5.0f), nullptr);
  EXPECT_EQ(run.GetPlayingDataActionThisMoment(6.5f)->type, 0);
  // The same clock value asked again gives the next due action. This one ended at 6.3 and is still
  // handed out at 6.5, so a slow frame does not lose a short action.
  EXPECT_EQ(run.GetPlayingDataActionThisMoment(6.5f)->type, 1);
  EXPECT_EQ(run.GetPlayingDataActionThisMoment(6.5f), nullptr);
}

TEST(PlayingDataJson, UsesShortNamesAndSkipsTheInMemoryLists) {
  PlayingData run = TwoSampleRun();
  run.playerId = "p1";
  run.state = PlayingData::STATE_DEAD;
  // Encode has to run before ToJson here, because the JSON carries the samples only as the data
  // text.
  run.Encode();
  Json j = ToJson(run);
  EXPECT_EQ(j["pi"], "p1");
  EXPECT_EQ(j["st"], 2);
  EXPECT_EQ(j["data"], "125,500;1000|25,-25;-50");
  EXPECT_FALSE(j.contains("listPlayingDataInstant"));
  EXPECT_FALSE(j.contains("indexGet"));
  PlayingData back;
  ASSERT_TRUE(FromJson(j, back));
  EXPECT_EQ(back.playerId, "p1");
  EXPECT_EQ(back.data, run.data);
}
}  // namespace
