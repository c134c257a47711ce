#include "platform/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/RenderPass.h"

namespace {
// Copies made at drawn size, per renderer: enough for three screen-sized background layers with
// their tiles and a zoom step on either side, and never more.
constexpr size_t MAX_RESIZED_BYTES = 96u << 20;
constexpr size_t MAX_RESIZED = 32;
// Upright pictures drawn at least this large (pixels) go through a copy at their drawn size.
constexpr float RESIZE_FROM_PX = 64.0f * 64.0f;

uint64_t nextPictureId = 1;

// A zooming camera changes the drawn size of its layers every frame. Between exact copies they
// are drawn from a copy at the nearest zoom step (sizes 2 % apart), stretched by at most 1.5 % to
// whole pixels, so a zoom makes a copy every few frames instead of sampling every pixel anew.
constexpr double ZOOM_STEP = 0.02;

struct ResizedEntry {
  uint64_t sourceId = 0;
  std::unique_ptr<PixelPicture> copy;
  uint64_t lastUse = 0;
  uint64_t lastFrame = 0;
  bool zoomStep = false;
};

// A size asked for once: a copy is made only when the same size comes back on a later frame, so
// a camera zooming step by step samples its layers directly instead of copying them every step.
struct PendingSize {
  uint64_t sourceId = 0;
  int width = 0;
  int height = 0;
  uint64_t frame = 0;
};

struct TargetState {
  SDL_Surface* surface = nullptr;
  std::vector<ResizedEntry> resized;
  std::vector<PendingSize> pending;
  uint64_t useClock = 0;
  uint64_t frame = 0;
};

std::map<SDL_Renderer*, TargetState>& Targets() {
  static std::map<SDL_Renderer*, TargetState> targets;
  return targets;
}

const int releaseListener = RenderPass::AddReleaseListener([](SDL_Renderer* r) { SoftwareBlit::Detach(r); });

// Two 8-bit channels at a time: f runs 0..255 from a towards b.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = ((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8;
  const uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) >> 8;
  return (rb & 0xFF00FFu) | ((ag & 0xFF00FFu) << 8);
}

// x * k / 255, rounded, for two channels at once.
inline uint32_t Scale2(uint32_t x, uint32_t k) {
  uint32_t t = x * k + 0x800080u;
  return ((t + ((t >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
}

// Premultiplied s over a straight-alpha destination: the result SDL_BLENDMODE_BLEND gives.
inline uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t sa = s >> 24;
  if (sa == 255) return s;
  if (sa == 0) return d;
  const uint32_t k = 255 - sa;
  return s + (Scale2(d & 0xFF00FFu, k) | (Scale2((d >> 8) & 0xFF00FFu, k) << 8));
}

inline uint32_t Mul255(uint32_t c, uint32_t k) {
  uint32_t t = c * k + 128;
  return (t + (t >> 8)) >> 8;
}

// The tint as factors for premultiplied pixels: colour channels also carry the tint's alpha.
struct TintFactors {
  uint32_t r, g, b, a;
  explicit TintFactors(SoftwareBlit::Tint t)
      : r(Mul255(t.r, t.a)), g(Mul255(t.g, t.a)), b(Mul255(t.b, t.a)), a(t.a) {}
  uint32_t Apply(uint32_t p) const {
    return (Mul255(p >> 24, a) << 24) | (Mul255((p >> 16) & 255u, r) << 16) | (Mul255((p >> 8) & 255u, g) << 8) |
           Mul255(p & 255u, b);
  }
};

// Bilinear sample at u, v (16.16 fixed point, texel centres on whole numbers), clamped to the edge
// as SDL's renderers sample, so tiles laid side by side meet without a seam.
inline uint32_t Sample(const PixelPicture& p, int64_t u, int64_t v) {
  const int64_t maxU = static_cast<int64_t>(p.width - 1) << 16;
  const int64_t maxV = static_cast<int64_t>(p.height - 1) << 16;
  if (u >= 0 && v >= 0 && u < maxU && v < maxV) {
    // Inside: all four pixels exist, no clamping.
    const int x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
    if (!p.blocks[(y0 >> PixelPicture::BLOCK_SHIFT) * p.blocksPerRow + (x0 >> PixelPicture::BLOCK_SHIFT)]) return 0;
    const uint32_t* r0 = p.Row(y0) + x0;
    const uint32_t* r1 = r0 + p.width;
    const auto fx = static_cast<uint32_t>((u >> 8) & 255), fy = static_cast<uint32_t>((v >> 8) & 255);
    return Lerp(Lerp(r0[0], r0[1], fx), Lerp(r1[0], r1[1], fx), fy);
  }
  u = std::clamp<int64_t>(u, 0, maxU);
  v = std::clamp<int64_t>(v, 0, maxV);
  const int x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
  if (p.blocks && !p.blocks[(y0 >> PixelPicture::BLOCK_SHIFT) * p.blocksPerRow + (x0 >> PixelPicture::BLOCK_SHIFT)])
    return 0;
  const int x1 = std::min(x0 + 1, p.width - 1);
  const auto fx = static_cast<uint32_t>((u >> 8) & 255), fy = static_cast<uint32_t>((v >> 8) & 255);
  const uint32_t* r0 = p.Row(y0);
  const uint32_t top = Lerp(r0[x0], r0[x1], fx);
  if (fy == 0) return top;
  const uint32_t* r1 = p.Row(std::min(y0 + 1, p.height - 1));
  return Lerp(top, Lerp(r1[x0], r1[x1], fx), fy);
}

inline int64_t Fixed(double v) { return static_cast<int64_t>(std::llround(v * 65536.0)); }

// Restricts [lo, hi) to the x where k * x + c0 lies in [0, limit).
void Restrict(double k, double c0, double limit, double& lo, double& hi) {
  if (std::fabs(k) < 1e-12) {
    if (c0 < 0.0 || c0 >= limit) hi = lo;
    return;
  }
  const double s1 = -c0 / k, s2 = (limit - c0) / k;
  lo = std::max(lo, std::min(s1, s2));
  hi = std::min(hi, std::max(s1, s2));
}

void FillRows(PixelPicture& copy, int y0, int y1) {
  const PixelPicture* src = copy.source.get();
  if (!src) return;
  const double sx = static_cast<double>(src->width) / copy.width;
  const double sy = static_cast<double>(src->height) / copy.height;
  const int64_t du = Fixed(sx);
  for (int y = std::max(0, y0); y < std::min(copy.height, y1); ++y) {
    if (copy.rowKinds[y] != PixelPicture::ROW_UNFILLED) continue;
    const int64_t v = Fixed((y + 0.5) * sy - 0.5);
    int64_t u = Fixed(0.5 * sx - 0.5);
    uint32_t* row = copy.Row(y);
    for (int x = 0; x < copy.width; ++x, u += du) row[x] = Sample(*src, u, v);
    copy.ClassifyRows(y, y + 1);
  }
}

// The renderer's drawing area in surface pixels: viewport, clip rectangle and surface bounds.
SDL_Rect DrawArea(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Point* origin) {
  SDL_Rect view{0, 0, 0, 0};
  SDL_RenderGetViewport(renderer, &view);
  if (view.w <= 0 || view.h <= 0) view = {0, 0, surface->w, surface->h};
  *origin = {view.x, view.y};
  SDL_Rect area = view;
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer, &clip);
    clip.x += view.x;
    clip.y += view.y;
    if (!SDL_IntersectRect(&area, &clip, &area)) return {0, 0, 0, 0};
  }
  const SDL_Rect bounds{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&area, &bounds, &area)) return {0, 0, 0, 0};
  return area;
}

