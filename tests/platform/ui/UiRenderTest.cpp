/*
 * Renders real frames into an offscreen target and samples single pixels to check what the UI
 * draws. Tests build elements in canvas units, call Draw to run one engine frame and render it,
 * then read colours through At and Px, which turn canvas points into pixels. Most samples come in
 * pairs, one just inside a shape and one just outside. Tests that need pictures write small SVG
 * files into a temporary resource overlay, which lasts as long as its SpriteOverlay object.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace {
using ui_test::Px;

constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
// Also the colour of a pixel where nothing was drawn, so a match with BLACK means empty.
constexpr Color BLACK{0, 0, 0, 1};
constexpr Color WHITE{1, 1, 1, 1};

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.05f) {
  // Alpha is not compared. The default tolerance of 0.05 is about 12 steps of an 8-bit channel,
  // enough for rounding and blending.
  if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
      std::fabs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// Pictures written for the test, found before the built-in ones.
class SpriteOverlay {
 public:
  SpriteOverlay() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunehop-ui-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable buffer, and the path is known
    // only after it returns.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    // Write opens files in this folder, and an ofstream does not create missing directories.
    std::filesystem::create_directories(dir + "/Sprites/UiTest");
    Resources::SetOverlay(dir);
  }
  ~SpriteOverlay() {
    Resources::SetOverlay("");
    // The cache outlives this object, so it is emptied to keep these pictures from turning up in
    // later tests.
    SpriteCache::Clear();
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which would end the program from
    // inside a destructor.
    std::filesystem::remove_all(dir, ec);
  }
  void Write(const std::string& name, const std::string& svg) const {
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // draw reads it. Sprites name it without the .svg ending.
    std::ofstream(dir + "/Sprites/UiTest/" + name + ".svg") << svg;
  }

 private:
  std::string dir;
};

class UiRenderTest : public ui_test::UiFixture {
 protected:
  Image* MakeImage(GameObject* parent, float x, float y, float w, float h, Color c) {
    Image* img = Box(parent, "Image", x, y, w, h)->gameObject()->AddComponent<Image>();
    img->color = c;
    return img;
  }
  Color At(Vector2 px) const { return target.PixelAt(static_cast<int>(px.x), static_cast<int>(px.y)); }
  void Draw() {
    // The frame runs first so that changes made by the test reach the elements before they are
    // rendered.
    Frames(1);
    target.DrawFrame();
  }
  // Built with the test object, before SetUp starts the engine, and destroyed after TearDown has
  // dropped it.
  OffscreenTarget target{1280, 720};
};

TEST_F(UiRenderTest, ARedImageAndATextShowWhereTheyAre) {
  ASSERT_TRUE(target.Ok());
  MakeImage(canvasObject, -300, 0, 100, 100, RED);
  Draw();
  EXPECT_TRUE(Near(At(Px(-300, 0)), RED));
  // The image covers x -350..-250 and y -50..50: this point is 5 inside a corner, and the next two
  // are 10 outside an edge.
  EXPECT_TRUE(Near(At(Px(-345, 45)), RED));
  EXPECT_TRUE(Near(At(Px(-360, 0)), BLACK));
  EXPECT_TRUE(Near(At(Px(-300, 60)), BLACK));

  if (!FontCache::Available()) GTEST_SKIP() << "DejaVu fonts not installed";
  Text* text = Box(canvasObject, "Label", 200, 0, 300, 100)->gameObject()->AddComponent<Text>();
  text->text = "\xE2\x96\x88\xE2\x96\x88";  // two full blocks: solid where the glyphs are
  text->fontSize = 60;
  Draw();
  EXPECT_TRUE(Near(At(Px(200, 0)), WHITE));
  // Inside the 300 x 100 box but above the glyphs, and the next point is left of them: the box
  // itself paints nothing.
  EXPECT_TRUE(Near(At(Px(200, 48)), BLACK));
  EXPECT_TRUE(Near(At(Px(100, 0)), BLACK));

  text->color = BLUE;  // a new colour, the same rendering
  Draw();
  EXPECT_TRUE(Near(At(Px(200, 0)), BLUE));
}

TEST_F(UiRenderTest, FillAmountShowsPartOfTheImage) {
  Image* bar = MakeImage(canvasObject, 0, 200, 200, 100, RED);  // x -100..100, y 150..250
  bar->type = Image::Type::FILLED;
  bar->fillMethod = ImageFill::Method::HORIZONTAL;
  bar->fillAmount = 0.5f;
  Image* dial = MakeImage(canvasObject, 0, -150, 200, 200, RED);  // x -100..100, y -250..-50
  dial->type = Image::Type::FILLED;
  dial->fillMethod = ImageFill::Method::RADIAL_360;
  // The fill starts at the bottom and runs clockwise, so a quarter covers x -100..0, y -250..-150.
  // The upper left belongs to the second quarter and stays empty.
  dial->fillOrigin = ImageFill::RADIAL_BOTTOM;
  dial->fillAmount = 0.25f;
  Draw();
  EXPECT_TRUE(Near(At(Px(-50, 200)), RED));
  EXPECT_TRUE(Near(At(Px(50, 200)), BLACK));
  EXPECT_TRUE(Near(At(Px(-50, -200)), RED));    // lower left: the first quarter clockwise
  EXPECT_TRUE(Near(At(Px(50, -200)), BLACK));
  EXPECT_TRUE(Near(At(Px(-50, -100)), BLACK));

  bar->fillAmount = 0.0f;
  dial->fillAmount = 1.0f;
  Draw();
  EXPECT_TRUE(Near(At(Px(-50, 200)), BLACK));
  EXPECT_TRUE(Near(At(Px(50, -100)), RED));
}

TEST_F(UiRenderTest, SiblingsStackMasksClipAndGroupsFade) {
  MakeImage(canvasObject, 0, 0, 200, 200, RED);
  MakeImage(canvasObject, 100, 0, 200, 200, BLUE);  // later: on top where they overlap
  RectTransform* view = Box(canvasObject, "View", -400, 0, 100, 100);
  view->gameObject()->AddComponent<RectMask>();
  // Spans x -600..-200 while the mask lets through only -450..-350.
  MakeImage(view->gameObject(), 0, 0, 400, 50, RED);
  RectTransform* faded = Box(canvasObject, "Faded", 400, 0, 100, 100);
  faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  MakeImage(faded->gameObject(), 0, 0, 100, 100, RED);
  Draw();
  EXPECT_TRUE(Near(At(Px(-50, 0)), RED));
  EXPECT_TRUE(Near(At(Px(50, 0)), BLUE));
  EXPECT_TRUE(Near(At(Px(-400, 0)), RED));
  EXPECT_TRUE(Near(At(Px(-470, 0)), BLACK));  // on the wide image, outside its mask
  // The group's 0.5 applies to its child: full red at half strength over black gives 0.5.
  EXPECT_TRUE(Near(At(Px(400, 0)), {0.5f, 0, 0, 1}));
}

TEST_F(UiRenderTest, PicturesStretchOrKeepTheirAspect) {
  SpriteOverlay overlay;
  overlay.Write("LeftBlueRightRed",
                "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                "<rect x='0' y='0' width='20' height='40' fill='#0000ff'/>"
                "<rect x='20' y='0' width='20' height='40' fill='#ff0000'/></svg>");
  Image* wide = MakeImage(canvasObject, 0, 200, 400, 100, WHITE);  // x -200..200
  wide->sprite = "Sprites/UiTest/LeftBlueRightRed";
  Image* fitted = MakeImage(canvasObject, 0, -100, 400, 100, WHITE);  // a 100 x 100 square in the middle
  fitted->sprite = "Sprites/UiTest/LeftBlueRightRed";
  // The 40 x 40 picture grows by the smaller of 400/40 and 100/40, so by 2.5, and fills only x
  // -50..50 of its box.
  fitted->preserveAspect = true;
  Image* missing = MakeImage(canvasObject, -450, 0, 100, 100, WHITE);
  missing->sprite = "Sprites/UiTest/NoSuchPicture";
  std::vector<std::string> errors;
  // The sink writes to a local vector, so the previous one must be back before this function ends.
  Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::ERROR) errors.push_back(line);
  });
  Draw();
  // Drawn twice on purpose: the missing picture may be reported once, not on every frame.
  Draw();
  Log::SetSink(previous);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Near(At(Px(-150, 200)), BLUE));
  EXPECT_TRUE(Near(At(Px(150, 200)), RED));
  EXPECT_TRUE(Near(At(Px(-30, -100)), BLUE));
  EXPECT_TRUE(Near(At(Px(30, -100)), RED));
  EXPECT_TRUE(Near(At(Px(-150, -100)), BLACK));
  EXPECT_TRUE(Near(At(Px(-450, 0)), BLACK));  // a missing picture draws nothing
  // The size comes from the picture, not from the 400 x 100 box it is drawn in.
  EXPECT_EQ(wide->NativeSize(), (Vector2{40, 40}));
}

TEST_F(UiRenderTest, AShrinkingPictureReusesItsFullSizeRaster) {
  SpriteOverlay overlay;
  overlay.Write("Dot", "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><circle cx='32' cy='32' r='30' fill='#f00'/></svg>");
  Image* icon = MakeImage(canvasObject, 0, 0, 128, 128, WHITE);
  icon->sprite = "Sprites/UiTest/Dot";
  Draw();
  // Taken after the full-size draw, so a scaled size that made its own raster would raise the
  // count.
  int rasters = SpriteCache::RasterCount();
  // Starts at scale 0, so an icon with no area has to pass through a draw as well.
  for (float scale = 0.0f; scale < 1.0f; scale += 0.1f) {  // a dialog's opening effect
    icon->transform()->localScale = {scale, scale, 1};
    Draw();
  }
  EXPECT_EQ(SpriteCache::RasterCount(), rasters);
  EXPECT_TRUE(Near(At(Px(0, 0)), RED));  // still drawn, at 0.9
}

TEST_F(UiRenderTest, ASlicedPictureKeepsItsBorders) {
  SpriteOverlay overlay;
  // 30 x 30: a 10-pixel blue frame around red.
  overlay.Write("Frame",
                "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'>"
                "<rect x='0' y='0' width='30' height='30' fill='#0000ff'/>"
                "<rect x='10' y='10' width='10' height='10' fill='#ff0000'/></svg>");
  Image* panel = MakeImage(canvasObject, 0, 0, 300, 100, WHITE);  // x -150..150, y -50..50
  panel->sprite = "Sprites/UiTest/Frame";
  panel->type = Image::Type::SLICED;
  // The borders keep their 10 units while the middle stretches. Plain stretching would be tenfold
  // across, making the left frame reach from -150 to -50.
  panel->border = {10, 10, 10, 10};
  Draw();
  EXPECT_TRUE(Near(At(Px(-145, 0)), BLUE));
  EXPECT_TRUE(Near(At(Px(-130, 0)), RED));  // stretched it would still be frame here
  EXPECT_TRUE(Near(At(Px(130, 30)), RED));
  EXPECT_TRUE(Near(At(Px(0, 45)), BLUE));
  EXPECT_TRUE(Near(At(Px(0, 0)), RED));
}

TEST_F(UiRenderTest, ASmallerTargetDrawsTheCanvasScaledDown) {
  OffscreenTarget small(640, 360);
  MakeImage(canvasObject, -300, 0, 100, 100, RED);  // 50 x 50 pixels around (170, 180)
  Frames(1);
  // Draw would render into the 1280 x 720 target, so the frame and the rendering are called
  // separately here. At half scale the image covers pixels x 145..195, y 155..205, and each sample
  // lies 5 from an edge.
  small.DrawFrame();
  EXPECT_TRUE(Near(small.PixelAt(170, 180), RED));
  EXPECT_TRUE(Near(small.PixelAt(190, 200), RED));
  EXPECT_TRUE(Near(small.PixelAt(140, 180), BLACK));
  EXPECT_TRUE(Near(small.PixelAt(170, 150), BLACK));
}
}  // namespace
