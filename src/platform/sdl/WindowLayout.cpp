#include "platform/sdl/WindowLayout.h"

#include <algorithm>

#include "platform/storage/PlayerPrefs.h"

namespace WindowLayout {
SDL_Rect Letterbox(int outW, int outH) {
  outW = std::max(outW, 0);
  outH = std::max(outH, 0);
  // Integer maths, so a window already 16:9 gets exactly its own size back.
  int w = outW, h = outW * ASPECT_H / ASPECT_W;
  if (h > outH) {
    h = outH;
    w = outH * ASPECT_W / ASPECT_H;
  }
  return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

Settings Settings::Load(int defaultWidth, int defaultHeight) {
  Settings s;
  s.width = defaultWidth;
  s.height = defaultHeight;
  const int w = PlayerPrefs::GetInt(PREF_WIDTH, 0);
  const int h = PlayerPrefs::GetInt(PREF_HEIGHT, 0);
  // A size from another monitor or a hand-edited save must still give a usable window.
  if (w > 0 && h > 0) {
    s.width = std::clamp(w, MIN_WIDTH, MAX_SIDE);
    s.height = std::clamp(h, MIN_HEIGHT, MAX_SIDE);
  }
  s.fullscreen = PlayerPrefs::GetInt(PREF_FULLSCREEN, 0) != 0;
  return s;
}

void Settings::Save() const {
  PlayerPrefs::SetInt(PREF_WIDTH, width);
  PlayerPrefs::SetInt(PREF_HEIGHT, height);
  PlayerPrefs::SetInt(PREF_FULLSCREEN, fullscreen ? 1 : 0);
}
}  // namespace WindowLayout
