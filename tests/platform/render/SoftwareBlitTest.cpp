#include "platform/render/SoftwareBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/RenderPass.h"
#include "platform/render/SpriteRenderer.h"

namespace render_test {
namespace {

constexpr uint32_t BACKDROP = 0xFF406080u;

// A software renderer on its own surface, optionally attached for direct drawing.
struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Target(int w, int h, bool attach, uint32_t fill = BACKDROP) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, fill);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (attach) SoftwareBlit::Attach(renderer, surface);
  }
  ~Target() {
    RenderPass::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  uint32_t At(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
  }
};

// A straight-alpha ARGB picture from a pixel function.
template <typename F>
std::shared_ptr<PixelPicture> Picture(int w, int h, F pixel, SDL_Surface** keep = nullptr) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = pixel(x, y);
  std::shared_ptr<PixelPicture> pic = PixelPicture::FromSurface(s);
  if (keep)
    *keep = s;
  else
    SDL_FreeSurface(s);
  return pic;
}

int ChannelGap(uint32_t p, uint32_t q) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8)
    gap = std::max(gap, std::abs(static_cast<int>((p >> shift) & 255u) - static_cast<int>((q >> shift) & 255u)));
  return gap;
}

Affine2D Map(float a, float b, float c, float d, float tx, float ty) { return Affine2D{a, b, c, d, tx, ty}; }

// The direct path must blend exactly as SDL_BLENDMODE_BLEND does, tint included, on opaque and
// on see-through targets alike.
TEST(SoftwareBlitTest, BlendsAsSdlDoesWithAndWithoutATint) {
  const std::vector<uint32_t> pixels = {0xFFFF0000u, 0x00000000u, 0x8000FF00u, 0x01FFFFFFu,
                                        0xFE123456u, 0x40FF8000u, 0xC0204080u, 0x00FFFFFFu};
  struct Case {
    const char* name;
    SoftwareBlit::Tint tint;
    uint32_t backdrop;
  };
  const Case cases[] = {
      {"plain on opaque", {}, BACKDROP},
      {"tinted on opaque", {200, 100, 50, 255}, BACKDROP},
      {"faded on opaque", {255, 255, 255, 128}, BACKDROP},
      {"tinted and faded on see-through", {30, 220, 90, 77}, 0x80102030u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target direct(12, 1, true, c.backdrop), sdl(12, 1, false, c.backdrop);
    SDL_Surface* source = nullptr;
    auto pic = Picture(8, 1, [&](int x, int) { return pixels[static_cast<size_t>(x)]; }, &source);
    ASSERT_TRUE(pic);
    ASSERT_TRUE(SoftwareBlit::Draw(direct.renderer, *pic, Map(1, 0, 0, 1, 2, 0), c.tint));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl.renderer, source);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    const SDL_Rect at{2, 0, 8, 1};
    SDL_RenderCopy(sdl.renderer, texture, nullptr, &at);
    SDL_RenderFlush(sdl.renderer);
    // SDL rounds the tint down, this path to nearest: a few steps of 255 apart at most.
    for (int x = 0; x < 12; ++x) EXPECT_LE(ChannelGap(direct.At(x, 0), sdl.At(x, 0)), 3) << "pixel " << x;
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(source);
  }
}