// The area cut above logical row hiddenFromRow (origin is the viewport's corner).
SDL_Rect AboveRow(SDL_Rect area, const SDL_Point& origin, int hiddenFromRow) {
  if (hiddenFromRow == INT_MAX) return area;
  const int64_t bottom = static_cast<int64_t>(origin.y) + hiddenFromRow;
  area.h = static_cast<int>(std::clamp<int64_t>(bottom - area.y, 0, area.h));
  return area;
}

uint32_t* SurfaceRow(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

void DrawUnscaled(SDL_Surface* target, const SDL_Rect& area, PixelPicture& pic, int ox, int oy, SoftwareBlit::Tint tint) {
  const int x0 = std::max(area.x, ox), x1 = std::min(area.x + area.w, ox + pic.width);
  const int y0 = std::max(area.y, oy), y1 = std::min(area.y + area.h, oy + pic.height);
  if (x0 >= x1 || y0 >= y1) return;
  if (pic.source) FillRows(pic, y0 - oy, y1 - oy);
  const bool white = tint.IsWhite();
  const TintFactors factors(tint);
  const int n = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    const uint8_t kind = pic.rowKinds[y - oy];
    if (kind == PixelPicture::ROW_CLEAR) continue;
    if (white && kind == PixelPicture::ROW_OPAQUE) {
      std::memcpy(SurfaceRow(target, y) + x0, pic.Row(y - oy) + (x0 - ox), static_cast<size_t>(n) * 4u);
      continue;
    }
    if (kind == PixelPicture::ROW_OPAQUE) {
      const uint32_t* s = pic.Row(y - oy) + (x0 - ox);
      uint32_t* d = SurfaceRow(target, y) + x0;
      for (int i = 0; i < n; ++i) d[i] = Over(factors.Apply(s[i]), d[i]);
      continue;
    }
    // Mixed: only the runs that show, in picture columns.
    const int from = x0 - ox, to = x1 - ox;
    const uint32_t* srcRow = pic.Row(y - oy);
    uint32_t* dstRow = SurfaceRow(target, y) + x0;  // column x0 of the target is picture column from
    for (const PixelPicture::Run& run : pic.runs[static_cast<size_t>(y - oy)]) {
      const int a = std::max(from, run.start), b = std::min(to, run.start + run.length);
      if (a >= b) continue;
      const uint32_t* s = srcRow + a;
      uint32_t* d = dstRow + (a - from);
      const int count = b - a;
      if (white && run.opaque)
        std::memcpy(d, s, static_cast<size_t>(count) * 4u);
      else if (white)
        for (int i = 0; i < count; ++i) d[i] = Over(s[i], d[i]);
      else
        for (int i = 0; i < count; ++i) d[i] = Over(factors.Apply(s[i]), d[i]);
    }
  }
}

