#pragma once

struct SDL_Renderer;

// Walks the root canvases: lays out their RectTransforms and draws their graphics, canvas by
// canvas in sorting order, each tree in hierarchy order with its masks and group alphas.
class CanvasRenderer {
 public:
  // Arranges the LayoutGroups and brings every RectTransform under an active root canvas in
  // line with its parent.
  static void LayoutAll();
  // Draws every active root canvas onto the renderer, a target of widthPx x heightPx pixels.
  static void DrawAll(SDL_Renderer* renderer, int widthPx, int heightPx);
};