// A quarter turn puts every sample on a pixel centre, so the rotated path's blending can be held
// to SDL's own rotated copy, with the vector sampling and without it.
TEST(SoftwareBlitTest, QuarterTurnBlendsAsSdlsRotatedCopyDoes) {
  const std::vector<uint32_t> pixels = {0xFFFF0000u, 0x00000000u, 0x8000FF00u, 0x01FFFFFFu, 0xFE123456u, 0x40FF8000u,
                                        0xC0204080u, 0x00FFFFFFu, 0x20FFFFFFu, 0xFF00FF00u, 0x7F7F7F7Fu, 0xE0E0A000u,
                                        0x10000000u, 0x90FF00FFu, 0xFF0000FFu, 0x55AA5533u};
  struct Case {
    const char* name;
    SoftwareBlit::Tint tint;
    uint32_t backdrop;
  };
  const Case cases[] = {
      {"plain on opaque", {}, BACKDROP},
      {"tinted and faded on opaque", {200, 100, 50, 180}, BACKDROP},
      {"tinted and faded on see-through", {30, 220, 90, 77}, 0x80102030u},
  };
  const bool hasVector = SoftwareBlit::SetVectorSampling(true);
  for (bool vector : {true, false}) {
    if (vector && !hasVector) continue;
    SoftwareBlit::SetVectorSampling(vector);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (vector ? ", vector" : ", scalar"));
      Target direct(8, 6, true, c.backdrop), sdl(8, 6, false, c.backdrop);
      SDL_Surface* source = nullptr;
      auto pic = Picture(
          4, 4, [&](int x, int y) { return pixels[static_cast<size_t>(y * 4 + x)]; }, &source);
      ASSERT_TRUE(pic);
      // Clockwise on screen, as SDL turns: the picture's x axis points down, its y axis left.
      ASSERT_TRUE(SoftwareBlit::Draw(direct.renderer, *pic, Map(0, 1, -1, 0, 6, 1), c.tint));
      SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl.renderer, source);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetTextureAlphaMod(texture, c.tint.a);
      const SDL_Rect at{2, 1, 4, 4};
      SDL_RenderCopyEx(sdl.renderer, texture, nullptr, &at, 90.0, nullptr, SDL_FLIP_NONE);
      SDL_RenderFlush(sdl.renderer);
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
          EXPECT_LE(ChannelGap(direct.At(x, y), sdl.At(x, y)), 3) << "pixel " << x << ", " << y;
      SDL_DestroyTexture(texture);
      SDL_FreeSurface(source);
    }
  }
  SoftwareBlit::SetVectorSampling(true);
}

// Noise with every kind of alpha, clear outside `shows` (so clear blocks and the clear border are
// skipped).
template <typename F>
std::shared_ptr<PixelPicture> NoisePicture(int w, int h, F shows) {
  uint32_t seed = 12345u;
  return Picture(w, h, [&seed, shows](int x, int y) -> uint32_t {
    seed = seed * 1664525u + 1013904223u;
    if (!shows(x, y)) return 0u;
    const uint32_t alpha = (x + y) % 5 == 0 ? 255u : (seed >> 24);
    return (alpha << 24) | (seed & 0xFFFFFFu);
  });
}