// Columns [lo, hi) of a row (counted from its first column) narrowed to those where
// start + i * step lies in [0, limit): there all four pixels of a sample exist, no clamping.
void Inside(int64_t start, int64_t step, int64_t limit, int& lo, int& hi) {
  int64_t a = 0, b = hi;
  if (step == 0) {
    if (start < 0 || start >= limit) b = 0;
  } else if (step > 0) {
    if (start < 0) a = (-start + step - 1) / step;
    b = limit - start > 0 ? (limit - start + step - 1) / step : 0;
  } else {
    const int64_t s = -step;
    b = start >= 0 ? start / s + 1 : 0;
    if (start - limit >= 0) a = (start - limit) / s + 1;
  }
  lo = static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(a, lo), 0, hi));
  hi = static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(b, hi), lo, hi));
}

inline bool BlockShows(const PixelPicture& p, int x, int y) {
  return p.blocks[(y >> PixelPicture::BLOCK_SHIFT) * p.blocksPerRow + (x >> PixelPicture::BLOCK_SHIFT)] != 0;
}

// Samples of the edge of a picture, clamped.
void BlendClamped(const PixelPicture& p, int64_t u, int64_t v, int64_t du, int64_t dv, uint32_t* d, int n,
                  const TintFactors* tint) {
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    uint32_t s = Sample(p, u, v);
    if (s == 0) continue;
    if (tint) s = tint->Apply(s);
    d[i] = Over(s, d[i]);
  }
}

void BlendInsideScalar(const PixelPicture& p, int64_t u, int64_t v, int64_t du, int64_t dv, uint32_t* d, int n,
                       const TintFactors* tint) {
  const auto width = static_cast<size_t>(p.width);
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    const int x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
    if (!BlockShows(p, x0, y0)) continue;
    const uint32_t* r0 = p.Row(y0) + x0;
    const auto fx = static_cast<uint32_t>((u >> 8) & 255), fy = static_cast<uint32_t>((v >> 8) & 255);
    uint32_t s = Lerp(Lerp(r0[0], r0[1], fx), Lerp(r0[width], r0[width + 1], fx), fy);
    if (s == 0) continue;
    if (tint) s = tint->Apply(s);
    d[i] = Over(s, d[i]);
  }
}

#if defined(__SSE2__)
// The same arithmetic as the scalar Lerp, Mul255 and Over, one channel per 16-bit lane, so both
// give the same pixels: every product fits 16 bits unsigned.
inline __m128i Mul255x(__m128i c, __m128i k) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(c, k), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// The two rows of one sample, each lerped across: [top, bottom], 16 bits a channel.
inline __m128i AcrossSse2(const PixelPicture& p, int64_t u, int64_t v) {
  const __m128i zero = _mm_setzero_si128();
  const uint32_t* r0 = p.Row(static_cast<int>(v >> 16)) + (u >> 16);
  const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0));
  const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + p.width));
  const __m128i both = _mm_unpacklo_epi32(top, bottom);  // top-left, bottom-left, top-right, bottom-right
  const __m128i left = _mm_unpacklo_epi8(both, zero), right = _mm_unpackhi_epi8(both, zero);
  const __m128i fx = _mm_set1_epi16(static_cast<short>((u >> 8) & 255));
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(left, _mm_sub_epi16(_mm_set1_epi16(256), fx)), _mm_mullo_epi16(right, fx)), 8);
}

// Two samples' rows lerped down and blended over two target pixels. A clear sample leaves its
// pixel as it was and an opaque one replaces it, so no pixel needs a branch of its own.
inline void TwoSse2(__m128i rowsA, __m128i rowsB, int64_t vA, int64_t vB, uint32_t* d, const __m128i* tintK) {
  const __m128i zero = _mm_setzero_si128();
  const auto fyA = static_cast<short>((vA >> 8) & 255), fyB = static_cast<short>((vB >> 8) & 255);
  const __m128i tops = _mm_unpacklo_epi64(rowsA, rowsB), bottoms = _mm_unpackhi_epi64(rowsA, rowsB);
  const __m128i fy = _mm_unpacklo_epi64(_mm_set1_epi16(fyA), _mm_set1_epi16(fyB));
  const __m128i gy = _mm_sub_epi16(_mm_set1_epi16(256), fy);
  __m128i s = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(tops, gy), _mm_mullo_epi16(bottoms, fy)), 8);
  if (tintK) s = Mul255x(s, *tintK);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, zero)) == 0xFFFF) return;
  const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), zero);
  const __m128i out = _mm_add_epi16(s, Mul255x(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(out, zero));
}

void BlendInsideSse2(const PixelPicture& p, int64_t u, int64_t v, int64_t du, int64_t dv, uint32_t* d, int n,
                     const TintFactors* tint) {
  __m128i tintK = _mm_setzero_si128();
  if (tint) {
    const auto b = static_cast<short>(tint->b), g = static_cast<short>(tint->g), r = static_cast<short>(tint->r),
               a = static_cast<short>(tint->a);
    tintK = _mm_setr_epi16(b, g, r, a, b, g, r, a);
  }
  const __m128i* tintPtr = tint ? &tintK : nullptr;
  int i = 0;
  for (; i + 1 < n; i += 2, u += 2 * du, v += 2 * dv) {
    const int64_t u1 = u + du, v1 = v + dv;
    const bool showsA = BlockShows(p, static_cast<int>(u >> 16), static_cast<int>(v >> 16));
    const bool showsB = BlockShows(p, static_cast<int>(u1 >> 16), static_cast<int>(v1 >> 16));
    if (!showsA && !showsB) continue;
    // A sample in a clear block comes out clear, so it may as well be taken.
    TwoSse2(AcrossSse2(p, u, v), AcrossSse2(p, u1, v1), v, v1, d + i, tintPtr);
  }
  if (i < n && BlockShows(p, static_cast<int>(u >> 16), static_cast<int>(v >> 16))) {
    // The last one alone: its partner is itself, written back as it was blended.
    uint32_t pair[2] = {d[i], d[i]};
    const __m128i rows = AcrossSse2(p, u, v);
    TwoSse2(rows, rows, v, v, pair, tintPtr);
    d[i] = pair[0];
  }
}
bool vectorSampling = true;
#endif

