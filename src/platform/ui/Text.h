#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTexture.h"

// Where a text block sits in its rectangle, and how its lines are aligned.
enum class TextAnchor {
  UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
  MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
  LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT
};

// A text drawn with DejaVu Sans through SDL2_ttf, rasterised at the size it appears on the
// canvas's target and kept until the text, its size or its layout changes (colour and alpha
// changes reuse it). It is not a raycast target unless raycastTarget is set.
class Text : public Graphic {
 public:
  Text();

  std::string text;                          // UTF-8; '\n' breaks lines
  float fontSize = 28.0f;                    // canvas units
  bool bold = false;
  TextAnchor alignment = TextAnchor::MIDDLE_CENTER;
  bool wrap = true;                          // break lines at the rectangle's width; else overflow
  float lineSpacing = 1.0f;                  // multiplies the font's line distance
  bool bestFit = false;                      // shrink (down to bestFitMinSize) until it fits the rectangle
  float bestFitMinSize = 10.0f;              // canvas units
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 2.0f;                 // canvas units
  bool shadow = false;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 shadowOffset{2.0f, -2.0f};         // canvas units, y up

  // Canvas units the text needs at fontSize: wrapped at the rectangle's width when wrap is set.
  Vector2 PreferredSize() const;
  // The size it is drawn at (below fontSize after a best fit), canvas units.
  float ResolvedFontSize() const;
  int LineCount() const;
  // The point just after the last character, at the bottom of its line, in local canvas units;
  // lineHeight (optional) gets the line's height in canvas units. For the input caret.
  Vector2 EndOfText(float* lineHeight = nullptr) const;

  void Draw(const UiDrawContext& ctx) override;

 private:
  struct Layout {
    std::string text;
    int fontPx = 0;
    bool bold = false;
    int wrapPx = 0;  // 0: no wrapping
    int boxWpx = 0;  // rectangle in pixels, for the best fit
    int boxHpx = 0;
    bool bestFit = false;
    int minPx = 0;
    float lineSpacing = 1.0f;
    bool valid = false;
    int version = 0;  // changes whenever the results change
    // Results.
    int usedPx = 0;
    std::vector<TextLine> lines;
    int lineSkipPx = 0;
    int fontHeightPx = 0;
    int blockW = 0;
    int blockH = 0;
    bool SameInput(const Layout& o) const {
      return valid && o.text == text && o.fontPx == fontPx && o.bold == bold && o.wrapPx == wrapPx && o.boxWpx == boxWpx &&
             o.boxHpx == boxHpx && o.bestFit == bestFit && o.minPx == minPx && o.lineSpacing == lineSpacing;
    }
  };

  const Layout& EnsureLayout(float pixelsPerUnit) const;
  float MeasurePixelsPerUnit() const;
  Rect BlockRect(const Layout& l, float pixelsPerUnit) const;  // local units
  bool EnsureTextures(SDL_Renderer* renderer, const Layout& l, int outlinePx);

  mutable Layout layout;
  UiTexture mainTexture;
  UiTexture outlineTexture;
  int textureVersion = -1;  // the layout version the textures show
  int textureOutlinePx = -1;
  int textureAlign = -1;
};