// Bilinear, clamped to the edge, blended in floating point: what the sampled path must give,
// within rounding, at any map, including pictures hanging off every side of the target.
TEST(SoftwareBlitTest, SampledPicturesMatchAReferenceSamplerWithVectorAndScalarAlike) {
  const std::shared_ptr<PixelPicture> pictures[] = {
      NoisePicture(37, 23, [](int x, int y) { return x >= 10 || y >= 9; }),
      // A needle: a stripe in the middle of a clear square.
      NoisePicture(40, 40, [](int x, int y) { return x >= 17 && x < 22 && y >= 5 && y < 33; }),
  };
  for (const auto& pic : pictures) {
    ASSERT_TRUE(pic);
    const float r = 0.6f, q = 0.8f;
    const std::vector<std::pair<const char*, Affine2D>> maps = {
        {"turned", Map(q, r, -r, q, 30.37f, 4.61f)},
        {"turned and enlarged", Map(2.1f * q, -2.1f * r, 2.1f * r, 2.1f * q, 8.23f, 45.7f)},
        {"shrunk and mirrored", Map(-0.43f, 0.05f, 0.07f, 0.41f, 40.11f, 30.29f)},
        {"enlarged upright", Map(2.37f, 0, 0, 1.71f, 3.3f, 2.9f)},
        {"off the left and top", Map(1.6f * q, 1.6f * r, -1.6f * r, 1.6f * q, -12.3f, -20.6f)},
        {"off the right and bottom", Map(1.3f * q, -1.3f * r, 1.3f * r, 1.3f * q, 50.7f, 40.2f)},
    };
    const std::vector<std::pair<SoftwareBlit::Tint, uint32_t>> looks = {
        {{}, BACKDROP}, {{240, 120, 60, 200}, BACKDROP}, {{255, 255, 255, 90}, 0x60304050u}};
    const bool hasVector = SoftwareBlit::SetVectorSampling(true);
    for (const auto& [name, map] : maps)
      for (const auto& [tint, backdrop] : looks) {
        SCOPED_TRACE(std::string(name) + ", tint alpha " + std::to_string(tint.a) + ", " + std::to_string(pic->width) +
                     " px wide");
        std::vector<uint32_t> results[2];
        for (bool vector : {false, true}) {
          if (vector && !hasVector) continue;
          SoftwareBlit::SetVectorSampling(vector);
          Target t(64, 56, true, backdrop);
          ASSERT_TRUE(SoftwareBlit::Draw(t.renderer, *pic, map, tint));
          for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 64; ++x) results[vector].push_back(t.At(x, y));
        }
        // The two paths do the same integer arithmetic.
        if (hasVector) { EXPECT_EQ(results[0], results[1]); }
        const Affine2D inv = map.Inverse();
        const auto texel = [&](int x, int y, int shift) {
          x = std::clamp(x, 0, pic->width - 1);
          y = std::clamp(y, 0, pic->height - 1);
          return static_cast<float>((pic->Row(y)[x] >> shift) & 255u);
        };
        const float tintRgb[3] = {tint.b / 255.0f, tint.g / 255.0f, tint.r / 255.0f};
        int wrong = 0;
        for (int y = 0; y < 56; ++y)
          for (int x = 0; x < 64; ++x) {
            const Vector2 p = inv.Apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const uint32_t got = results[0][static_cast<size_t>(y * 64 + x)];
            // A pixel whose centre lies on the picture's edge may go either way.
            const float w = static_cast<float>(pic->width), h = static_cast<float>(pic->height);
            if (std::min({std::fabs(p.x), std::fabs(p.y), std::fabs(p.x - w), std::fabs(p.y - h)}) < 1e-3f) continue;
            if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) {
              if (got != backdrop) ++wrong;
              continue;
            }
            const float u = std::clamp(p.x - 0.5f, 0.0f, w - 1), v = std::clamp(p.y - 0.5f, 0.0f, h - 1);
            const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
            const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
            float s[4];
            for (int ch = 0; ch < 4; ++ch) {
              const int shift = ch * 8;
              const float top = texel(x0, y0, shift) * (1 - fx) + texel(x0 + 1, y0, shift) * fx;
              const float bottom = texel(x0, y0 + 1, shift) * (1 - fx) + texel(x0 + 1, y0 + 1, shift) * fx;
              s[ch] = (top * (1 - fy) + bottom * fy) * (tint.a / 255.0f) * (ch < 3 ? tintRgb[ch] : 1.0f);
            }
            for (int ch = 0; ch < 4; ++ch) {
              const float d = static_cast<float>((backdrop >> (ch * 8)) & 255u);
              const float want = s[ch] + d * (1 - s[3] / 255.0f);
              const float have = static_cast<float>((got >> (ch * 8)) & 255u);
              if (std::fabs(want - have) > 3.0f) {
                ++wrong;
                break;
              }
            }
          }
        EXPECT_EQ(wrong, 0);
      }
  }
  SoftwareBlit::SetVectorSampling(true);
}

