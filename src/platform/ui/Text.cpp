/*
 * Breaks a text into lines at pixel size, rasterises them in white and draws the textures tinted.
 * EnsureLayout caches the lines and raises a version when its inputs change; EnsureTextures
 * compares that version to decide whether to render again. Draw runs both in this order, then
 * paints shadow, outline and text from back to front. ResolvedFontSize, LineCount and EndOfText
 * read the same cached layout.
 */
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace {
// Horizontal and vertical placement: 0 left/bottom, 0.5 centre, 1 right/top.
float AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// TextAnchor runs three to a row from the top, so value / 3 is the row and value % 3 the column:
// MIDDLE_LEFT is 3, row 1, which gives 0.5 here. Reordering the enum breaks both functions.
float AlignUp(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// At least 1, so a zero or negative lineSpacing can't stack the lines upwards.
int LineSkip(TTF_Font* font, float lineSpacing) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing)));
}

struct Measured {
  std::vector<TextLine> lines;
  int lineSkip = 0;
  int height = 0;
  int blockW = 0;
  int blockH = 0;
};

Measured Measure(TTF_Font* font, const std::string& text, int wrapPx, float lineSpacing) {
  Measured m;
  m.lines = TextLayout::Break(font, text, wrapPx);
  m.lineSkip = LineSkip(font, lineSpacing);
  m.height = TTF_FontHeight(font);
  for (const TextLine& l : m.lines) m.blockW = std::max(m.blockW, l.widthPx);
  int n = static_cast<int>(m.lines.size());
  // The last line counts with the full font height: 3 lines with a skip of 30 and a height of 34
  // make 2 * 30 + 34 = 94.
  m.blockH = n > 0 ? m.lineSkip * (n - 1) + m.height : 0;
  return m;
}

// Lays the lines out white on a transparent surface; with a font outline the lines are drawn
// outlined and the surface grows by the outline on each side.
SDL_Surface* Compose(TTF_Font* font, const std::vector<TextLine>& lines, int blockW, int blockH, int lineSkip,
                     float alignX, int pad) {
  int w = blockW + 2 * pad, h = blockH + 2 * pad;
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  // Transparent white, so blended glyph edges keep their colour.
  SDL_FillRect(target, nullptr, 0x00FFFFFFu);
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty line draws nothing but keeps its row, since y comes from the index.
    if (lines[i].text.empty()) continue;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].text.c_str(), white);
    if (!line) continue;
    SDL_Rect at{static_cast<int>(std::lround(static_cast<float>(blockW - lines[i].widthPx) * alignX)),
                static_cast<int>(i) * lineSkip, 0, 0};
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(line, nullptr, target, &at);
    SDL_FreeSurface(line);
  }
  return target;
}
}  // namespace

Text::Text() { raycastTarget = false; }

float Text::MeasurePixelsPerUnit() const {
  Canvas* c = rectTransform()->GetCanvas();
  return c ? c->ScaleFactor() : 1.0f;
}

