#pragma once
#include <string>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

// One line of laid-out text.
struct TextLine {
  std::string text;
  int widthPx = 0;
};

// Breaks text into lines the way the interface draws it.
class TextLayout {
 public:
  // Lines at every '\n' and, when maxWidthPx > 0, between words so that every line fits; a
  // word too long for a line is broken between characters. Widths in pixels of the font.
  static std::vector<TextLine> Break(TTF_Font* font, const std::string& text, int maxWidthPx);
  static int WidthPx(TTF_Font* font, const std::string& text);
  // Byte length of the first count UTF-8 characters of text.
  static size_t Utf8Prefix(const std::string& text, int count);
  // Number of UTF-8 characters.
  static int Utf8Length(const std::string& text);
};