void BlendInside(const PixelPicture& p, int64_t u, int64_t v, int64_t du, int64_t dv, uint32_t* d, int n,
                 const TintFactors* tint) {
#if defined(__SSE2__)
  if (vectorSampling) return BlendInsideSse2(p, u, v, du, dv, d, n, tint);
#endif
  BlendInsideScalar(p, u, v, du, dv, d, n, tint);
}

void DrawSampled(SDL_Surface* target, const SDL_Rect& area, PixelPicture& pic, const Affine2D& toScreen,
                 SoftwareBlit::Tint tint) {
  if (pic.source) FillRows(pic, 0, pic.height);
  if (!pic.blocks) pic.MarkBlocks();
  if (pic.shownX0 >= pic.shownX1 || pic.shownY0 >= pic.shownY1) return;
  // Only where a sample can reach a pixel that shows: half a pixel beyond it (a pixel of margin
  // kept), within the picture.
  const auto left = static_cast<float>(std::max(0, pic.shownX0 - 1));
  const auto top = static_cast<float>(std::max(0, pic.shownY0 - 1));
  const auto right = static_cast<float>(std::min(pic.width, pic.shownX1 + 1));
  const auto bottom = static_cast<float>(std::min(pic.height, pic.shownY1 + 1));
  const Affine2D inv = toScreen.Inverse();
  const Vector2 corners[4] = {toScreen.Apply({left, top}), toScreen.Apply({right, top}),
                              toScreen.Apply({left, bottom}), toScreen.Apply({right, bottom})};
  float minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& c : corners) {
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const int y0 = std::max(area.y, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(area.y + area.h, static_cast<int>(std::ceil(maxY)));
  if (y0 >= y1) return;
  const TintFactors factors(tint);
  const TintFactors* tinted = tint.IsWhite() ? nullptr : &factors;
  const int64_t du = Fixed(inv.a), dv = Fixed(inv.b);
  const int64_t maxU = static_cast<int64_t>(pic.width - 1) << 16, maxV = static_cast<int64_t>(pic.height - 1) << 16;
  for (int y = y0; y < y1; ++y) {
    const double sy = y + 0.5;
    const double cu = static_cast<double>(inv.c) * sy + inv.tx;
    const double cv = static_cast<double>(inv.d) * sy + inv.ty;
    double lo = area.x, hi = area.x + area.w;
    Restrict(inv.a, cu - left, right - left, lo, hi);
    Restrict(inv.b, cv - top, bottom - top, lo, hi);
    const int xs = std::max(area.x, static_cast<int>(std::ceil(lo - 0.5)));
    const int xe = std::min(area.x + area.w, static_cast<int>(std::ceil(hi - 0.5)));
    if (xs >= xe) continue;
    const double px = xs + 0.5;
    const int64_t u = Fixed(inv.a * px + cu - 0.5);
    const int64_t v = Fixed(inv.b * px + cv - 0.5);
    uint32_t* d = SurfaceRow(target, y) + xs;
    // Most of a row lies inside the picture; only its ends need clamping.
    const int n = xe - xs;
    int a = 0, b = n;
    Inside(u, du, maxU, a, b);
    Inside(v, dv, maxV, a, b);
    if (a >= b) {
      BlendClamped(pic, u, v, du, dv, d, n, tinted);
      continue;
    }
    BlendClamped(pic, u, v, du, dv, d, a, tinted);
    BlendInside(pic, u + a * du, v + a * dv, du, dv, d + a, b - a, tinted);
    BlendClamped(pic, u + b * du, v + b * dv, du, dv, d + b, n - b, tinted);
  }
}
}  // namespace

namespace {
// Large pixel buffers are mapped straight from the system: pages never touched cost nothing and
// a freed buffer goes back at once. Through calloc they would not: glibc raises its mmap
// threshold after each large free, then serves the next copy from the heap and zeroes all of it,
// which made a zooming race's copies resident in full (about 80 MB more).
constexpr size_t MAP_FROM_BYTES = 1u << 20;
constexpr size_t MAP_HEADER = 64;

#if defined(__unix__) || defined(__APPLE__)
void Unmap(void* p) {
  if (!p) return;
  auto* base = static_cast<uint8_t*>(p) - MAP_HEADER;
  size_t bytes = 0;
  std::memcpy(&bytes, base, sizeof bytes);
  munmap(base, bytes);
}
#endif

std::pair<uint32_t*, void (*)(void*)> AllocatePixels(size_t count) {
#if defined(__unix__) || defined(__APPLE__)
  const size_t bytes = count * 4u;
  if (bytes >= MAP_FROM_BYTES) {
    const size_t mapped = bytes + MAP_HEADER;
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return {nullptr, std::free};
    std::memcpy(base, &mapped, sizeof mapped);
    return {reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(base) + MAP_HEADER), Unmap};
  }
#endif
  return {static_cast<uint32_t*>(std::calloc(count, 4u)), std::free};
}

