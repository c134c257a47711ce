#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ui_test {

// A headless engine (1280x720 unless told otherwise) with one canvas. Pointer helpers take
// window pixels; canvas units at the reference size map to pixels as (640 + x, 360 - y).
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start(1280, 720); }
  void TearDown() override { engine.reset(); }

  void Start(int width, int height) {
    engine.reset();
    EngineOptions options;
    options.width = width;
    options.height = height;
    engine = std::make_unique<Engine>(options);
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }

  // A rectangle element: size in canvas units, pivot centred at canvas position (x, y).
  static RectTransform* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* o = GameObject::Create(name, parent);
    RectTransform* rt = RectTransform::Of(o);
    rt->sizeDelta = {w, h};
    rt->SetAnchoredPosition({x, y});
    return rt;
  }

  // A button with an image, counting its clicks.
  Button* MakeButton(GameObject* parent, const std::string& name, float x, float y, float w, float h, int* clicks) {
    RectTransform* rt = Box(parent, name, x, y, w, h);
    rt->gameObject()->AddComponent<Image>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  static void Push(PointerEvent::Type type, Vector2 at, int pointerId = 0) { Input::PushPointer({type, pointerId, at}); }

  // Press and release at one spot, one frame each.
  void Tap(Vector2 at, int pointerId = 0) {
    Push(PointerEvent::Type::DOWN, at, pointerId);
    Frames(1);
    Push(PointerEvent::Type::UP, at, pointerId);
    Frames(1);
  }

  // Press at from, move to to in steps (one frame each), release there.
  void Drag(Vector2 from, Vector2 to, int steps, bool release = true, int pointerId = 0) {
    Push(PointerEvent::Type::DOWN, from, pointerId);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Push(PointerEvent::Type::MOVE, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), pointerId);
      Frames(1);
    }
    if (release) {
      Push(PointerEvent::Type::UP, to, pointerId);
      Frames(1);
    }
  }

  std::unique_ptr<Engine> engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

// Window pixel of a canvas point on the 1280x720 reference window.
inline Vector2 Px(float canvasX, float canvasY) { return {640.0f + canvasX, 360.0f - canvasY}; }

inline ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  bool near = std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
              std::fabs(actual.width - expected.width) <= tolerance &&
              std::fabs(actual.height - expected.height) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got {" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                       << actual.height << "} expected {" << expected.x << ", " << expected.y << ", "
                                       << expected.width << ", " << expected.height << "}";
}

}  // namespace ui_test
