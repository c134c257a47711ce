#pragma once
#include <string>

#include "ScreenTestSupport.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screens/SceneCanvas.h"

namespace screens_test {

// A scene with the canvas and container every scene provides; the container already holds
// `views` screen views.
inline SceneCanvas BuildDialogScene(int views) {
  SceneCanvas ui = SceneCanvas::Create();
  for (int i = 0; i < views; ++i) GameObject::Create("View" + std::to_string(i), ui.allView);
  return ui;
}

// The dialog view named name under the current container, or null.
inline GameObject* OpenView(const std::string& name) {
  GameObject* allView = SceneCanvas::FindAllView();
  if (!allView) return nullptr;
  for (const auto& child : allView->children())
    if (child->name == name && child->activeSelf() && !child->IsDestroyed()) return child.get();
  return nullptr;
}

}  // namespace screens_test
