#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

// A headless engine per test: virtual clock, fixed 1/60 s frames. An error line logged that the
// test did not expect (log->ExpectError) fails it.
class EngineTest : public ::testing::Test {
 protected:
  // The log is watched from construction to destruction, so fixtures that make their own engine
  // in SetUp or skip this TearDown are checked too.
  EngineTest() : log(std::make_unique<test_support::LogCapture>()) {}
  ~EngineTest() override {
    engine.reset();
    log->CheckErrors();
  }
  void SetUp() override { engine = std::make_unique<Engine>(EngineOptions{}); }
  void TearDown() override { engine.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  std::unique_ptr<test_support::LogCapture> log;
  std::unique_ptr<Engine> engine;
};
