/*
 * Runs the demo race for a fixed number of frames, with and without autopilot, and compares how
 * far the car got.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screens/DemoRaceScene.h"

namespace {
// A missing car yields -1000, which fails both checks. The static autopilot flag is switched off
// again for later tests.
float CarXAfter(bool autopilot, int frames) {
  DemoRace::autopilot = autopilot;
  Engine engine(EngineOptions{});
  EXPECT_TRUE(SceneManager::LoadSceneNow(DemoRace::SCENE));
  for (int i = 0; i < frames; ++i) engine.Frame();
  GameObject* car = GameObject::Find("DemoCar");
  DemoRace::autopilot = false;
  return car ? car->transform().GetPosition().x : -1000.0f;
}

TEST(DemoRace, AutopilotDrivesForwardAndTheCarRestsWithoutIt) {
  float idle = CarXAfter(false, 300);
  float driven = CarXAfter(true, 300);
  EXPECT_NEAR(idle, 0.0f, 0.5f) << "without a pedal the car stays at the start";
  EXPECT_GT(driven, idle + 20.0f) << "five seconds of gas take the car well up the road";
}
}  // namespace
