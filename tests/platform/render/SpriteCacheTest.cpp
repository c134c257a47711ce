/*
 * Tests for the cache that turns a sprite path and a wanted pixel size into an SDL texture. They
 * look at the returned texture, at its size as SDL reports it, and at the cache's counters, which
 * show whether a call did new work or reused an earlier result. The cache is static, so the
 * fixture empties it around each test, and raster counts are compared with a value read earlier in
 * the same test. Broken, oddly sized and generated pictures come from a temporary folder set as
 * the resource overlay.
 */
#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/RenderPass.h"
#include "platform/render/SoftwareBlit.h"

namespace render_test {
namespace {

// TearDown runs before the members are destroyed, so the final Clear still finds the renderer
// alive. SDL frees a renderer's textures along with it, and clearing later would leave the cache
// holding dead pointers.
class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { SpriteCache::Clear(); }
  void TearDown() override {
    SpriteCache::Clear();
    Resources::SetOverlay("");
  }
  static Vector2 TextureSize(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  OffscreenTarget target{64, 64};
  SDL_Renderer* renderer = target.GetRenderer();
};

TEST_F(SpriteCacheTest, SvgIsRasterisedAtTheDrawnSizeRoundedUpToAStep) {
  ASSERT_EQ(SpriteCache::GetSize("Sprites/Test/HalfRedHalfBlue"), Vector2(100, 50));
  // The sprite is 100 x 50, so height * 2 by height keeps its shape, and a height of 1000 asks for
  // a width of 2000.
  for (int height : {10, 50, 73, 300, 1000}) {  // the last one is at the raster limit
    SCOPED_TRACE(height);
    Vector2 size = TextureSize(SpriteCache::GetTexture(renderer, "Sprites/Test/HalfRedHalfBlue", height * 2, height));
    EXPECT_GE(size.y, height);
    // For 73 the bound is ceil(79.6) + 1 = 81, while the step itself lands near 50 * 2^(5/8) =
    // 77.1.
    EXPECT_LE(size.y, std::ceil(static_cast<float>(height) * 1.0905f) + 1);  // within one step of 2^(1/8)
    EXPECT_LE(size.x, SpriteCache::MAX_RASTER_PX);
    EXPECT_NEAR(size.x / size.y, 2.0f, 0.05f);           // the picture keeps its aspect
  }
  // A stretched draw covers the larger need.
  Vector2 wide = TextureSize(SpriteCache::GetTexture(renderer, "Sprites/Test/HalfRedHalfBlue", 400, 20));
  // Width needs a scale of 400 / 100 = 4, height only 20 / 50 = 0.4. Choosing by height would give
  // a raster about 40 px wide, stretched tenfold.
  EXPECT_GE(wide.x, 400);
  // Sharp but bounded: a sprite drawn enormous stops at the raster limit.
  Vector2 huge = TextureSize(SpriteCache::GetTexture(renderer, "Sprites/Test/HalfRedHalfBlue", 100000, 50000));
  EXPECT_LE(std::max(huge.x, huge.y), SpriteCache::MAX_RASTER_PX);
}

TEST_F(SpriteCacheTest, SizesWithinAStepShareOneRaster) {
  // 100 / 64 = 1.56 lies between 2^(5/8) = 1.54 and 2^(6/8) = 1.68, so the raster is made for step
  // 6.
  SDL_Texture* a = SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 100, 100);
  int rasters = SpriteCache::RasterCount();
  // 64 px document: the step above 100 px reaches 64 * 2^(6/8) = 107.6 px.
  SDL_Texture* b = SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 106, 106);
  SDL_Texture* c = SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 100, 100);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_EQ(SpriteCache::RasterCount(), rasters);
  // 200 px needs step 14, eight steps up, so the raster at hand is far too small.
  SDL_Texture* bigger = SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 200, 200);
  EXPECT_NE(bigger, a);
  EXPECT_EQ(SpriteCache::RasterCount(), rasters + 1);
}

