#pragma once
#include <SDL.h>

#include "platform/Backend.h"

// A real window with SDL2: events, pacing and the window's renderer for the drawing system.
class SdlBackend : public Backend {
 public:
  bool Init(const EngineOptions& options, std::string* error) override;
  void Shutdown() override;
  bool PollEvents() override;
  double NowSeconds() override;
  void WaitForNextFrame(double frameSeconds) override;
  bool IsHeadless() const override { return false; }
  bool OpenUrl(const std::string& url) override;
  int Width() const override;
  int Height() const override;

  SDL_Window* GetWindow() const { return window; }
  SDL_Renderer* GetRenderer() const { return renderer; }

 private:
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  double nextFrameAt = 0.0;
  bool frameCap = true;
  bool vsync = true;
  int refreshRate = 0;  // of the window's display, Hz; 0 when unknown
};
