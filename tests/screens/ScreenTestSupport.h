#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/UiSound.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "screens/BaseScene.h"
#include "screens/MySceneManager.h"
#include "screens/SceneCanvas.h"
#include "screens/StartSequence.h"

namespace screens_test {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;  // the headless engine's fixed frame

// Frames that cover the given seconds of the headless clock, rounded up.
inline int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / FRAME_SECONDS - 1e-3f)); }

// A headless engine per test with the application already started (tests of the start itself
// clear initGame), the interface sounds and the log recorded.
class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MySceneManager::ResetInstance();
    BaseScene::initGame = true;
    UiSound::SetPlayer([this](int sound) { sounds.push_back(sound); });
    previousSink = Log::SetSink([this](LogLevel level, const std::string& line) {
      (level == LogLevel::ERROR ? errors : infos).push_back(line);
    });
    engine = std::make_unique<Engine>(EngineOptions{});
  }
  void TearDown() override {
    engine.reset();
    Log::SetSink(previousSink);
    UiSound::SetPlayer(nullptr);
    StartSequence::ResetSteps();
    MySceneManager::ResetInstance();
    BaseScene::initGame = false;
    Time::timeScale = 1.0f;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  void Seconds(float s) { Frames(FramesFor(s)); }

  // Presses and releases the pointer on the element's centre, a frame each.
  void Tap(GameObject* element, int pointerId = 0) {
    Vector2 at = Centre(element);
    Input::PushPointer({PointerEvent::Type::DOWN, pointerId, at});
    Frames(1);
    Input::PushPointer({PointerEvent::Type::UP, pointerId, at});
    Frames(1);
  }
  static Vector2 Centre(GameObject* element) {
    Rect r = RectTransform::Of(element)->GetScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  bool Logged(const std::string& line) const {
    for (const auto& l : infos)
      if (l == line) return true;
    return false;
  }

  std::unique_ptr<Engine> engine;
  std::vector<int> sounds;
  std::vector<std::string> infos;
  std::vector<std::string> errors;

 private:
  Log::Sink previousSink;
};

}  // namespace screens_test
