#pragma once
#include <string>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

// The interface's fonts: DejaVu Sans (regular and bold, from the fonts-dejavu-core package),
// found at run time and opened per pixel size. Without the font files texts draw nothing and
// one line says which package to install. Main thread only.
class FontCache {
 public:
  static constexpr int MAX_OPEN_FONTS = 48;  // past this the cache starts afresh
  static constexpr int MAX_PIXEL_SIZE = 512;

  // The font at pixelSize pixels (clamped to 1..MAX_PIXEL_SIZE), outlined by outlinePx pixels
  // when above 0; null when no font file can be opened. Owned by the cache.
  static TTF_Font* Get(bool bold, int pixelSize, int outlinePx = 0);
  // True when the regular font was found.
  static bool Available();
  // The file used for the weight; empty when none was found.
  static std::string FontFile(bool bold);
  // Closes every font (they are opened again on use).
  static void Clear();
};