// Left half red, right half blue: after any mapping each half lands where the map sends it and
// nothing outside the mapped rectangle is touched.
TEST(SoftwareBlitTest, ScaledRotatedAndMirroredPicturesCoverExactlyTheirMappedRectangle) {
  auto pic = Picture(20, 10, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0xFF0000FFu; });
  ASSERT_TRUE(pic);
  const float r = std::sqrt(0.5f);
  struct Case {
    const char* name;
    Affine2D map;
  };
  const Case cases[] = {
      {"shifted", Map(1, 0, 0, 1, 30.4f, 20.6f)},
      {"doubled", Map(2, 0, 0, 2, 10, 12)},
      {"halved", Map(0.5f, 0, 0, 0.5f, 40, 30)},
      {"quarter turn", Map(0, 1.5f, -1.5f, 0, 50, 10)},
      {"eighth turn", Map(2 * r, 2 * r, -2 * r, 2 * r, 40, 5)},
      {"mirrored", Map(-2, 0, 0, 2, 70, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target t(100, 70, true);
    ASSERT_TRUE(SoftwareBlit::Draw(t.renderer, *pic, c.map, {}));
    auto at = [&](float u, float v) {
      Vector2 s = c.map.Apply({u, v});
      return t.At(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
    };
    EXPECT_EQ(at(4, 5), 0xFFFF0000u);
    EXPECT_EQ(at(16, 5), 0xFF0000FFu);
    EXPECT_EQ(at(1, 1), 0xFFFF0000u);
    EXPECT_EQ(at(19, 9), 0xFF0000FFu);
    // A pixel beyond each side stays as it was.
    for (Vector2 outside : {Vector2{-1.5f, 5}, Vector2{21.5f, 5}, Vector2{10, -1.5f}, Vector2{10, 11.5f}})
      EXPECT_EQ(at(outside.x, outside.y), BACKDROP) << outside.x << ", " << outside.y;
  }
}

TEST(SoftwareBlitTest, ViewportAndClipRectangleAreHonoured) {
  auto pic = Picture(40, 40, [](int, int) { return 0xFFFF0000u; });
  for (bool rotated : {false, true}) {
    SCOPED_TRACE(rotated ? "rotated" : "upright");
    Target t(60, 60, true);
    const SDL_Rect viewport{10, 5, 40, 40};
    SDL_RenderSetViewport(t.renderer, &viewport);
    const SDL_Rect clip{5, 5, 20, 10};  // relative to the viewport
    SDL_RenderSetClipRect(t.renderer, &clip);
    const Affine2D map = rotated ? Map(0.9f, 0.1f, -0.1f, 0.9f, 5, 0) : Map(1, 0, 0, 1, 0, 0);
    ASSERT_TRUE(SoftwareBlit::Draw(t.renderer, *pic, map, {}));
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        const bool inside = x >= 15 && x < 35 && y >= 10 && y < 20;
        ASSERT_EQ(t.At(x, y), inside ? 0xFFFF0000u : BACKDROP) << x << ", " << y;
      }
  }
}

// What SDL had queued lies beneath; what it draws afterwards lies on top.
TEST(SoftwareBlitTest, KeepsTheOrderOfSdlDrawingAroundIt) {
  Target t(10, 10, true);
  auto halfBlue = Picture(4, 4, [](int, int) { return 0x800000FFu; });
  SDL_SetRenderDrawColor(t.renderer, 255, 0, 0, 255);
  const SDL_Rect all{0, 0, 10, 10}, corner{0, 0, 2, 2};
  SDL_RenderFillRect(t.renderer, &all);
  ASSERT_TRUE(SoftwareBlit::Draw(t.renderer, *halfBlue, Map(1, 0, 0, 1, 0, 0), {}));
  SDL_SetRenderDrawColor(t.renderer, 0, 255, 0, 255);
  SDL_RenderFillRect(t.renderer, &corner);
  SDL_RenderFlush(t.renderer);
  EXPECT_LE(ChannelGap(t.At(3, 3), 0xFF7F0080u), 2);  // half blue over red
  EXPECT_EQ(t.At(1, 1), 0xFF00FF00u);
  EXPECT_EQ(t.At(6, 6), 0xFFFF0000u);
}

TEST(SoftwareBlitTest, NotAttachedRendererIsLeftToSdl) {
  Target t(10, 10, false);
  auto pic = Picture(4, 4, [](int, int) { return 0xFFFF0000u; });
  EXPECT_EQ(SoftwareBlit::TargetOf(t.renderer), nullptr);
  EXPECT_FALSE(SoftwareBlit::Draw(t.renderer, *pic, Map(1, 0, 0, 1, 0, 0), {}));
  EXPECT_EQ(SoftwareBlit::Resized(t.renderer, pic, 8, 8), nullptr);
  EXPECT_EQ(t.At(1, 1), BACKDROP);
}

// Rows are told apart so clear ones are skipped and opaque ones copied; the kinds must be right
// or a background would lose its silhouette or cover what is behind it.
TEST(SoftwareBlitTest, RowKindsFollowThePixels) {
  auto pic = Picture(8, 4, [](int x, int y) -> uint32_t {
    if (y == 0) return 0x00FFFFFFu;                    // clear, whatever the colour says
    if (y == 1) return x == 3 ? 0x80FF0000u : 0u;      // one see-through pixel
    if (y == 2) return x == 7 ? 0xFEFF0000u : 0xFF00FF00u;  // nearly opaque is mixed
    return 0xFF0000FFu;
  });
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->rowKinds[0], PixelPicture::ROW_CLEAR);
  EXPECT_EQ(pic->rowKinds[1], PixelPicture::ROW_MIXED);
  EXPECT_EQ(pic->rowKinds[2], PixelPicture::ROW_MIXED);
  EXPECT_EQ(pic->rowKinds[3], PixelPicture::ROW_OPAQUE);
  EXPECT_EQ(pic->Row(0)[0], 0u);  // premultiplied
}

