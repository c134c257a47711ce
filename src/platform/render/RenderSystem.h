#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"

struct SDL_Rect;
struct SDL_Renderer;
class OffscreenTarget;

// Draws every frame. With a window: clears to the main camera's background, draws the render
// passes (the world at RenderPass::WORLD_ORDER, then interface and overlays) into the window's
// letterboxed 16:9 viewport and presents. Headless: draws nothing unless a screenshot is asked
// for (or EngineOptions::drawHeadless is set); then it draws that frame on an offscreen
// software renderer of the engine's size and saves it as PNG. F12 saves the frame into the data
// folder's screenshots/.
class RenderSystem : public EngineSystem {
 public:
  static constexpr int ORDER = 90;

  RenderSystem();
  ~RenderSystem() override;
  void OnStart(const EngineOptions& options) override;
  void Render() override;

  // Saves the current frame (or, outside a frame, the next one) as a PNG at path once it is
  // drawn. Needs a running engine; logs and does nothing without one.
  static void RequestScreenshot(const std::string& path);
  // Saves the frame after which the engine stops (maxFrames reached, Quit, window closed).
  static void RequestScreenshotOnLastFrame(const std::string& path);
  // Draws the scene as it is now on a software renderer of the given size and saves it as PNG.
  // Works headless; false (and one log line) on failure.
  static bool RenderToPng(const std::string& path, int widthPx, int heightPx);

  // Clears renderer to the main camera's background (black without a camera) and draws every pass.
  // With a viewport the frame goes inside it and the rest of the renderer is black bars.
  static void DrawFrame(SDL_Renderer* renderer, int widthPx, int heightPx, const SDL_Rect* viewport = nullptr);

  // Frames drawn on a renderer by this system (windowed frames and headless screenshots).
  int FramesDrawn() const { return framesDrawn; }

  // Where F12 puts the next screenshot: <data folder>/screenshots/dunehop-<local time>.png, with
  // a number added when that name is taken. Creates the folder.
  static std::string NextScreenshotPath();

 private:
  void SaveWindowFrame(SDL_Renderer* renderer, const SDL_Rect& area, const std::vector<std::string>& paths);
  bool IsLastFrame() const;

  int worldPassId = 0;
  bool headless = true;
  bool drawHeadless = false;
  int width = 1280;
  int height = 720;
  int framesDrawn = 0;
  SDL_Renderer* windowRenderer = nullptr;
  std::vector<std::string> screenshotPaths;
  std::string lastFramePath;
  std::unique_ptr<OffscreenTarget> offscreen;
};
