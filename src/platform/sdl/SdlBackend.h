#pragma once
#include <SDL.h>

#include <map>

#include "platform/Backend.h"
#include "platform/sdl/WindowLayout.h"

// A real window with SDL2: events, pacing and the window's renderer for the drawing system.
// The window is resizable; the game draws in the largest 16:9 rectangle of it (Viewport) and
// Width/Height report that rectangle, so layouts never stretch. F11 toggles fullscreen; the size
// and fullscreen state are kept in the plain preference store for the next start. Gamepads are
// SDL game controllers, opened as they are plugged in.
class SdlBackend : public Backend {
 public:
  // Trigger travel (0..1) that presses a pedal, and the lower one that lets it go again.
  static constexpr float TRIGGER_PRESS = 0.5f;
  static constexpr float TRIGGER_RELEASE = 0.3f;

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
  // The game's picture in renderer pixels: the letterboxed 16:9 part of the window.
  SDL_Rect Viewport() const;
  bool IsFullscreen() const;
  void SetFullscreen(bool on);
  int GamepadCount() const { return static_cast<int>(gamepads.size()); }

 private:
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void HandleGamepadAdded(int deviceIndex);
  void HandleGamepadRemoved(SDL_JoystickID id);
  void HandleGamepadButton(const SDL_ControllerButtonEvent& e);
  void HandleGamepadAxis(const SDL_ControllerAxisEvent& e);
  void RememberWindowedSize();

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::map<SDL_JoystickID, SDL_GameController*> gamepads;
  WindowLayout::Settings settings;
  bool rememberSettings = false;  // a save file was open at start
  double nextFrameAt = 0.0;
  bool frameCap = true;
  bool vsync = true;
  int refreshRate = 0;  // of the window's display, Hz; 0 when unknown
};