// The reference is to the one cached member, so a later call with other inputs changes what an
// earlier caller still holds.
const Text::Layout& Text::EnsureLayout(float ppu) const {
  Rect r = rectTransform()->GetRect();
  Layout in;
  in.text = text;
  in.fontPx = static_cast<int>(std::lround(fontSize * ppu));
  in.bold = bold;
  // At least 1 when wrapping, because 0 tells TextLayout::Break not to wrap.
  in.wrapPx = wrap ? std::max(1, static_cast<int>(std::floor(r.width * ppu + 0.5f))) : 0;
  in.bestFit = bestFit;
  // Left at 0 without a best fit, so a new rectangle height then doesn't discard the layout.
  in.boxWpx = bestFit ? static_cast<int>(std::floor(r.width * ppu + 0.5f)) : 0;
  in.boxHpx = bestFit ? static_cast<int>(std::floor(r.height * ppu + 0.5f)) : 0;
  in.minPx = bestFit ? std::max(1, static_cast<int>(std::lround(bestFitMinSize * ppu))) : 0;
  in.lineSpacing = lineSpacing;
  if (layout.SameInput(in)) return layout;

  // Read before the assignment below resets it; the raised number marks the textures of the
  // earlier layout as stale.
  int version = layout.version + 1;
  layout = in;
  layout.valid = true;
  layout.version = version;
  // An early return from here on leaves no lines and a usedPx of 0, which Draw and
  // ResolvedFontSize test for.
  if (in.fontPx < 1 || text.empty()) return layout;

  // With wrapping just the height decides, as the lines are already broken to the width. out is
  // filled even when the size doesn't fit, provided the font was found.
  auto fits = [&](int px, Measured* out) {
    TTF_Font* f = FontCache::Get(bold, px);
    if (!f) return false;
    *out = Measure(f, text, in.wrapPx, lineSpacing);
    return out->blockH <= in.boxHpx && (in.wrapPx > 0 || out->blockW <= in.boxWpx);
  };
  int px = std::min(in.fontPx, FontCache::MAX_PIXEL_SIZE);
  Measured m;
  if (bestFit && !fits(px, &m)) {
    // The largest size that fits, searched between the smallest and the given size.
    int lo = std::min(in.minPx, px), hi = px - 1;
    // The given size has just failed, so the search ends one below it. From 10 to 27 the first
    // probe is 18; if it fits, 19 to 27 remain, otherwise 10 to 17. If none fits, best stays at
    // the smallest size and the text overflows.
    int best = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      Measured probe;
      if (fits(mid, &probe)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    px = best;
    // The probes were discarded, so the chosen size is measured again into m, whether it fits or
    // not.
    fits(px, &m);
  } else if (!bestFit) {
    TTF_Font* f = FontCache::Get(bold, px);
    if (!f) return layout;
    m = Measure(f, text, in.wrapPx, lineSpacing);
  }
  layout.usedPx = px;
  layout.lines = std::move(m.lines);
  layout.lineSkipPx = m.lineSkip;
  layout.fontHeightPx = m.height;
  layout.blockW = m.blockW;
  layout.blockH = m.blockH;
  return layout;
}

// Measures at fontSize without the cached layout, so a best fit that shrank the text doesn't
// shrink the answer.
Vector2 Text::PreferredSize() const {
  float ppu = MeasurePixelsPerUnit();
  int fontPx = static_cast<int>(std::lround(fontSize * ppu));
  TTF_Font* f = text.empty() || fontPx < 1 ? nullptr : FontCache::Get(bold, fontPx);
  if (!f) return {0, 0};
  int wrapPx = wrap ? std::max(1, static_cast<int>(std::floor(rectTransform()->GetRect().width * ppu + 0.5f))) : 0;
  Measured m = Measure(f, text, wrapPx, lineSpacing);
  return {static_cast<float>(m.blockW) / ppu, static_cast<float>(m.blockH) / ppu};
}

float Text::ResolvedFontSize() const {
  float ppu = MeasurePixelsPerUnit();
  const Layout& l = EnsureLayout(ppu);
  return l.usedPx > 0 ? static_cast<float>(l.usedPx) / ppu : fontSize;
}

int Text::LineCount() const { return static_cast<int>(EnsureLayout(MeasurePixelsPerUnit()).lines.size()); }

Rect Text::BlockRect(const Layout& l, float ppu) const {
  Rect r = rectTransform()->GetRect();
  float w = static_cast<float>(l.blockW) / ppu, h = static_cast<float>(l.blockH) / ppu;
  // Alignment shares out the free space: a block 120 wide in a rectangle of 200 leaves 80, so
  // centred text starts 40 in. A centred block that is too large sticks out equally on both sides.
  return {r.x + (r.width - w) * AlignX(alignment), r.y + (r.height - h) * AlignUp(alignment), w, h};
}

Vector2 Text::EndOfText(float* lineHeight) const {
  float ppu = MeasurePixelsPerUnit();
  const Layout& l = EnsureLayout(ppu);
  float lh = l.lineSkipPx > 0 ? static_cast<float>(l.fontHeightPx) / ppu : fontSize * 1.2f;
  if (lineHeight) *lineHeight = lh;
  Rect r = rectTransform()->GetRect();
  if (l.lines.empty()) {
    // An empty text: where its first character would go.
    return {r.x + r.width * AlignX(alignment), r.y + (r.height - lh) * AlignUp(alignment)};
  }
  Rect block = BlockRect(l, ppu);
  const TextLine& last = l.lines.back();
  float lineLeft = block.x + static_cast<float>(l.blockW - last.widthPx) * AlignX(alignment) / ppu;
  // Local y points up, so each further line lies one skip lower: the third line's top is two skips
  // below the block's top.
  float top = block.y + block.height - static_cast<float>(l.lineSkipPx * (static_cast<int>(l.lines.size()) - 1)) / ppu;
  return {lineLeft + static_cast<float>(last.widthPx) / ppu, top - lh};
}

bool Text::EnsureTextures(SDL_Renderer* renderer, const Layout& l, int outlinePx) {
  // Just the column matters, since it places the lines inside the texture; the row moves the whole
  // block in BlockRect and needs no new rendering.
  int align = static_cast<int>(alignment) % 3;
  bool fresh = mainTexture.Valid(renderer) && textureVersion == l.version && textureAlign == align &&
               textureOutlinePx == outlinePx && (outlinePx == 0 || outlineTexture.Valid(renderer));
  if (fresh) return true;
  mainTexture.Reset();
  outlineTexture.Reset();
  textureVersion = l.version;
  textureAlign = align;
  textureOutlinePx = outlinePx;
  TTF_Font* font = FontCache::Get(l.bold, l.usedPx);
  if (!font || l.lines.empty()) return false;
  SDL_Surface* s = Compose(font, l.lines, l.blockW, l.blockH, l.lineSkipPx, AlignX(alignment), 0);
  mainTexture.Create(renderer, s);
  // Compose hands the surface over to the caller, so it is freed here once the texture has been
  // created.
  if (s) SDL_FreeSurface(s);
  if (outlinePx > 0) {
    if (TTF_Font* of = FontCache::Get(l.bold, l.usedPx, outlinePx)) {
      SDL_Surface* o = Compose(of, l.lines, l.blockW, l.blockH, l.lineSkipPx, AlignX(alignment), outlinePx);
      outlineTexture.Create(renderer, o);
      if (o) SDL_FreeSurface(o);
    }
  }
  return mainTexture.Valid(renderer);
}

void Text::Draw(const UiDrawContext& ctx) {
  if (text.empty() || ctx.pixelsPerUnit <= 0.0f) return;
  Color c = DrawColor(ctx);
  const Layout& l = EnsureLayout(ctx.pixelsPerUnit);
  if (l.lines.empty() || l.usedPx < 1) return;
  int outlinePx = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * ctx.pixelsPerUnit))) : 0;
  if (!EnsureTextures(ctx.renderer, l, outlinePx)) return;
  Rect block = BlockRect(l, ctx.pixelsPerUnit);
  const Rect full{0, 0, 1, 1};
  if (shadow) {
    // Shadow and outline fade with the text: a shadow alpha of 0.5 under half transparent text
    // becomes 0.25.
    Color sc{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
    Rect at{block.x + shadowOffset.x, block.y + shadowOffset.y, block.width, block.height};
    UiPainter::DrawTexture(ctx.renderer, mainTexture.Get(), ctx.localToScreen, at, full, sc, true);
  }
  if (outlinePx > 0 && outlineTexture.Valid(ctx.renderer)) {
    Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
    float pad = static_cast<float>(outlinePx) / ctx.pixelsPerUnit;
    // Grown by the margin Compose added, so the outline stays in register with the glyphs: 4
    // pixels at 2 per unit are 2 units on each side.
    Rect at{block.x - pad, block.y - pad, block.width + 2 * pad, block.height + 2 * pad};
    UiPainter::DrawTexture(ctx.renderer, outlineTexture.Get(), ctx.localToScreen, at, full, oc, true);
  }
  UiPainter::DrawTexture(ctx.renderer, mainTexture.Get(), ctx.localToScreen, block, full, c, true);
}
