#include "platform/ui/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/SoftwareBlit.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace {
float Frac(float v) { return v - std::floor(v); }

// Pixels per local unit along the element's x and y axes.
Vector2 AxisScale(const Affine2D& m) { return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)}; }

// One axis of a wrapped picture: local pieces and the texture range each shows.
struct Piece {
  float from, to;    // local
  float uvFrom, uvTo;
};
}  // namespace

Vector2 Image::NativeSize() const {
  if (sprite.empty() || !SpriteCache::Exists(sprite)) return {0, 0};
  return SpriteCache::GetSize(sprite);
}

void Image::SetNativeSize() {
  Vector2 size = NativeSize();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  RectTransform* rt = rectTransform();
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = size;
}

Rect Image::DrawRect() const {
  Rect r = rectTransform()->GetRect();
  if (!preserveAspect || type == Type::SLICED) return r;
  Vector2 n = NativeSize();
  if (n.x <= 0.0f || n.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
  float s = std::min(r.width / n.x, r.height / n.y);
  float w = n.x * s, h = n.y * s;
  return {r.x + 0.5f * (r.width - w), r.y + 0.5f * (r.height - h), w, h};
}

void Image::Draw(const UiDrawContext& ctx) {
  Rect r = DrawRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  Color c = DrawColor(ctx);
  if (c.a <= 0.0f) return;
  SDL_Texture* texture = nullptr;
  if (!sprite.empty()) {
    if (!SpriteCache::Exists(sprite)) return;
    // Never rasterised below the canvas's own scale: an element shrunk for a moment (a dialog
    // opening from scale 0) reuses its full-size picture instead of one per frame.
    Vector2 px = AxisScale(ctx.localToScreen);
    px.x = std::max(px.x, ctx.pixelsPerUnit);
    px.y = std::max(px.y, ctx.pixelsPerUnit);
    int wantW = static_cast<int>(std::ceil(r.width * px.x)), wantH = static_cast<int>(std::ceil(r.height * px.y));
    if (type == Type::SLICED) {
      // Borders are drawn at their own scale, so the picture is wanted at border resolution.
      Vector2 n = NativeSize();
      wantW = static_cast<int>(std::ceil(n.x * borderScale * px.x));
      wantH = static_cast<int>(std::ceil(n.y * borderScale * px.y));
    }
    // A software target takes a whole picture straight into its pixels: SDL would turn a rotated
    // dial needle into triangles at several times the cost.
    if (type == Type::SIMPLE && Frac(uvOffset.x) == 0.0f && Frac(uvOffset.y) == 0.0f &&
        SoftwareBlit::TargetOf(ctx.renderer))
      if (auto pixels = SpriteCache::GetPixels(sprite, std::max(1, wantW), std::max(1, wantH)))
        if (UiPainter::DrawPixels(ctx.renderer, pixels, ctx.localToScreen, r, c)) return;
    texture = SpriteCache::GetTexture(ctx.renderer, sprite, std::max(1, wantW), std::max(1, wantH));
    if (!texture) return;
  }
  switch (type) {
    case Type::SIMPLE: DrawSimple(ctx, texture, r, c); break;
    case Type::SLICED: DrawSliced(ctx, texture, r, c); break;
    case Type::FILLED: DrawFilled(ctx, texture, r, c); break;
  }
}

void Image::DrawSimple(const UiDrawContext& ctx, SDL_Texture* texture, const Rect& r, Color c) {
  if (!texture) {
    UiPainter::FillRect(ctx.renderer, ctx.localToScreen, r, c);
    return;
  }
  float u0 = Frac(uvOffset.x), v0 = Frac(uvOffset.y);
  if (u0 == 0.0f && v0 == 0.0f) {
    UiPainter::DrawTexture(ctx.renderer, texture, ctx.localToScreen, r, {0, 0, 1, 1}, c);
    return;
  }
  // Left to right: the picture from u0 to its end, then from its start up to u0.
  std::vector<Piece> xs, ys;
  float splitX = r.x + r.width * (1.0f - u0);
  xs.push_back({r.x, splitX, u0, 1.0f});
  if (u0 > 0.0f) xs.push_back({splitX, r.x + r.width, 0.0f, u0});
  // Top to bottom likewise (v runs down the picture).
  float splitY = r.y + r.height * v0;
  ys.push_back({splitY, r.y + r.height, v0, 1.0f});
  if (v0 > 0.0f) ys.push_back({r.y, splitY, 0.0f, v0});
  for (const Piece& px : xs)
    for (const Piece& py : ys)
      UiPainter::DrawTexture(ctx.renderer, texture, ctx.localToScreen, {px.from, py.from, px.to - px.from, py.to - py.from},
                             {px.uvFrom, py.uvFrom, px.uvTo - px.uvFrom, py.uvTo - py.uvFrom}, c);
}

void Image::DrawSliced(const UiDrawContext& ctx, SDL_Texture* texture, const Rect& r, Color c) {
  Vector2 n = NativeSize();
  if (!texture || n.x <= 0.0f || n.y <= 0.0f) {
    UiPainter::FillRect(ctx.renderer, ctx.localToScreen, r, c);
    return;
  }
  float l = border.left * borderScale, rt = border.right * borderScale;
  float b = border.bottom * borderScale, t = border.top * borderScale;
  // A rectangle smaller than its borders shrinks them evenly.
  if (l + rt > r.width && l + rt > 0.0f) {
    float k = r.width / (l + rt);
    l *= k;
    rt *= k;
  }
  if (b + t > r.height && b + t > 0.0f) {
    float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
  float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  float us[4] = {0.0f, border.left / n.x, 1.0f - border.right / n.x, 1.0f};
  // v runs down: the bottom row of the rectangle is the bottom of the picture.
  float vs[4] = {1.0f, 1.0f - border.bottom / n.y, border.top / n.y, 0.0f};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      UiPainter::DrawTexture(ctx.renderer, texture, ctx.localToScreen, local, uv, c);
    }
}

void Image::DrawFilled(const UiDrawContext& ctx, SDL_Texture* texture, const Rect& r, Color c) {
  if (fillAmount <= 0.0f) return;
  if (fillMethod == ImageFill::Method::RADIAL_360) {
    if (fillAmount >= 1.0f) {
      DrawSimple(ctx, texture, r, c);
      return;
    }
    UiPainter::DrawFan(ctx.renderer, texture, ctx.localToScreen,
                       ImageFill::Fan(r, fillMethod, fillOrigin, fillAmount, fillClockwise), r, c);
    return;
  }
  Rect part = ImageFill::LinearPart(r, fillMethod, fillOrigin, fillAmount);
  if (!texture) {
    UiPainter::FillRect(ctx.renderer, ctx.localToScreen, part, c);
    return;
  }
  Rect uv{(part.x - r.x) / r.width, 1.0f - (part.y + part.height - r.y) / r.height, part.width / r.width,
          part.height / r.height};
  UiPainter::DrawTexture(ctx.renderer, texture, ctx.localToScreen, part, uv, c);
}
