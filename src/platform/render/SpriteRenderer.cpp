#include "platform/render/SpriteRenderer.h"

#include "platform/debug/FrameStats.h"
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/render/SoftwareBlit.h"
#include "platform/render/SpriteCache.h"

namespace {
// Past this size SDL's software renderer would make a rotated copy as large as the sprite.
constexpr float HUGE_PX = 4096.0f;
// Upright pictures drawn at least this large are drawn by row bands (see SpriteCache::RowBands):
// a GPU fills a full-screen layer's clear rows and blends its solid ones for nothing otherwise.
constexpr float BANDED_FROM_PX = 256.0f * 256.0f;

Uint8 ToByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Vector2 SpriteRenderer::DrawSizeMetres() const {
  if (drawSize.x > 0.0f && drawSize.y > 0.0f) return drawSize;
  Vector2 px = sprite.empty() ? Vector2{} : SpriteCache::GetSize(sprite);
  if (px.x <= 0.0f || px.y <= 0.0f) return {1.0f, 1.0f};
  if (pixelsPerUnit > 0.0f) return px / pixelsPerUnit;
  return {px.x / px.y, 1.0f};
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
  if (sprite.empty() || color.a <= 0.0f) return;
  Affine2D m = transform()->LocalToWorld();
  // World matrix = rotation(angle) * scale(sx, sy); a mirroring matrix gives a negative sy.
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  if (sx < 1e-6f) return;
  float sy = (m.a * m.d - m.b * m.c) / sx;
  if (std::fabs(sy) < 1e-6f) return;
  float angleDeg = std::atan2(m.b, m.a) * Mathf::RAD2DEG;

  Vector2 size = DrawSizeMetres();
  float wPx = size.x * sx * ctx.pixelsPerMetre;
  float hPx = size.y * std::fabs(sy) * ctx.pixelsPerMetre;
  if (wPx < 0.05f || hPx < 0.05f) return;

  Vector2 origin = ctx.WorldToScreen({m.tx, m.ty});
  // Off-screen: the picture lies within its diagonal of the origin whatever the pivot.
  float reach = std::sqrt(wPx * wPx + hPx * hPx);
  if (origin.x + reach < 0 || origin.x - reach > static_cast<float>(ctx.widthPx) || origin.y + reach < 0 ||
      origin.y - reach > static_cast<float>(ctx.heightPx))
    return;

  bool mirrorX = flipX;
  bool mirrorY = flipY != (sy < 0.0f);
  // Mirroring happens about the pivot, so the pivot moves to the other side of the rectangle.
  float pivotX = mirrorX ? 1.0f - pivot.x : pivot.x;
  float pivotY = mirrorY ? 1.0f - pivot.y : pivot.y;
  SDL_FPoint center{pivotX * wPx, (1.0f - pivotY) * hPx};  // screen y runs down
  SDL_FRect dst{origin.x - center.x, origin.y - center.y, wPx, hPx};

  if (DrawSoftware(ctx, m, size, wPx, hPx)) return;
  if (wPx > HUGE_PX || hPx > HUGE_PX) {
    DrawClipped(ctx, m, size);
    return;
  }

  // Drawn by bands, the texture need not hold the clear rows at all.
  const bool banded = std::fabs(angleDeg) < 1e-3f && !mirrorY && wPx * hPx >= BANDED_FROM_PX;
  SpriteCache::RowBands bands;
  SDL_Texture* texture = SpriteCache::GetTexture(ctx.renderer, sprite, static_cast<int>(std::ceil(wPx)),
                                                 static_cast<int>(std::ceil(hPx)), &bands, banded);
  if (!texture) return;
  // The missing-picture mark keeps its magenta whatever the tint, so a missing picture is easy to spot.
  if (texture == SpriteCache::GetMissingMark(ctx.renderer))
    SDL_SetTextureColorMod(texture, 255, 255, 255);
  else
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(texture, ToByte(color.a));
  int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  if (banded && bands.height > 0 && DrawBands(ctx, texture, bands, dst, flip))
    return;
  // World angles turn counter-clockwise with y up; SDL turns clockwise with y down.
  FrameStats::CountDraw();
  SDL_RenderCopyExF(ctx.renderer, texture, nullptr, &dst, -angleDeg, &center, static_cast<SDL_RendererFlip>(flip));
}

bool SpriteRenderer::DrawBands(const RenderContext& ctx, SDL_Texture* texture, const SpriteCache::RowBands& bands,
                               const SDL_FRect& dst, int flip) {
  const float rowPx = dst.h / static_cast<float>(bands.height);
  int shownTo = bands.height - bands.clearBottom;
  // Rows the ground paints over later are left out; one more is kept for the filtering.
  const bool hidden = ctx.hiddenFromRowPx < dst.y + dst.h;
  if (hidden) {
    const int lastShown = static_cast<int>(std::ceil((ctx.hiddenFromRowPx - dst.y) / rowPx)) + 1;
    shownTo = std::clamp(lastShown, 0, shownTo);
  }
  if (!hidden && bands.clearTop == 0 && bands.clearBottom == 0 && bands.opaqueFrom == bands.opaqueTo) return false;
  if (shownTo <= bands.clearTop) return true;
  int tw = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, nullptr);
  const bool solid = color.a >= 1.0f;
  auto band = [&](int from, int to, bool opaque) {
    if (to <= from) return;
    const SDL_Rect src{0, from - bands.textureTop, tw, to - from};
    const SDL_FRect part{dst.x, dst.y + static_cast<float>(from) * rowPx, dst.w, static_cast<float>(to - from) * rowPx};
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    FrameStats::CountDraw();
    SDL_RenderCopyExF(ctx.renderer, texture, &src, &part, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  };
  // A row in from each end: filtering reads half a row across the edge, and the see-through
  // row there must not be drawn without blending.
  int opaqueFrom = bands.opaqueFrom, opaqueTo = bands.opaqueTo;
  if (opaqueTo - opaqueFrom > 2) {
    opaqueFrom += opaqueFrom > bands.clearTop ? 1 : 0;
    opaqueTo -= opaqueTo < shownTo ? 1 : 0;
  } else {
    opaqueFrom = opaqueTo = bands.clearTop;
  }
  opaqueTo = std::min(opaqueTo, shownTo);
  opaqueFrom = std::min(opaqueFrom, opaqueTo);
  band(bands.clearTop, opaqueFrom, false);
  band(opaqueFrom, opaqueTo, solid);
  band(std::max(opaqueTo, bands.clearTop), shownTo, false);
  return true;
}

bool SpriteRenderer::DrawSoftware(const RenderContext& ctx, const Affine2D& world, Vector2 size, float wPx, float hPx) {
  if (!SoftwareBlit::TargetOf(ctx.renderer)) return false;
  std::shared_ptr<PixelPicture> pic = SpriteCache::GetPixels(sprite, static_cast<int>(std::ceil(wPx)),
                                                              static_cast<int>(std::ceil(hPx)));
  if (!pic) return false;  // the missing-picture mark goes the usual way
  const auto picW = static_cast<float>(pic->width), picH = static_cast<float>(pic->height);
  const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
  // Picture pixels (y down) to local metres about the pivot, mirrored about it.
  const Affine2D local{size.x / picW * fx, 0.0f, 0.0f, -size.y / picH * fy, -pivot.x * size.x * fx,
                       (1.0f - pivot.y) * size.y * fy};
  const float ppm = ctx.pixelsPerMetre;
  const Affine2D screen{ppm, 0.0f, 0.0f, -ppm, static_cast<float>(ctx.widthPx) * 0.5f - ctx.cameraPosition.x * ppm,
                        static_cast<float>(ctx.heightPx) * 0.5f + ctx.cameraPosition.y * ppm};
  const SoftwareBlit::Tint tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  // The ground fills whole pixels whose centres lie under its top line, so from the row at or
  // below that line on nothing drawn here would show.
  const int hiddenFrom = ctx.hiddenFromRowPx < static_cast<float>(ctx.heightPx)
                             ? static_cast<int>(std::ceil(std::max(ctx.hiddenFromRowPx, -1.0f)))
                             : INT_MAX;
  FrameStats::CountDraw();
  return SoftwareBlit::DrawPicture(ctx.renderer, pic, screen * world * local, tint, hiddenFrom);
}

void SpriteRenderer::DrawClipped(const RenderContext& ctx, const Affine2D& world, Vector2 size) {
  SDL_Texture* texture = SpriteCache::GetTexture(ctx.renderer, sprite, SpriteCache::MAX_RASTER_PX,
                                                 SpriteCache::MAX_RASTER_PX);
  if (!texture) return;
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  bool missing = texture == SpriteCache::GetMissingMark(ctx.renderer);
  SDL_Color tint{missing ? Uint8{255} : ToByte(color.r), missing ? Uint8{255} : ToByte(color.g),
                 missing ? Uint8{255} : ToByte(color.b), ToByte(color.a)};
  float left = -pivot.x * size.x, right = (1.0f - pivot.x) * size.x;
  float bottom = -pivot.y * size.y, top = (1.0f - pivot.y) * size.y;
  auto corner = [&](float x, float y, float u, float v) {
    Vector2 local{flipX ? -x : x, flipY ? -y : y};
    Vector2 s = ctx.WorldToScreen(world.Apply(local));
    return SDL_Vertex{{s.x, s.y}, tint, {u, v}};
  };
  SDL_Vertex tl = corner(left, top, 0, 0), tr = corner(right, top, 1, 0);
  SDL_Vertex bl = corner(left, bottom, 0, 1), br = corner(right, bottom, 1, 1);
  ScreenGeometry geometry;
  geometry.Begin(ctx.widthPx, ctx.heightPx);
  geometry.AddTriangle(tl, tr, br);
  geometry.AddTriangle(tl, br, bl);
  geometry.Draw(ctx.renderer, texture);
}
