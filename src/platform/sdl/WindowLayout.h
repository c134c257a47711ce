#pragma once
#include <SDL.h>

// Where the game's 16:9 picture sits in a window of any shape, and the window's size and
// fullscreen state as the player left them.
namespace WindowLayout {
constexpr int ASPECT_W = 16;
constexpr int ASPECT_H = 9;

// The largest 16:9 rectangle centred in a target of outW x outH pixels; the rest is bars.
SDL_Rect Letterbox(int outW, int outH);

// On a bare X server (Xvfb, a kiosk) no window manager acts on SDL's fullscreen request: SDL
// draws for the whole screen while the window keeps its old place and size. There this moves the
// window over the screen, or back to windowedW x windowedH centred; with a window manager, or
// another video driver, it does nothing.
void PlaceWithoutWindowManager(SDL_Window* window, bool fullscreen, int windowedW, int windowedH);

// The window as last left, from the plain preference store. Sizes are window points.
struct Settings {
  static constexpr const char* PREF_WIDTH = "pref_window_width";
  static constexpr const char* PREF_HEIGHT = "pref_window_height";
  static constexpr const char* PREF_FULLSCREEN = "pref_window_fullscreen";
  static constexpr int MIN_WIDTH = 640;
  static constexpr int MIN_HEIGHT = 360;
  static constexpr int MAX_SIDE = 16384;

  int width = 1280;
  int height = 720;
  bool fullscreen = false;

  // The saved state, or the defaults where nothing sensible was saved.
  static Settings Load(int defaultWidth, int defaultHeight);
  void Save() const;
};
}  // namespace WindowLayout
