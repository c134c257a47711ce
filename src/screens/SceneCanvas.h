#pragma once

class GameObject;

// The interface root every scene provides: a root "MainCanvas" (1280 x 720 reference) holding
// the full-screen container "AllView". Dialogs are built under AllView at child index 100, so
// put the screen's own views into AllView too (they are created first and stay below the
// dialogs), or under the canvas before AllView.
//
//   SceneCanvas ui = SceneCanvas::Create();
//   BuildHud(ui.allView);
class SceneCanvas {
 public:
  static constexpr const char* CANVAS_NAME = "MainCanvas";
  static constexpr const char* ALL_VIEW_NAME = "AllView";
  static constexpr int SORTING_ORDER = 10;  // above world-space and helper canvases

  GameObject* canvas = nullptr;
  GameObject* allView = nullptr;

  // A new root canvas with its container, in the active scene.
  static SceneCanvas Create(int sortingOrder = SORTING_ORDER);
  // The container dialogs go to now ("MainCanvas/AllView"); null when the scene has none.
  static GameObject* FindAllView();
};
