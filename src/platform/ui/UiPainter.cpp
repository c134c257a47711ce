/*
 * Draws rectangles, textures, triangle fans and software pictures whose shapes are given in an
 * element's local units. The drawing calls skip invisible input, convert the colour to bytes, map
 * the shape through the matrix and count a draw in FrameStats. The matrix picks the route for
 * rectangles and textures: SDL's fill and copy calls when it has no rotation or skew, otherwise
 * two triangles from Quad. Colour modulation is state kept on the texture, so each textured route
 * sets it before drawing.
 */
#include "platform/ui/UiPainter.h"

#include "platform/debug/FrameStats.h"
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SoftwareBlit.h"

namespace {
// Adding one half makes the cast round to nearest: 0.5 becomes 128. Values outside 0 to 1 end at 0
// or 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Local y runs up and the target's down, so the mapped corners usually swap in y; the minimum and
// the absolute difference restore a box with a positive size. Two corners are enough only while
// the matrix is axis-aligned.
SDL_FRect ScreenBox(const Affine2D& m, const Rect& r) {
  Vector2 p0 = m.Apply({r.x, r.y});
  Vector2 p1 = m.Apply({r.x + r.width, r.y + r.height});
  return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
}

void Quad(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2D& m, const Rect& r, const Rect& uv, Color color) {
  SDL_Color c = ToSdl(color);
  // Corners bottom-left, bottom-right, top-right, top-left; v runs down the picture.
  Vector2 pos[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  SDL_FPoint tex[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vector2 s = m.Apply(pos[i]);
    v[i] = {{s.x, s.y}, c, tex[i]};
  }
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  FrameStats::CountDraw();
  SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
}
}  // namespace

// Mirrored or negative scales still count as aligned. A quarter turn does not, since its scale
// sits in b and c, and goes through triangles.
bool UiPainter::IsAxisAligned(const Affine2D& m) { return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f; }

void UiPainter::FillRect(SDL_Renderer* renderer, const Affine2D& m, const Rect& local, Color color) {
  if (!renderer || color.a <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
  if (!IsAxisAligned(m)) {
    Quad(renderer, nullptr, m, local, {0, 0, 1, 1}, color);
    return;
  }
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_FRect box = ScreenBox(m, local);
  FrameStats::CountDraw();
  SDL_RenderFillRectF(renderer, &box);
}

void UiPainter::DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2D& m, const Rect& local,
                            const Rect& uv, Color color, bool snap) {
  if (!renderer || !texture || color.a <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
  if (uv.width <= 0.0f || uv.height <= 0.0f) return;
  SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  if (!IsAxisAligned(m)) {
    // Quad carries the colour in its vertices, so the texture's own modulation goes back to
    // neutral and cannot tint a second time.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    Quad(renderer, texture, m, local, uv, color);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
               static_cast<int>(std::lround(uv.y * static_cast<float>(th))), 0, 0};
  // The far edge is rounded by itself and the width taken as the difference, so neighbouring parts
  // meet. In a texture 10 wide, the part from 0.25 to 0.75 covers pixels 3 to 8, and a part ending
  // at 0.25 stops at 3. At least one pixel is kept for very thin parts.
  src.w = std::max(1, static_cast<int>(std::lround((uv.x + uv.width) * static_cast<float>(tw))) - src.x);
  src.h = std::max(1, static_cast<int>(std::lround((uv.y + uv.height) * static_cast<float>(th))) - src.y);
  SDL_FRect dst = ScreenBox(m, local);
  // Only a texture drawn at its own size is moved to whole pixels; a scaled one keeps its
  // fractional position.
  if (snap && std::fabs(dst.w - static_cast<float>(src.w)) < 0.01f && std::fabs(dst.h - static_cast<float>(src.h)) < 0.01f) {
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
  }
  // ScreenBox loses the sign of the scale, so mirroring is recovered here from the matrix. The
  // usual matrix has a negative d and draws unflipped.
  int flip = SDL_FLIP_NONE;
  if (m.a < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
  if (m.d > 0.0f) flip |= SDL_FLIP_VERTICAL;  // local y runs up, the target's down
  FrameStats::CountDraw();
  SDL_RenderCopyExF(renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void UiPainter::DrawFan(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2D& m, const std::vector<Vector2>& fan,
                        const Rect& uvRect, Color color) {
  if (!renderer || fan.size() < 3 || color.a <= 0.0f || uvRect.width <= 0.0f || uvRect.height <= 0.0f) return;
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_Color c = ToSdl(color);
  std::vector<SDL_Vertex> v;
  v.reserve(fan.size());
  for (const Vector2& p : fan) {
    Vector2 s = m.Apply(p);
    // The v axis is turned over because local y runs up: with uvRect at 0, 0 and 100 by 50, the
    // point (25, 50) gets uv (0.25, 0).
    SDL_FPoint uv{(p.x - uvRect.x) / uvRect.width, 1.0f - (p.y - uvRect.y) / uvRect.height};
    v.push_back({{s.x, s.y}, c, uv});
  }
  std::vector<int> indices;
  indices.reserve((fan.size() - 2) * 3);
  // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4. The check for three points above also
  // keeps the unsigned size minus two from wrapping.
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    indices.push_back(0);
    indices.push_back(static_cast<int>(i));
    indices.push_back(static_cast<int>(i + 1));
  }
  FrameStats::CountDraw();
  SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
}

bool UiPainter::DrawPixels(SDL_Renderer* renderer, const std::shared_ptr<PixelPicture>& picture, const Affine2D& m,
                           const Rect& local, Color color) {
  if (!SoftwareBlit::TargetOf(renderer)) return false;
  // Nothing would be visible, so this reports success and the caller has no reason to try another
  // way of drawing.
  if (color.a <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return true;
  // Picture pixels (y down) to the local rectangle (y up).
  const Affine2D toLocal{local.width / static_cast<float>(picture->width), 0.0f, 0.0f,
                         -local.height / static_cast<float>(picture->height), local.x, local.y + local.height};
  const SDL_Color c = ToSdl(color);
  FrameStats::CountDraw();
  // toLocal acts first, then m. For a picture 20 rows high on a rectangle 10 high at y 0, row 0
  // lands at local y 10 and the bottom edge at 0.
  return SoftwareBlit::DrawPicture(renderer, picture, m * toLocal, {c.r, c.g, c.b, c.a});
}
