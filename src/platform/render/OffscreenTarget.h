#pragma once
#include <string>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

// A picture in memory with SDL's software renderer on it: works without a display or video
// subsystem. Headless screenshots, tests and tools draw frames here.
class OffscreenTarget {
 public:
  OffscreenTarget(int widthPx, int heightPx);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // False when the surface or renderer could not be made (the reason was logged).
  bool Ok() const { return renderer != nullptr; }
  int Width() const { return width; }
  int Height() const { return height; }
  SDL_Renderer* GetRenderer() const { return renderer; }
  SDL_Surface* GetSurface() const { return surface; }

  // Clears to the main camera's background and draws every render pass.
  void DrawFrame();
  // Writes the picture as PNG; false (and one log line) on failure.
  bool SavePng(const std::string& path) const;
  // The drawn colour at a pixel (origin top-left), 0..1 per channel; clear outside the picture.
  Color PixelAt(int x, int y) const;

 private:
  int width;
  int height;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};
