/*
 * Checks when pushed input becomes visible to game code. A probe behaviour copies what Input
 * reports in each Update, so entry n of its lists belongs to frame n. Entry 0 is the frame run by
 * SetUp, before any input is pushed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace {
// Records what Input shows to game code each frame.
class InputProbe : public Behaviour {
 public:
  void Update() override {
    pointerCounts.push_back(static_cast<int>(Input::PointerEvents().size()));
    keyDowns.push_back(Input::GetKeyDown(KeyCode::SPACE));
    repeats.push_back(Input::GetKeyRepeat(KeyCode::BACKSPACE));
    texts.push_back(Input::TextTyped());
  }
  std::vector<int> pointerCounts;
  std::vector<bool> keyDowns;
  std::vector<bool> repeats;
  std::vector<std::string> texts;
};

class InputQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
    engine.Frame();  // Start
  }
  Engine engine{EngineOptions{}};
  InputProbe* probe = nullptr;
};

// Both pointer events arrive together in the next frame, and the frame after sees none. Events,
// key-downs and text last one frame, while GetKey stays true because the key was never released.
TEST_F(InputQueueTest, WhatIsPushedBetweenFramesBelongsToTheNextFrameOnly) {
  Input::PushPointer({PointerEvent::Type::DOWN, 0, {10, 10}});
  Input::PushPointer({PointerEvent::Type::UP, 0, {10, 10}});
  Input::SetKey(KeyCode::SPACE, true);
  Input::PushText("hi");
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(probe->pointerCounts.back(), 0);
  EXPECT_EQ(probe->pointerCounts[probe->pointerCounts.size() - 2], 2);
  EXPECT_EQ(probe->keyDowns, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(probe->texts, (std::vector<std::string>{"", "hi", ""}));
  EXPECT_TRUE(Input::GetKey(KeyCode::SPACE));
}

TEST_F(InputQueueTest, AHeldKeyRepeatsAfterADelay) {
  Input::SetKey(KeyCode::BACKSPACE, true);
  for (int i = 0; i < 40; ++i) engine.Frame();  // 1/60 s each
  Input::SetKey(KeyCode::BACKSPACE, false);
  engine.Frame();
  std::vector<int> firing;
  // Counting starts at 1 to skip SetUp's frame, so the press is entry 1 and the first repeat is
  // entry 1 + 30 = 31. Entry 40 is the last frame with the key held; entry 41, after the release,
  // must not fire.
  for (size_t i = 1; i < probe->repeats.size(); ++i)
    if (probe->repeats[i]) firing.push_back(static_cast<int>(i));
  // The press, then every 3 frames from 0.5 s (frame 30 after the press) while held.
  EXPECT_EQ(firing, (std::vector<int>{1, 31, 34, 37, 40}));
}
}  // namespace