TEST(SoftwareBlitTest, ResizedCopiesAreMadeRowByRowAsTheyAreDrawnAndFreedWithTheRenderer) {
  Target t(200, 100, true);
  // A vertical ramp: each resized row must carry the colour of its place in the original.
  auto pic = Picture(64, 64, [](int, int y) { return 0xFF000000u | static_cast<uint32_t>(y * 4) << 8; });
  // A size is copied only once it is asked for again on a later frame: a zooming camera asks
  // for a new one every step.
  EXPECT_EQ(SoftwareBlit::Resized(t.renderer, pic, 201, 401), nullptr);
  SoftwareBlit::NextFrame(t.renderer);
  EXPECT_EQ(SoftwareBlit::Resized(t.renderer, pic, 200, 400), nullptr);
  EXPECT_EQ(SoftwareBlit::Resized(t.renderer, pic, 200, 400), nullptr);  // same frame
  SoftwareBlit::NextFrame(t.renderer);
  PixelPicture* copy = SoftwareBlit::Resized(t.renderer, pic, 200, 400);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SoftwareBlit::Resized(t.renderer, pic, 200, 400), copy);
  EXPECT_EQ(copy->rowKinds[0], PixelPicture::ROW_UNFILLED);
  ASSERT_TRUE(SoftwareBlit::Draw(t.renderer, *copy, Map(1, 0, 0, 1, 0, -150), {}));
  EXPECT_EQ(copy->rowKinds[149], PixelPicture::ROW_UNFILLED);
  EXPECT_EQ(copy->rowKinds[150], PixelPicture::ROW_OPAQUE);
  EXPECT_EQ(copy->rowKinds[249], PixelPicture::ROW_OPAQUE);
  EXPECT_EQ(copy->rowKinds[250], PixelPicture::ROW_UNFILLED);
  for (int y : {0, 50, 99}) {
    const float source = (static_cast<float>(y) + 150.5f) * 64.0f / 400.0f - 0.5f;  // original row, fractional
    const auto green = static_cast<int>((t.At(100, y) >> 8) & 255u);
    EXPECT_NEAR(green, source * 4.0f, 2.5f) << "row " << y;
  }
  EXPECT_GE(SoftwareBlit::ResizedBytes(), copy->Bytes());
  const size_t before = SoftwareBlit::ResizedBytes();
  RenderPass::ReleaseRenderer(t.renderer);
  EXPECT_EQ(SoftwareBlit::ResizedBytes(), before - 200u * 400u * 4u);
  EXPECT_EQ(SoftwareBlit::Resized(t.renderer, pic, 200, 400), nullptr);
}