std::unique_ptr<uint32_t[], void (*)(void*)> PixelBuffer(int width, int height) {
  auto [memory, release] = AllocatePixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  return {memory, release};
}
}  // namespace

PixelPicture::PixelPicture(int widthPx, int heightPx)
    : width(std::max(1, widthPx)),
      height(std::max(1, heightPx)),
      pixels(PixelBuffer(width, height)),
      rowKinds(new uint8_t[static_cast<size_t>(height)]),
      id(nextPictureId++) {
  std::fill_n(rowKinds.get(), height, ROW_CLEAR);
}

void PixelPicture::ClassifyRows(int y0, int y1) {
  // Solid stretches shorter than this are blended with their neighbours: a copy costs more to start.
  constexpr int MIN_OPAQUE_RUN = 16;
  if (runs.size() != static_cast<size_t>(height)) runs.resize(static_cast<size_t>(height));
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
    uint32_t all = 0xFFFFFFFFu, any = 0;
    const uint32_t* row = Row(y);
    for (int x = 0; x < width; ++x) {
      all &= row[x];
      any |= row[x];
    }
    rowKinds[y] = (any >> 24) == 0 ? ROW_CLEAR : (all >> 24) == 255 ? ROW_OPAQUE : ROW_MIXED;
    std::vector<Run>& rowRuns = runs[static_cast<size_t>(y)];
    rowRuns.clear();
    if (rowKinds[y] != ROW_MIXED) continue;
    for (int x = 0; x < width;) {
      const uint32_t a = row[x] >> 24;
      int end = x + 1;
      if (a == 0) {
        while (end < width && (row[end] >> 24) == 0) ++end;
      } else if (a == 255) {
        while (end < width && (row[end] >> 24) == 255) ++end;
      } else {
        while (end < width && (row[end] >> 24) != 0 && (row[end] >> 24) != 255) ++end;
      }
      if (a != 0) {
        const bool opaque = a == 255 && end - x >= MIN_OPAQUE_RUN;
        if (!opaque && !rowRuns.empty() && !rowRuns.back().opaque && rowRuns.back().start + rowRuns.back().length == x)
          rowRuns.back().length += end - x;
        else
          rowRuns.push_back({x, end - x, opaque});
      }
      x = end;
    }
  }
}

void PixelPicture::MarkBlocks() {
  constexpr int B = 1 << BLOCK_SHIFT;
  blocksPerRow = (width + B - 1) / B;
  const int blockRows = (height + B - 1) / B;
  blocks.reset(new uint8_t[static_cast<size_t>(blocksPerRow) * static_cast<size_t>(blockRows)]());
  shownX0 = width;
  shownY0 = height;
  shownX1 = shownY1 = 0;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = Row(y);
    for (int x = 0; x < width; ++x) {
      if ((row[x] >> 24) == 0) continue;
      shownX0 = std::min(shownX0, x);
      shownX1 = std::max(shownX1, x + 1);
      shownY0 = std::min(shownY0, y);
      shownY1 = std::max(shownY1, y + 1);
      // A sample reads its pixel and the next one right and down, so the pixel counts for the
      // blocks of the pixels up and left of it too.
      for (int by = std::max(0, y - 1) / B; by <= y / B; ++by)
        for (int bx = std::max(0, x - 1) / B; bx <= x / B; ++bx) blocks[by * blocksPerRow + bx] = 1;
    }
  }
}

std::unique_ptr<PixelPicture> PixelPicture::FromSurface(SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
  auto pic = std::make_unique<PixelPicture>(surface->w, surface->h);
  if (!pic->pixels) return nullptr;
  // SDL premultiplies only from ARGB8888, so other layouts are converted into the picture first.
  const int pitch = surface->w * 4;
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                        SDL_PIXELFORMAT_ARGB8888, pic->pixels.get(), pitch) != 0 ||
      SDL_PremultiplyAlpha(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888, pic->pixels.get(), pitch,
                           SDL_PIXELFORMAT_ARGB8888, pic->pixels.get(), pitch) != 0)
    return nullptr;
  pic->ClassifyRows(0, pic->height);
  pic->MarkBlocks();
  return pic;
}

void SoftwareBlit::Attach(SDL_Renderer* renderer, SDL_Surface* surface) {
  (void)releaseListener;
  if (!renderer || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface)) return;
  Targets()[renderer].surface = surface;
}

void SoftwareBlit::Detach(SDL_Renderer* renderer) { Targets().erase(renderer); }

void SoftwareBlit::NextFrame(SDL_Renderer* renderer) {
  auto it = Targets().find(renderer);
  if (it == Targets().end()) return;
  TargetState& state = it->second;
  ++state.frame;
  // Copies follow what is on screen: a zoom step the camera has settled past, or a picture not
  // drawn for half a second, lets its memory go.
  constexpr uint64_t KEEP_FRAMES = 30;
  std::erase_if(state.resized, [&state](const ResizedEntry& e) {
    return e.lastFrame + (e.zoomStep ? 2 : KEEP_FRAMES) < state.frame;
  });
}

SDL_Surface* SoftwareBlit::TargetOf(SDL_Renderer* renderer) {
  auto& targets = Targets();
  auto it = targets.find(renderer);
  return it == targets.end() ? nullptr : it->second.surface;
}

