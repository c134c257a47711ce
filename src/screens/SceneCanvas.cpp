/*
 * Creates the canvas and its container under two fixed names, by which FindAllView later looks
 * them up again without keeping a pointer, so renaming either object breaks the lookup.
 */
#include "screens/SceneCanvas.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

SceneCanvas SceneCanvas::Create(int sortingOrder) {
  SceneCanvas ui;
  ui.canvas = GameObject::Create(CANVAS_NAME);
  auto* canvas = ui.canvas->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  ui.allView = GameObject::Create(ALL_VIEW_NAME, ui.canvas);
  RectTransform::Of(ui.allView)->Stretch();
  return ui;
}

GameObject* SceneCanvas::FindAllView() {
  GameObject* canvas = GameObject::Find(CANVAS_NAME);
  return canvas ? canvas->FindChild(ALL_VIEW_NAME) : nullptr;
}
