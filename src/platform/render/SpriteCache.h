#pragma once
#include <memory>
#include <string>

#include "platform/Math.h"

struct PixelPicture;
struct SDL_Renderer;
struct SDL_Texture;

// Pictures by resource path ("Sprites/Car/Body0" finds resources/Sprites/Car/Body0.svg, else
// .png; a path that ends in .svg or .png is taken as it is). SVG files are rasterised at the size
// they are drawn, rounded up to the next size step, so they stay sharp at any zoom; a PNG is
// loaded once at its own size. Textures are kept per renderer until the active scene changes
// (the new scene makes its own) or that renderer is released (RenderPass::ReleaseRenderer). A
// missing or broken picture logs one line, once, and draws as a magenta mark. Main thread only.
class SpriteCache {
 public:
  // Rows of a texture by what they hold, top to bottom: clearTop clear rows, then rows that
  // blend up to opaqueFrom, fully opaque rows up to opaqueTo, rows that blend again, and
  // clearBottom clear rows at the end. A background layer draws only what shows, and its solid
  // part without blending.
  struct RowBands {
    int height = 0;
    int clearTop = 0;
    int opaqueFrom = 0;
    int opaqueTo = 0;  // == opaqueFrom: no opaque rows
    int clearBottom = 0;
    // The picture row the texture's first row holds: a texture asked for without its clear rows
    // starts at clearTop (the sky above a range of hills is half the picture).
    int textureTop = 0;
  };
  static constexpr int MAX_RASTER_PX = 2048;       // largest side of a rasterised SVG, pixels
  static constexpr int STEPS_PER_DOUBLING = 8;     // size steps of 2^(1/8), about 9 %
  static constexpr int MAX_SIZES_PER_PICTURE = 4;  // per renderer; the least recently used goes
  // A size already made up to this many steps larger answers for a smaller one (and a new size
  // lets the smaller ones it now answers for go): a background of 2048 px is 4 MB a size.
  static constexpr int REUSE_LARGER_STEPS = 2;

  // A texture to draw the picture at about widthPx x heightPx pixels (either <= 0: natural
  // size). An SVG texture is at least that large (up to MAX_RASTER_PX) and keeps the picture's
  // aspect; scale it to the wanted size when drawing. Never null for a live renderer: a missing
  // picture gives the missing-picture mark. The texture stays owned by the cache.
  // withoutClearRows (with bands): the texture leaves out the clear rows at the top and bottom,
  // for a caller that draws by bands; it is kept apart from the whole picture's textures.
  static SDL_Texture* GetTexture(SDL_Renderer* renderer, const std::string& path, int widthPx = 0, int heightPx = 0,
                                 RowBands* bands = nullptr, bool withoutClearRows = false);
  // The same picture as premultiplied pixels in main memory, at the size GetTexture would make,
  // for drawing straight into a software target (SoftwareBlit). Kept for every renderer alike;
  // null for a missing or broken picture.
  static std::shared_ptr<PixelPicture> GetPixels(const std::string& path, int widthPx = 0, int heightPx = 0);
  // Natural size in pixels (SVG document size, PNG pixel size); (0, 0) when missing or broken.
  static Vector2 GetSize(const std::string& path);
  // Whether the picture is usable; a missing or broken one is reported once, as drawing it would.
  static bool Exists(const std::string& path);
  // The same question for a picture that may well not exist (a country's flag): a missing file is
  // not reported, a broken one is.
  static bool Has(const std::string& path);

  // The missing-picture mark: solid magenta.
  static SDL_Texture* GetMissingMark(SDL_Renderer* renderer);
  // A white disc whose alpha falls smoothly from the centre to zero at the rim (for particles).
  static SDL_Texture* GetSoftCircle(SDL_Renderer* renderer);

  // Frees every texture made on the renderer (also done by RenderPass::ReleaseRenderer).
  static void ForgetRenderer(SDL_Renderer* renderer);
  // Frees everything; pictures are read from disk again on next use (after content changes).
  static void Clear();
  // SVG rasterisations done since start: a measure of how well the cache works.
  static int RasterCount();
  // Picture textures held now, on every renderer.
  static int TextureCount();
  // Bytes held by GetPixels pictures.
  static size_t PixelBytes();
};
