#pragma once

struct SDL_Renderer;

// The world as the main camera sees it: every active renderer (sprites, shapes, particles) by
// sorting layer, then sortingOrder, then creation. Registered by the RenderSystem at
// RenderPass::WORLD_ORDER. Draws nothing when there is no enabled camera.
class WorldPass {
 public:
  static void Draw(SDL_Renderer* renderer, int widthPx, int heightPx);
};