// A zooming camera asks for a new drawn size every frame. The layer is drawn from a copy at the
// nearest zoom step, stretched to the exact rectangle: it must cover what the direct drawing
// covers, look like it, and not leave a copy behind per frame.
TEST(SoftwareBlitTest, AZoomIsDrawnFromAFewStepCopiesThatMatchTheDirectDrawing) {
  Target stepped(320, 200, true), direct(320, 200, true);
  auto pic = Picture(128, 64, [](int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 4) << 8;
  });
  std::vector<PixelPicture*> steps;
  size_t mostBytes = 0;
  for (int frame = 0; frame < 24; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const float scale = 1.5f * (1.0f + 0.003f * static_cast<float>(frame));
    SDL_FillRect(stepped.surface, nullptr, BACKDROP);
    SDL_FillRect(direct.surface, nullptr, BACKDROP);
    const Affine2D map = Map(scale, 0, 0, scale, 7.3f, 4.6f);
    ASSERT_TRUE(SoftwareBlit::DrawPicture(stepped.renderer, pic, map, {}));
    ASSERT_TRUE(SoftwareBlit::Draw(direct.renderer, *pic, map, {}));
    PixelPicture* step = SoftwareBlit::ZoomStep(stepped.renderer, pic, scale);
    ASSERT_NE(step, nullptr);
    if (steps.empty() || steps.back() != step) steps.push_back(step);
    mostBytes = std::max(mostBytes, step->Bytes());
    // The step in use, the one the zoom just left, and an exact copy when a size came twice.
    EXPECT_LE(SoftwareBlit::ResizedBytes(), 3 * mostBytes);
    const int right = 7 + static_cast<int>(std::ceil(128.0f * scale - 1e-3f));
    const int bottom = 5 + static_cast<int>(std::ceil(64.0f * scale - 1e-3f));
    EXPECT_EQ(stepped.At(6, 50), BACKDROP);
    EXPECT_EQ(stepped.At(right, 50), BACKDROP);
    EXPECT_EQ(stepped.At(100, bottom), BACKDROP);
    for (int y = 6; y < bottom - 1; y += 3)
      for (int x = 8; x < right - 1; x += 3)
        ASSERT_LE(ChannelGap(stepped.At(x, y), direct.At(x, y)), 6) << x << ", " << y;
    SoftwareBlit::NextFrame(stepped.renderer);
    SoftwareBlit::NextFrame(direct.renderer);
  }
  // 7 % of zoom in 2 % steps.
  EXPECT_GE(steps.size(), 3u);
  EXPECT_LE(steps.size(), 5u);
  // Once the layer is no longer drawn its copies go: the zoom step at once, the rest soon.
  for (int frame = 0; frame < 3; ++frame) SoftwareBlit::NextFrame(stepped.renderer);
  EXPECT_LE(SoftwareBlit::ResizedBytes(), mostBytes);
  for (int frame = 0; frame < 30; ++frame) SoftwareBlit::NextFrame(stepped.renderer);
  EXPECT_EQ(SoftwareBlit::ResizedBytes(), 0u);
}

// Background layers are upright tiles laid edge to edge and drawn from copies at their drawn
// size; at any zoom and camera position there must be no gap between them.
class TileSeamTest : public RenderFixture {};

TEST_F(TileSeamTest, UprightTilesLeaveNoGapAtAnyZoomOrPosition) {
  OffscreenTarget big(900, 400);
  ASSERT_TRUE(big.Ok());
  ASSERT_NE(SoftwareBlit::TargetOf(big.GetRenderer()), nullptr);
  const float tile = 2.2f;
  for (int i = -1; i <= 1; ++i) {
    GameObject* o = GameObject::Create("Tile");
    o->transform().localPosition = {static_cast<float>(i) * tile, 0, 0};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "Sprites/Test/Box";
    s->drawSize = {tile, tile};
    s->color = RED;
  }
  for (float size : {1.31f, 1.37f, 1.5f, 1.613f}) {
    for (float x : {0.0f, 0.013f, 0.4f, 0.777f}) {
      SCOPED_TRACE("size " + std::to_string(size) + ", x " + std::to_string(x));
      camera->orthographicSize = size;
      cameraObject->transform().localPosition = {x, 0.05f, 0};
      big.DrawFrame();
      const float ppm = 400.0f / (2.0f * size);
      ASSERT_GE(tile * ppm * tile * ppm, 256.0f * 256.0f);  // large enough for the resized copies
      const float edge = (-1.5f * tile - x) * ppm + 450.0f;
      const int left = static_cast<int>(std::ceil(edge)) + 1;
      const int right = static_cast<int>(std::floor((1.5f * tile - x) * ppm + 450.0f)) - 1;
      for (int px = std::max(0, left); px < std::min(900, right); ++px)
        ASSERT_TRUE(ColorNear(big.PixelAt(px, 200), RED)) << "column " << px;
      const int outside = static_cast<int>(std::floor(edge)) - 2;
      if (outside >= 0) {
        EXPECT_TRUE(ColorNear(big.PixelAt(outside, 200), GREEN));
      }
    }
  }
}

}  // namespace
}  // namespace render_test
