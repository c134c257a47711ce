/*
 * Breaks UTF-8 text into lines for a pixel width, and measures and counts its characters. Break
 * splits at newlines and hands each paragraph to BreakParagraph, which fills lines word by word
 * and cuts a word that is too wide by itself. Cuts fall between code points, found by skipping
 * continuation bytes.
 */
#include "platform/ui/TextLayout.h"

#include <SDL_ttf.h>

namespace {
// Continuation bytes have the form 10xxxxxx: in C3 A9, one character, A9 & C0 is 80, so just C3
// counts as a start.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void BreakParagraph(TTF_Font* font, const std::string& para, int maxWidth, std::vector<TextLine>& out) {
  if (maxWidth <= 0) {
    out.push_back({para, TextLayout::WidthPx(font, para)});
    return;
  }
  std::string line;
  // Kept apart from line.empty(), because an empty word also starts a line: that preserves blank
  // paragraphs and leading spaces.
  bool lineStarted = false;
  size_t pos = 0;
  while (true) {
    size_t space = para.find(' ', pos);
    std::string word = para.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
    std::string candidate = lineStarted ? line + " " + word : word;
    if (TextLayout::WidthPx(font, candidate) <= maxWidth) {
      line = std::move(candidate);
      lineStarted = true;
    } else {
      if (lineStarted) out.push_back({line, TextLayout::WidthPx(font, line)});
      line.clear();
      lineStarted = false;
      // A word longer than the line is cut where it stops fitting.
      while (!word.empty() && TextLayout::WidthPx(font, word) > maxWidth) {
        int extent = 0, count = 0;
        TTF_MeasureUTF8(font, word.c_str(), maxWidth, &extent, &count);
        // Takes at least one character even if none fits; otherwise word would not shrink and the
        // loop would not end.
        size_t cut = TextLayout::Utf8Prefix(word, count < 1 ? 1 : count);
        std::string head = word.substr(0, cut);
        out.push_back({head, TextLayout::WidthPx(font, head)});
        word.erase(0, cut);
      }
      line = word;
      lineStarted = true;
    }
    if (space == std::string::npos) break;
    pos = space + 1;
  }
  if (lineStarted) out.push_back({line, TextLayout::WidthPx(font, line)});
}
}  // namespace

int TextLayout::WidthPx(TTF_Font* font, const std::string& text) {
  if (!font || text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

size_t TextLayout::Utf8Prefix(const std::string& text, int count) {
  size_t i = 0;
  for (int n = 0; n < count && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
  }
  return i;
}

int TextLayout::Utf8Length(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::vector<TextLine> TextLayout::Break(TTF_Font* font, const std::string& text, int maxWidthPx) {
  std::vector<TextLine> out;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    BreakParagraph(font, para, maxWidthPx, out);
    // A newline at the end leaves an empty last paragraph, so "a\n" gives two lines.
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}