TEST_F(SpriteCacheTest, ALargerSizeAnswersForSlightlySmallerOnesAndReplacesThem) {
  // Box is a 64 px document; size steps are 2^(1/8). Steps: 180 px -> 12, 200 px -> 14, 160 px -> 11,
  // 250 px -> 16. A zoom that wavers would otherwise keep a raster for every step it passes.
  const std::string box = "Sprites/Test/Box";
  // Steps count eighths of a doubling from 64 px: log2(200 / 64) * 8 = 13.2, rounded up to 14.
  // This size has to come first, because a raster answers for smaller requests and not for larger
  // ones.
  SDL_Texture* at200 = SpriteCache::GetTexture(renderer, box, 200, 200);
  const int rasters = SpriteCache::RasterCount();
  EXPECT_EQ(SpriteCache::GetTexture(renderer, box, 180, 180), at200) << "two steps smaller: the larger one serves";
  EXPECT_EQ(SpriteCache::RasterCount(), rasters);
  SDL_Texture* at160 = SpriteCache::GetTexture(renderer, box, 160, 160);
  EXPECT_NE(at160, at200) << "three steps smaller looks soft: a size of its own";
  EXPECT_LT(TextureSize(at160).x, TextureSize(at200).x);
  EXPECT_EQ(SpriteCache::TextureCount(), 2);

  // Step 16 covers step 14, so the 200 px texture is dropped; step 11 is five steps away and
  // stays. From here on at200 must not be used as a texture.
  SDL_Texture* at250 = SpriteCache::GetTexture(renderer, box, 250, 250);
  EXPECT_EQ(SpriteCache::TextureCount(), 2) << "the 200 px size is let go, the 160 px one kept";
  EXPECT_EQ(SpriteCache::GetTexture(renderer, box, 200, 200), at250);
  EXPECT_EQ(SpriteCache::GetTexture(renderer, box, 160, 160), at160);
  // The two new rasters are those for 160 px and 250 px; the repeated requests reused them.
  EXPECT_EQ(SpriteCache::RasterCount(), rasters + 2);

  // The pixel copies for software drawing follow the same rule.
  auto pixels250 = SpriteCache::GetPixels(box, 250, 250);
  ASSERT_NE(pixels250, nullptr);
  EXPECT_EQ(SpriteCache::GetPixels(box, 200, 200), pixels250);
  const size_t bytes = SpriteCache::PixelBytes();
  // log2(300 / 64) * 8 = 17.8 gives step 18, two above the 250 px copy, which is close enough to
  // replace it.
  auto pixels300 = SpriteCache::GetPixels(box, 300, 300);
  ASSERT_NE(pixels300, nullptr);
  // pixels250 is read after the cache let it go, so the pointer from GetPixels has to keep the
  // copy alive by itself.
  EXPECT_GT(pixels300->width, pixels250->width);
  EXPECT_EQ(SpriteCache::PixelBytes(), pixels300->Bytes()) << "the smaller copy it covers went";
  EXPECT_GT(SpriteCache::PixelBytes(), bytes);
}

TEST_F(SpriteCacheTest, TexturesArePerRendererAndFreedWithIt) {
  SDL_Texture* mine = SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 32, 32);
  int rasters = SpriteCache::RasterCount();
  {
    OffscreenTarget other(16, 16);
    // Same path and size, but an SDL texture belongs to the renderer that made it, so the two
    // cannot share one.
    SDL_Texture* theirs = SpriteCache::GetTexture(other.GetRenderer(), "Sprites/Test/Box", 32, 32);
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(SpriteCache::RasterCount(), rasters + 1);
  }  // released, then destroyed: the cache must not keep (or later free) its textures
  EXPECT_EQ(SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 32, 32), mine);
  RenderPass::ReleaseRenderer(renderer);
  // The new texture is not compared with mine, since it may be given the same address as the
  // released one.
  SDL_Texture* again = SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 32, 32);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(TextureSize(again), Vector2(32, 32));
}