bool SoftwareBlit::Draw(SDL_Renderer* renderer, PixelPicture& pic, const Affine2D& toScreen, Tint tint,
                        int hiddenFromRow) {
  SDL_Surface* target = TargetOf(renderer);
  if (!target || !pic.pixels) return false;
  if (tint.a == 0) return true;
  // What SDL has queued lies beneath this picture.
  SDL_RenderFlush(renderer);
  SDL_Point origin{0, 0};
  SDL_Rect area = DrawArea(renderer, target, &origin);
  area = AboveRow(area, origin, hiddenFromRow);
  if (area.w <= 0 || area.h <= 0) return true;
  Affine2D m = toScreen;
  m.tx += static_cast<float>(origin.x);
  m.ty += static_cast<float>(origin.y);
  constexpr float EPS = 1e-4f;
  const bool unscaled = std::fabs(m.a - 1.0f) < EPS && std::fabs(m.d - 1.0f) < EPS && std::fabs(m.b) < EPS &&
                        std::fabs(m.c) < EPS;
  if (unscaled)
    DrawUnscaled(target, area, pic, static_cast<int>(std::lround(m.tx)), static_cast<int>(std::lround(m.ty)), tint);
  else
    DrawSampled(target, area, pic, m, tint);
  return true;
}

namespace {
struct TargetState* StateOf(SDL_Renderer* renderer);
}  // namespace

bool SoftwareBlit::DrawPicture(SDL_Renderer* renderer, const std::shared_ptr<PixelPicture>& pic,
                               const Affine2D& toScreen, Tint tint, int hiddenFromRow) {
  if (!pic || !TargetOf(renderer)) return false;
  const bool upright = std::fabs(toScreen.b) < 1e-5f && std::fabs(toScreen.c) < 1e-5f && toScreen.a > 0.0f &&
                       toScreen.d > 0.0f;
  const float w = toScreen.a * static_cast<float>(pic->width), h = toScreen.d * static_cast<float>(pic->height);
  if (upright && w * h >= RESIZE_FROM_PX) {
    const int wPx = static_cast<int>(std::ceil(w - 1e-3f)), hPx = static_cast<int>(std::ceil(h - 1e-3f));
    const Affine2D at{1.0f, 0.0f, 0.0f, 1.0f, std::round(toScreen.tx), std::round(toScreen.ty)};
    if (wPx == pic->width && hPx == pic->height) return Draw(renderer, *pic, at, tint, hiddenFromRow);
    if (PixelPicture* copy = Resized(renderer, pic, wPx, hPx)) return Draw(renderer, *copy, at, tint, hiddenFromRow);
    if (PixelPicture* step = ZoomStep(renderer, pic, static_cast<double>(toScreen.a)))
      return DrawStretched(renderer, *step, static_cast<int>(at.tx), static_cast<int>(at.ty), wPx, hPx, tint,
                           hiddenFromRow);
  }
  return Draw(renderer, *pic, toScreen, tint, hiddenFromRow);
}

namespace {
struct TargetState* StateOf(SDL_Renderer* renderer) {
  auto it = Targets().find(renderer);
  return it == Targets().end() ? nullptr : &it->second;
}

size_t FilledBytes(const PixelPicture& copy) {
  const auto filled = std::count_if(copy.rowKinds.get(), copy.rowKinds.get() + copy.height,
                                    [](uint8_t kind) { return kind != PixelPicture::ROW_UNFILLED; });
  return static_cast<size_t>(filled) * static_cast<size_t>(copy.width) * 4u;
}

ResizedEntry* FindCopy(TargetState& state, uint64_t sourceId, int widthPx, int heightPx) {
  for (ResizedEntry& e : state.resized)
    if (e.sourceId == sourceId && e.copy->width == widthPx && e.copy->height == heightPx) {
      e.lastUse = ++state.useClock;
      e.lastFrame = state.frame;
      return &e;
    }
  return nullptr;
}

// A new copy of pic, its rows filled as they are drawn. Copies of the same picture not drawn on
// this frame or the one before go first (the sizes a zoom has left behind), then the least
// recently used while over the bounds.
PixelPicture* AddCopy(TargetState& state, const std::shared_ptr<const PixelPicture>& pic, int widthPx, int heightPx,
                      bool zoomStep) {
  // A new zoom step replaces the one before at once.
  std::erase_if(state.resized, [&](const ResizedEntry& e) {
    return e.sourceId == pic->id && (e.lastFrame + 1 < state.frame || (zoomStep && e.zoomStep));
  });
  const size_t bytes = static_cast<size_t>(widthPx) * static_cast<size_t>(heightPx) * 4u;
  // Rows never drawn are never made resident, so only filled rows count against the bound.
  auto total = [&state] {
    size_t sum = 0;
    for (const ResizedEntry& e : state.resized) sum += FilledBytes(*e.copy);
    return sum;
  };
  while (!state.resized.empty() && (state.resized.size() >= MAX_RESIZED || total() + bytes > MAX_RESIZED_BYTES)) {
    auto oldest = std::min_element(state.resized.begin(), state.resized.end(),
                                   [](const ResizedEntry& a, const ResizedEntry& b) { return a.lastUse < b.lastUse; });
    state.resized.erase(oldest);
  }
  auto copy = std::make_unique<PixelPicture>(widthPx, heightPx);
  if (!copy->pixels) return nullptr;
  copy->source = pic;
  std::fill_n(copy->rowKinds.get(), copy->height, PixelPicture::ROW_UNFILLED);
  state.resized.push_back({pic->id, std::move(copy), ++state.useClock, state.frame, zoomStep});
  return state.resized.back().copy.get();
}
}  // namespace

