#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace {
// A window's clock that stalls now and then: each frame takes the next of the given lengths.
class StallingClock : public Backend {
 public:
  explicit StallingClock(std::vector<double> frameLengths) : lengths(std::move(frameLengths)) {}
  bool Init(const EngineOptions&, std::string*) override { return true; }
  void Shutdown() override {}
  bool PollEvents() override { return true; }
  double NowSeconds() override { return now; }
  void WaitForNextFrame(double) override {
    now += next < lengths.size() ? lengths[next] : 1.0 / 60.0;
    ++next;
  }
  bool IsHeadless() const override { return false; }
  int Width() const override { return 1280; }
  int Height() const override { return 720; }
  bool OpenUrl(const std::string&) override { return false; }

 private:
  std::vector<double> lengths;
  size_t next = 0;
  double now = 0.0;
};

// The game steps at most a tenth of a second per frame, so a stall never throws the race ahead;
// the wall clock tells the whole stall, for what shows time passing to the player.
TEST(FrameClock, AStalledFrameIsCappedForTheGameAndWholeOnTheWallClock) {
  EngineOptions options;
  options.headless = true;  // no sound device, no window
  Engine engine(options, std::make_unique<StallingClock>(std::vector<double>{0.5, 1.0 / 60.0, 2.0}));
  ASSERT_TRUE(engine.Ok());
  struct Step {
    float game, wall;
  };
  const Step expected[] = {{0.0f, 0.0f}, {0.1f, 0.5f}, {1.0f / 60.0f, 1.0f / 60.0f}, {0.1f, 2.0f}};
  for (const Step& step : expected) {
    engine.Frame();
    EXPECT_NEAR(Time::unscaledDeltaTime, step.game, 1e-5f);
    EXPECT_NEAR(Time::wallDeltaTime, step.wall, 1e-5f);
  }
}
}  // namespace
