#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

// A headless engine per test: virtual clock, fixed 1/60 s frames.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<Engine>(EngineOptions{}); }
  void TearDown() override { engine.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  std::unique_ptr<Engine> engine;
};