PixelPicture* SoftwareBlit::Resized(SDL_Renderer* renderer, const std::shared_ptr<const PixelPicture>& pic,
                                    int widthPx, int heightPx) {
  TargetState* found = StateOf(renderer);
  if (!found || !pic || widthPx <= 0 || heightPx <= 0) return nullptr;
  const size_t bytes = static_cast<size_t>(widthPx) * static_cast<size_t>(heightPx) * 4u;
  if (bytes > MAX_RESIZED_BYTES / 2) return nullptr;
  TargetState& state = *found;
  if (ResizedEntry* e = FindCopy(state, pic->id, widthPx, heightPx)) return e->copy.get();
  // Sizes not asked for since the frame before are forgotten.
  std::erase_if(state.pending, [&state](const PendingSize& p) { return p.frame + 1 < state.frame; });
  auto asked = std::find_if(state.pending.begin(), state.pending.end(), [&](const PendingSize& p) {
    return p.sourceId == pic->id && p.width == widthPx && p.height == heightPx;
  });
  if (asked == state.pending.end()) {
    state.pending.push_back({pic->id, widthPx, heightPx, state.frame});
    return nullptr;
  }
  if (asked->frame == state.frame) return nullptr;
  state.pending.erase(asked);
  return AddCopy(state, pic, widthPx, heightPx, false);
}

PixelPicture* SoftwareBlit::ZoomStep(SDL_Renderer* renderer, const std::shared_ptr<const PixelPicture>& pic,
                                     double scale) {
  TargetState* state = StateOf(renderer);
  if (!state || !pic || !(scale > 0.0)) return nullptr;
  // The step in use is kept while it stays within 1.5 %, so a zoom that turns back near a step
  // border does not make the two steps in turn.
  const double wanted = pic->width * scale;
  for (ResizedEntry& e : state->resized)
    if (e.zoomStep && e.sourceId == pic->id && std::fabs(wanted / e.copy->width - 1.0) <= 0.015) {
      e.lastUse = ++state->useClock;
      e.lastFrame = state->frame;
      return e.copy.get();
    }
  const double step = std::pow(1.0 + ZOOM_STEP, std::round(std::log(scale) / std::log1p(ZOOM_STEP)));
  const int widthPx = static_cast<int>(std::ceil(pic->width * step - 1e-3));
  const int heightPx = static_cast<int>(std::ceil(pic->height * step - 1e-3));
  const size_t bytes = static_cast<size_t>(widthPx) * static_cast<size_t>(heightPx) * 4u;
  if (widthPx <= 0 || heightPx <= 0 || bytes > MAX_RESIZED_BYTES / 2) return nullptr;
  if (ResizedEntry* e = FindCopy(*state, pic->id, widthPx, heightPx)) return e->copy.get();
  return AddCopy(*state, pic, widthPx, heightPx, true);
}

bool SoftwareBlit::DrawStretched(SDL_Renderer* renderer, PixelPicture& pic, int x, int y, int widthPx, int heightPx,
                                 Tint tint, int hiddenFromRow) {
  SDL_Surface* target = TargetOf(renderer);
  if (!target || !pic.pixels || widthPx <= 0 || heightPx <= 0) return false;
  if (tint.a == 0) return true;
  SDL_RenderFlush(renderer);
  SDL_Point origin{0, 0};
  const SDL_Rect area = AboveRow(DrawArea(renderer, target, &origin), origin, hiddenFromRow);
  x += origin.x;
  y += origin.y;
  const int x0 = std::max(area.x, x), x1 = std::min(area.x + area.w, x + widthPx);
  const int y0 = std::max(area.y, y), y1 = std::min(area.y + area.h, y + heightPx);
  if (x0 >= x1 || y0 >= y1) return true;
  // Nearest pixel, not blended between neighbours: stretched by 1.5 % at most it stays sharp.
  auto picRow = [&](int screenY) {
    return std::min(pic.height - 1, static_cast<int>((static_cast<int64_t>(screenY - y) * 2 + 1) * pic.height /
                                                     (static_cast<int64_t>(heightPx) * 2)));
  };
  if (pic.source) FillRows(pic, picRow(y0), picRow(y1 - 1) + 1);
  static thread_local std::vector<int> columns;
  columns.resize(static_cast<size_t>(x1 - x0));
  for (int sx = x0; sx < x1; ++sx)
    columns[static_cast<size_t>(sx - x0)] = std::min(
        pic.width - 1, static_cast<int>((static_cast<int64_t>(sx - x) * 2 + 1) * pic.width / (static_cast<int64_t>(widthPx) * 2)));
  const bool white = tint.IsWhite();
  const TintFactors factors(tint);
  const int* col = columns.data();
  const int n = x1 - x0;
  for (int sy = y0; sy < y1; ++sy) {
    const int py = picRow(sy);
    const uint8_t kind = pic.rowKinds[py];
    if (kind == PixelPicture::ROW_CLEAR) continue;
    const uint32_t* s = pic.Row(py);
    uint32_t* d = SurfaceRow(target, sy) + x0;
    if (white && kind == PixelPicture::ROW_OPAQUE) {
      for (int i = 0; i < n; ++i) d[i] = s[col[i]];
      continue;
    }
    for (int i = 0; i < n; ++i) {
      uint32_t p = s[col[i]];
      if ((p >> 24) == 0) continue;
      if (!white) p = factors.Apply(p);
      d[i] = Over(p, d[i]);
    }
  }
  return true;
}