// A scene's pictures go when another scene comes: a race does not carry the home screen's.
// Within a scene a picture is made once.
TEST_F(SpriteCacheTest, TexturesGoWithTheirScene) {
  Engine engine{EngineOptions{}};
  ASSERT_TRUE(SceneManager::LoadSceneNow("TEST_A"));
  SDL_Texture* box = SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 64, 64);
  // Drawn in the first scene only, so this is the texture that must be missing from the count
  // after the switch.
  SpriteCache::GetTexture(renderer, "Sprites/Test/HalfRedHalfBlue", 100, 50);
  const int rasters = SpriteCache::RasterCount();
  EXPECT_EQ(SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 64, 64), box);
  EXPECT_EQ(SpriteCache::RasterCount(), rasters);
  EXPECT_EQ(SpriteCache::TextureCount(), 2);

  ASSERT_TRUE(SceneManager::LoadSceneNow("TEST_B"));
  // A count of 1 means that just this Box is held, and the extra raster shows that it was not
  // carried over either.
  SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 64, 64);
  EXPECT_EQ(SpriteCache::TextureCount(), 1) << "the first scene's other picture stayed";
  EXPECT_EQ(SpriteCache::RasterCount(), rasters + 1) << "made again for the new scene";
  SpriteCache::GetTexture(renderer, "Sprites/Test/Box", 64, 64);
  EXPECT_EQ(SpriteCache::RasterCount(), rasters + 1);
}

TEST_F(SpriteCacheTest, MissingAndBrokenPicturesGiveTheMissingMarkAndOneLogLine) {
  TempDir overlay;
  std::filesystem::create_directories(overlay.File("Sprites/Bad"));
  std::ofstream(overlay.File("Sprites/Bad/Garbage.svg")) << "this is not <svg";
  std::ofstream(overlay.File("Sprites/Bad/Empty.png")).flush();
  // Writing a C string stops at its first NUL, so the file holds just the eight bytes of the PNG
  // signature and no image data.
  std::ofstream(overlay.File("Sprites/Bad/Truncated.png")) << "\x89PNG\r\n\x1a\n\0\0";
  Resources::SetOverlay(overlay.Path());
  LogCapture log;
  SDL_Texture* mark = SpriteCache::GetMissingMark(renderer);
  for (const char* path : {"Sprites/Nowhere/Nothing", "Sprites/Bad/Garbage", "Sprites/Bad/Empty.png",
                           "Sprites/Bad/Truncated", "../../etc/passwd", ""}) {
    SCOPED_TRACE(path);
    // Two sizes, because a failure must be remembered for the picture and not for the size. The 6
    // paths get 4 calls each, and those 24 calls may leave only 6 log lines.
    EXPECT_EQ(SpriteCache::GetTexture(renderer, path, 50, 50), mark);
    EXPECT_EQ(SpriteCache::GetTexture(renderer, path, 500, 500), mark);
    EXPECT_FALSE(SpriteCache::Exists(path));
    EXPECT_EQ(SpriteCache::GetSize(path), Vector2(0, 0));
  }
  EXPECT_EQ(log.errors.size(), 6u);  // one line per picture, however often it is asked for
}

// A flag for any country code is asked for; only a picture that is there but broken is news.
TEST_F(SpriteCacheTest, HasAsksQuietlyForAPictureThatMayNotExist) {
  TempDir overlay;
  std::filesystem::create_directories(overlay.File("Flags"));
  std::ofstream(overlay.File("Flags/bad.svg")) << "this is not <svg";
  Resources::SetOverlay(overlay.Path());
  LogCapture log;
  EXPECT_FALSE(SpriteCache::Has("Flags/zz"));
  EXPECT_FALSE(SpriteCache::Has("Flags/zz"));
  // gtest builds the message only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  // This flag is not in the overlay, so it comes from the normal resources: an overlay does not
  // hide what it lacks.
  EXPECT_TRUE(SpriteCache::Has("Flags/vn"));
  EXPECT_FALSE(SpriteCache::Has("Flags/bad"));
  EXPECT_EQ(log.ErrorsContaining("Flags/bad"), 1);
  // Has() already looked this name up in silence, and that remembered miss must not swallow the
  // report due here.
  EXPECT_FALSE(SpriteCache::Exists("Flags/zz")) << "a picture wanted for drawing is still reported";
  EXPECT_EQ(log.ErrorsContaining("Flags/zz"), 1);
}

