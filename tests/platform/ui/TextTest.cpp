/*
 * Checks text measuring at two levels: TextLayout breaking strings into lines for a font, and the
 * Text component sizing, shrinking and locating its text. Expected widths come from measuring with
 * the same font, so few numbers depend on the font's exact shapes. The whole suite is skipped when
 * the fonts are unavailable.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "UiTestSupport.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace {

class TextTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A skip in SetUp keeps the test body from running, so the tests can use fonts without asking
    // again.
    if (!FontCache::Available()) GTEST_SKIP() << "DejaVu fonts not installed";
  }
  Text* MakeText(const std::string& s, float w, float h, float size) {
    Text* t = Box(canvasObject, "Text", 0, 0, w, h)->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    return t;
  }
};

TEST_F(TextTest, LinesBreakBetweenWordsWithinTheWidth) {
  TTF_Font* font = FontCache::Get(false, 24);
  ASSERT_NE(font, nullptr);
  const std::string text = "the quick brown fox jumps over the lazy dog";
  // The limit is exactly the width of three words, so a line that just fits must not be broken.
  int width = TextLayout::WidthPx(font, "the quick brown");
  std::vector<TextLine> lines = TextLayout::Break(font, text, width);
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const TextLine& l : lines) {
    EXPECT_LE(l.widthPx, width) << l.text;
    EXPECT_EQ(l.widthPx, TextLayout::WidthPx(font, l.text));
    // Lines come without the space they were broken at. Putting one back between them must restore
    // the text.
    joined += (joined.empty() ? "" : " ") + l.text;
  }
  EXPECT_EQ(lines[0].text, "the quick brown");
  EXPECT_EQ(joined, text);

  // A word wider than the line is cut between characters; newlines always break.
  std::vector<TextLine> cut = TextLayout::Break(font, "abcdefghijklmnop\nq", TextLayout::WidthPx(font, "abcde"));
  ASSERT_GE(cut.size(), 4u);
  EXPECT_EQ(cut.back().text, "q");
  std::string word;
  // Leaves out the last line, the q after the newline. The pieces before it must add up to the
  // word with no letter lost.
  for (size_t i = 0; i + 1 < cut.size(); ++i) word += cut[i].text;
  EXPECT_EQ(word, "abcdefghijklmnop");
  // With a width of 0 only the newline breaks.
  EXPECT_EQ(TextLayout::Break(font, "one\ntwo", 0).size(), 2u);
}

TEST_F(TextTest, PreferredSizeFollowsTheTextAndTheWrapWidth) {
  Text* t = MakeText("Coins", 1000, 100, 20);
  t->wrap = false;
  Vector2 small = t->PreferredSize();
  t->fontSize = 40;
  Vector2 large = t->PreferredSize();
  EXPECT_GT(small.x, 0.0f);
  EXPECT_NEAR(large.x / small.x, 2.0f, 0.2f);
  EXPECT_NEAR(large.y / small.y, 2.0f, 0.2f);

  t->text = "Complete level 12 to unlock this map";
  t->wrap = true;
  // Measured while the box is 1000 wide. At 200 wide the same text must need at least three lines,
  // hence the factor 2.5.
  float oneLine = t->PreferredSize().y;
  t->rectTransform()->sizeDelta = {200, 100};
  EXPECT_GT(t->PreferredSize().y, 2.5f * oneLine);
  EXPECT_LE(t->PreferredSize().x, 200.0f);
}

TEST_F(TextTest, BestFitShrinksALongTextIntoItsBox) {
  Text* t = MakeText("A reward waits for you at the end of every road", 300, 60, 40);
  t->bestFit = true;
  t->bestFitMinSize = 8;
  float fitted = t->ResolvedFontSize();
  EXPECT_LT(fitted, 40.0f);
  EXPECT_GE(fitted, 8.0f);
  // The fitted size fits; one size up would not.
  t->bestFit = false;
  // Measures as plain text at the size best fit chose, then one larger, which proves it is the
  // largest whole step that fits.
  t->fontSize = fitted;
  EXPECT_LE(t->PreferredSize().y, 60.0f);
  t->fontSize = fitted + 1;
  EXPECT_GT(t->PreferredSize().y, 60.0f);

  // Best fit only shrinks: short text keeps its 40 rather than growing to fill the box.
  Text* shortText = MakeText("OK", 300, 60, 40);
  shortText->bestFit = true;
  EXPECT_FLOAT_EQ(shortText->ResolvedFontSize(), 40.0f);
}

TEST_F(TextTest, TheEndOfTextMovesWithTheText) {
  Text* t = MakeText("ab", 400, 60, 30);
  t->alignment = TextAnchor::MIDDLE_LEFT;
  float h = 0;
  Vector2 two = t->EndOfText(&h);
  t->text = "abcd";
  Vector2 four = t->EndOfText();
  EXPECT_GT(four.x, two.x);
  EXPECT_NEAR(two.x + 200.0f, TextLayout::WidthPx(FontCache::Get(false, 30), "ab"), 1.0f);  // from the left edge
  EXPECT_GT(h, 25.0f);
  EXPECT_NEAR(two.y + 0.5f * h, 0.0f, 1.0f);  // the line is centred vertically
}
}  // namespace