size_t SoftwareBlit::ResizedBytes() {
  size_t sum = 0;
  for (const auto& [renderer, state] : Targets())
    for (const ResizedEntry& e : state.resized) sum += e.copy->Bytes();
  return sum;
}

namespace {
struct Edge {
  double top, bottom;  // rows of pixel centres covered: top <= y + 0.5 < bottom
  double x, dxdy;      // x at top, its change per row
};

uint32_t Premultiplied(uint32_t argb) {
  const uint32_t a = argb >> 24;
  return (a << 24) | (Mul255((argb >> 16) & 255u, a) << 16) | (Mul255((argb >> 8) & 255u, a) << 8) |
         Mul255(argb & 255u, a);
}

// One tile coordinate as 16.16 fixed point within [0, size) tile pixels.
int64_t Wrapped(double t, int size) {
  const double f = t - std::floor(t);
  const int64_t limit = static_cast<int64_t>(size) << 16;
  return std::clamp<int64_t>(static_cast<int64_t>(f * static_cast<double>(limit)), 0, limit - 1);
}

void PaintSpan(uint32_t* d, int x, int y, int count, const SoftwareBlit::PolygonFill& fill) {
  if (!fill.tile) {
    const uint32_t c = Premultiplied(fill.rowColor ? fill.rowColor(y) : 0xFF000000u);
    if ((c >> 24) == 255)
      std::fill_n(d, count, c);
    else if ((c >> 24) != 0)
      for (int i = 0; i < count; ++i) d[i] = Over(c, d[i]);
    return;
  }
  const PixelPicture& tile = *fill.tile;
  const int64_t rowFix = Wrapped(fill.vScale * (y + 0.5) + fill.vOffset, tile.height);
  const uint32_t* s = tile.Row(static_cast<int>(rowFix >> 16));
  const int64_t limit = static_cast<int64_t>(tile.width) << 16;
  int64_t u = Wrapped(fill.uScale * (x + 0.5) + fill.uOffset, tile.width);
  // Steps of more than a tile are wrapped once here, so the loop wraps by one at most.
  const int64_t du = static_cast<int64_t>(std::llround(std::fmod(fill.uScale * tile.width, tile.width) * 65536.0));
  const bool white = fill.tint.IsWhite();
  const bool opaque = white && tile.rowKinds[rowFix >> 16] == PixelPicture::ROW_OPAQUE;
  const TintFactors factors(fill.tint);
  for (int i = 0; i < count; ++i) {
    uint32_t p = s[u >> 16];
    u += du;
    if (u >= limit) u -= limit;
    if (u < 0) u += limit;
    if (opaque) {
      d[i] = p;
      continue;
    }
    if (!white) p = factors.Apply(p);
    d[i] = Over(p, d[i]);
  }
}
}  // namespace

bool SoftwareBlit::FillPolygon(SDL_Renderer* renderer, const std::vector<Vector2>& points, const PolygonFill& fill) {
  SDL_Surface* target = TargetOf(renderer);
  if (!target) return false;
  if (points.size() < 3 || fill.tint.a == 0 || (fill.tile && !fill.tile->pixels)) return true;
  SDL_RenderFlush(renderer);
  SDL_Point origin{0, 0};
  const SDL_Rect area = DrawArea(renderer, target, &origin);
  if (area.w <= 0 || area.h <= 0) return true;
  static thread_local std::vector<Edge> edges;
  edges.clear();
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2 p = points[i], q = points[(i + 1) % n];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return true;
    if (p.y == q.y) continue;
    const bool down = p.y < q.y;
    const Vector2 a = down ? p : q, b = down ? q : p;
    const double dxdy = (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
    edges.push_back({a.y + static_cast<double>(origin.y), b.y + static_cast<double>(origin.y), a.x + static_cast<double>(origin.x), dxdy});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& e, const Edge& f) { return e.top < f.top; });
  static thread_local std::vector<const Edge*> active;
  static thread_local std::vector<double> crossings;
  active.clear();
  size_t next = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const double centre = y + 0.5;
    while (next < edges.size() && edges[next].top <= centre) active.push_back(&edges[next++]);
    std::erase_if(active, [centre](const Edge* e) { return e->bottom <= centre; });
    if (active.empty()) {
      if (next == edges.size()) break;
      continue;
    }
    crossings.clear();
    for (const Edge* e : active)
      if (e->top <= centre) crossings.push_back(e->x + (centre - e->top) * e->dxdy);
    std::sort(crossings.begin(), crossings.end());
    uint32_t* row = SurfaceRow(target, y);
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int x0 = std::max(area.x, static_cast<int>(std::ceil(std::max(crossings[i], -1e9) - 0.5)));
      const int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(std::min(crossings[i + 1], 1e9) - 0.5)));
      if (x0 < x1) PaintSpan(row + x0, x0 - origin.x, y - origin.y, x1 - x0, fill);
    }
  }
  return true;
}

bool SoftwareBlit::SetVectorSampling(bool on) {
#if defined(__SSE2__)
  vectorSampling = on;
  return true;
#else
  (void)on;
  return false;
#endif
}