TEST_F(SpriteCacheTest, SvgSizeComesFromTheDocumentAndHugeOnesAreRefused) {
  TempDir overlay;
  std::filesystem::create_directories(overlay.File("Sprites/Doc"));
  auto write = [&](const char* name, const char* text) { std::ofstream(overlay.File(name)) << text; };
  // Starts with the '>' that closes the svg tag, so the files below differ only in the size
  // attributes put before it.
  const char* body = "><rect x='0' y='0' width='10' height='10' fill='#fff' stroke-width='3'/></svg>";
  write("Sprites/Doc/Px.svg", (std::string("<svg xmlns='http://www.w3.org/2000/svg' width='30px' height='12'") + body).c_str());
  write("Sprites/Doc/ViewBox.svg", (std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 10'") + body).c_str());
  write("Sprites/Doc/Percent.svg",
        (std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='100%' viewBox='0 0 20 10'") + body).c_str());
  write("Sprites/Doc/Huge.svg", (std::string("<svg xmlns='http://www.w3.org/2000/svg' width='900000' height='900000'") + body).c_str());
  Resources::SetOverlay(overlay.Path());
  LogCapture log;

  EXPECT_EQ(SpriteCache::GetSize("Sprites/Doc/Px"), Vector2(30, 12));
  EXPECT_EQ(SpriteCache::GetSize("Sprites/Doc/ViewBox"), Vector2(40, 10));
  // Percentages give no pixel size, so only the 2:1 shape of the 20 x 10 viewBox is checked, not
  // exact numbers.
  Vector2 percent = SpriteCache::GetSize("Sprites/Doc/Percent");  // measured by a small raster
  ASSERT_GT(percent.y, 0.0f);
  EXPECT_NEAR(percent.x / percent.y, 2.0f, 0.05f);
  // The stated size alone gets the document refused: even the small 10 x 10 request below gives
  // the missing mark.
  EXPECT_FALSE(SpriteCache::Exists("Sprites/Doc/Huge"));
  EXPECT_EQ(SpriteCache::GetTexture(renderer, "Sprites/Doc/Huge", 10, 10), SpriteCache::GetMissingMark(renderer));
  EXPECT_EQ(log.ErrorsContaining("Huge"), 1);
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SpriteCacheTest, PngLoadsOnceAtItsOwnSize) {
  TempDir overlay;
  std::filesystem::create_directories(overlay.File("Sprites/Test"));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF00FF00u);
  ASSERT_EQ(IMG_SavePNG(s, overlay.File("Sprites/Test/Patch.png").c_str()), 0);
  SDL_FreeSurface(s);
  Resources::SetOverlay(overlay.Path());

  EXPECT_EQ(SpriteCache::GetSize("Sprites/Test/Patch"), Vector2(6, 4));
  int rasters = SpriteCache::RasterCount();
  // A PNG has a fixed pixel grid, so a request for 600 x 400 gets the same 6 x 4 texture, and
  // scaling is left to the draw.
  SDL_Texture* a = SpriteCache::GetTexture(renderer, "Sprites/Test/Patch", 600, 400);
  SDL_Texture* b = SpriteCache::GetTexture(renderer, "Sprites/Test/Patch", 6, 4);
  EXPECT_EQ(a, b);
  EXPECT_EQ(TextureSize(a), Vector2(6, 4));
  EXPECT_EQ(SpriteCache::RasterCount(), rasters);
  EXPECT_EQ(SpriteCache::GetSize("Sprites/Test/Patch.png"), Vector2(6, 4));
}

TEST_F(SpriteCacheTest, SoftCircleIsOpaqueInTheMiddleAndClearAtTheRim) {
  SDL_Texture* circle = SpriteCache::GetSoftCircle(renderer);
  ASSERT_NE(circle, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  // Blended over black, the red read back rises with the circle's opacity.
  SDL_SetTextureBlendMode(circle, SDL_BLENDMODE_BLEND);
  SDL_Rect dst{0, 0, 64, 64};
  SDL_RenderCopy(renderer, circle, nullptr, &dst);
  // SDL may queue draw calls; flushing carries them out before the pixels are read.
  SDL_RenderFlush(renderer);
  // The centre is (32, 32) and the radius 32 px. (1, 1) is about 44 px out, past the rim, while
  // (16, 32) is 16 px out and (4, 32) is 28 px out.
  EXPECT_GT(target.PixelAt(32, 32).r, 0.9f);
  EXPECT_LT(target.PixelAt(1, 1).r, 0.05f);
  EXPECT_GT(target.PixelAt(16, 32).r, target.PixelAt(4, 32).r);  // falls off smoothly
}

}  // namespace
}  // namespace render_test
