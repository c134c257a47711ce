#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Transform.h"

struct SDL_Renderer;
struct SDL_Surface;

// A picture held as premultiplied ARGB pixels in main memory, for drawing straight into the
// pixels of a software target. Rows may be filled on demand (see SoftwareBlit::Resized).
struct PixelPicture {
  enum RowKind : uint8_t { ROW_CLEAR = 0, ROW_OPAQUE = 1, ROW_MIXED = 2, ROW_UNFILLED = 3 };

  PixelPicture(int widthPx, int heightPx);
  int width = 0;
  int height = 0;
  // Zeroed and, when large, mapped page by page as filled, so rows never filled cost no memory.
  std::unique_ptr<uint32_t[], void (*)(void*)> pixels;
  std::unique_ptr<uint8_t[]> rowKinds;
  // A mixed row as runs of pixels that show, clear stretches left out: the silhouette band of a
  // background copies its solid stretches and blends only its edges.
  struct Run {
    int start = 0;
    int length = 0;
    bool opaque = false;
  };
  std::vector<std::vector<Run>> runs;
  // Per block of BLOCK x BLOCK pixels, grown by one pixel each way: whether any of it shows. A
  // sample whose block is clear costs one look-up (a dial needle is mostly clear picture).
  static constexpr int BLOCK_SHIFT = 3;
  std::unique_ptr<uint8_t[]> blocks;
  int blocksPerRow = 0;
  // The pixels that show lie in [shownX0, shownX1) x [shownY0, shownY1) (set with the blocks;
  // empty when nothing shows): a turned dial needle is sampled over its own stripe, not its square.
  int shownX0 = 0, shownY0 = 0, shownX1 = 0, shownY1 = 0;
  uint64_t id = 0;  // unique while the process runs, so a cache key never meets a reused address
  // A resized copy's original: its unfilled rows are resampled from it when first drawn.
  std::shared_ptr<const PixelPicture> source;

  uint32_t* Row(int y) { return pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(width); }
  const uint32_t* Row(int y) const { return pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(width); }
  size_t Bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4u; }
  // Sets the row kinds of rows [y0, y1) from their pixels.
  void ClassifyRows(int y0, int y1);
  // Sets the block marks from every pixel.
  void MarkBlocks();
  // From any SDL surface (converted, premultiplied); null when the surface cannot be read.
  static std::unique_ptr<PixelPicture> FromSurface(SDL_Surface* surface);
};

// SDL's software renderer scales and rotates through temporary surfaces the size of the
// picture, which costs tens of milliseconds a frame for a full-screen background. Pictures drawn
// here go straight into the target's pixels in one pass: upright ones at 1:1 from a copy made at
// the size they are drawn, the rest by bilinear sampling of only the pixels they cover. The
// result blends exactly as SDL_BLENDMODE_BLEND does.
namespace SoftwareBlit {
struct Tint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool IsWhite() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// The surface a software renderer draws on; OffscreenTarget registers its own. Null for other
// renderers (the window's), which keep SDL's own drawing.
void Attach(SDL_Renderer* renderer, SDL_Surface* surface);
void Detach(SDL_Renderer* renderer);
SDL_Surface* TargetOf(SDL_Renderer* renderer);
// Counts the target's frames (OffscreenTarget::DrawFrame calls it): a Resized copy is made for a
// size asked for on two frames.
void NextFrame(SDL_Renderer* renderer);

// Draws pic onto the renderer's attached surface (false when there is none). pictureToScreen
// maps picture pixels (x right, y down, 0..width, 0..height) to the renderer's logical pixels;
// the viewport and clip rectangle are honoured. Anything SDL still has queued is drawn first.
// Logical rows from hiddenFromRow down are left as they are: something opaque covers them later.
bool Draw(SDL_Renderer* renderer, PixelPicture& pic, const Affine2D& pictureToScreen, Tint tint,
          int hiddenFromRow = INT_MAX);

// Draws pic as Draw does; an upright one of some size goes through a copy at its drawn size
// (Resized) and is drawn at 1:1, on whole pixels, its size rounded up so that tiles laid edge to
// edge overlap by a pixel at most and never leave a gap.
bool DrawPicture(SDL_Renderer* renderer, const std::shared_ptr<PixelPicture>& pic, const Affine2D& pictureToScreen,
                 Tint tint, int hiddenFromRow = INT_MAX);

// A copy of pic at widthPx x heightPx, kept while it is used (a few of them, bounded in bytes)
// and freed with the renderer. Null the first frame a size is asked for (draw directly then).
// Its rows are resampled the first time they are drawn, so the rows of a background that never
// reach the screen are never made.
PixelPicture* Resized(SDL_Renderer* renderer, const std::shared_ptr<const PixelPicture>& pic, int widthPx, int heightPx);
// Rotated and scaled pictures are sampled with SSE2 where the processor has it; false turns that
// off (tests compare both ways). Returns whether there is a vector path at all.
bool SetVectorSampling(bool on);
// A copy of pic at the zoom step nearest scale (steps 2 % apart), made at once and kept while
// the zoom stays near it: between exact copies a zooming layer is drawn from it by DrawStretched.
PixelPicture* ZoomStep(SDL_Renderer* renderer, const std::shared_ptr<const PixelPicture>& pic, double scale);
// Draws pic upright into widthPx x heightPx at x, y (logical pixels, whole), each target pixel
// taking the nearest picture pixel: for a copy within a step of the size it is drawn at.
bool DrawStretched(SDL_Renderer* renderer, PixelPicture& pic, int x, int y, int widthPx, int heightPx, Tint tint,
                   int hiddenFromRow = INT_MAX);
// Bytes reserved by the copies made by Resized and ZoomStep, on every renderer.
size_t ResizedBytes();

// How FillPolygon paints: a colour per target row, or a picture repeated across the target.
struct PolygonFill {
  // Without a tile: the straight ARGB colour of logical row y.
  std::function<uint32_t(int y)> rowColor;
  // With a tile: logical pixel (x, y) shows the tile at tile coordinates
  // (uScale * x + uOffset, vScale * y + vOffset), one tile per unit, nearest pixel, tinted.
  const PixelPicture* tile = nullptr;
  double uScale = 0.0, uOffset = 0.0, vScale = 0.0, vOffset = 0.0;
  Tint tint;
};
// Fills the polygon (logical pixels, either winding, even-odd) straight into the target, the
// pixels whose centres lie inside, blended as SDL_BLENDMODE_BLEND. Terrain is a few large
// polygons: filled by rows they cost a fraction of SDL's triangles. False when the renderer has
// no attached target.
bool FillPolygon(SDL_Renderer* renderer, const std::vector<Vector2>& points, const PolygonFill& fill);
}  // namespace SoftwareBlit
