#pragma once
#include <functional>
#include <string>

struct SDL_Rect;
struct SDL_Renderer;

// The drawing system renders a frame as a list of passes, lowest order first, all onto one
// SDL_Renderer: the window's, or a software renderer on an offscreen surface in headless runs.
// The world (sprites, shapes, particles) draws at WORLD_ORDER; interface canvases at UI_ORDER.
struct RenderPass {
  static constexpr int WORLD_ORDER = 100;
  static constexpr int UI_ORDER = 200;
  static constexpr int OVERLAY_ORDER = 300;

  std::string name;
  int order = WORLD_ORDER;
  // widthPx/heightPx: the size of the target in pixels.
  std::function<void(SDL_Renderer* renderer, int widthPx, int heightPx)> draw;

  // Passes registered here are drawn by every frame of every engine while registered.
  static int Add(RenderPass pass);  // returns an id for Remove
  static void Remove(int id);
  // Passes of equal order draw in the order they were added. A pass may add or remove passes
  // while drawing; the change counts from the next DrawAll. The clip rectangle, viewport, scale
  // and draw blend mode are reset after every pass.
  // viewport, when given, is where on the renderer the target lies (a letterboxed window); every
  // pass draws inside it and is put back to it afterwards.
  static void DrawAll(SDL_Renderer* renderer, int widthPx, int heightPx, const SDL_Rect* viewport = nullptr);

  // Pixel size of the target: inside DrawAll the target being drawn, otherwise the running
  // engine's window (or offscreen size when headless), otherwise 1280x720.
  static int TargetWidth();
  static int TargetHeight();

  // Textures belong to the renderer that made them. Whoever destroys an SDL_Renderer calls
  // ReleaseRenderer first so that caches (sprites, texts) free what they made on it.
  static int AddReleaseListener(std::function<void(SDL_Renderer* renderer)> listener);  // id
  static void RemoveReleaseListener(int id);
  static void ReleaseRenderer(SDL_Renderer* renderer);
};
