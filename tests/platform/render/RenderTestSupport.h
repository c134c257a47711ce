/*
 * Gives render tests named colours, a tolerant colour check, a throwaway folder and a fixture with
 * an engine, a camera and an offscreen target. A test adds objects, draws a frame and compares the
 * pixel under a world point. SpriteCache is shared between tests, so the fixture clears it on both
 * sides of each one; overrides of SetUp and TearDown must call the base.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SpriteCache.h"

namespace render_test {

inline constexpr Color RED{1, 0, 0, 1};
inline constexpr Color BLUE{0, 0, 1, 1};
inline constexpr Color GREEN{0, 1, 0, 1};
inline constexpr Color MAGENTA{1, 0, 1, 1};

// Alpha is not compared. The default tolerance of 0.04 allows about 10 steps of 255 per channel.
inline ::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 0.04f) {
  bool near = std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
              std::fabs(actual.b - expected.b) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ")";
}

using test_support::LogCapture;

// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunehop-render-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name only after
    // this call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return path + "/" + name; }
  const std::string& Path() const { return path; }

 private:
  std::string path;
};

// A headless engine with a camera at the origin showing 10 m of height on a 160 x 90 picture:
// 9 pixels per metre, the world origin at pixel (80, 45).
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int W = 160;
  static constexpr int H = 90;
  // H / (2 * orthographicSize) = 90 / 10; change the three together.
  static constexpr float PPM = 9.0f;

  void SetUp() override {
    SpriteCache::Clear();
    cameraObject = GameObject::Create("Camera");
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = GREEN;
  }
  void TearDown() override { SpriteCache::Clear(); }

  // Screen pixel of a world point on the fixture's target.
  static int Px(float worldX) { return static_cast<int>(worldX * PPM + W * 0.5f); }
  // World y points up and rows count down: y = 2 gives 45 - 18 = row 27.
  static int Py(float worldY) { return static_cast<int>(H * 0.5f - worldY * PPM); }

  Color DrawAndRead(float worldX, float worldY) {
    target.DrawFrame();
    return target.PixelAt(Px(worldX), Py(worldY));
  }

  // Declared before target, so it is built first and destroyed last.
  Engine engine{EngineOptions{}};
  OffscreenTarget target{W, H};
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
};

}  // namespace render_test
