#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "platform/Resources.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace render_test {
namespace {

// A layer picture 100 x 100: clear rows 0-19, half see-through 20-39, solid blue 40-89, clear 90-99.
class RowBandsTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    std::filesystem::create_directories(overlay.File("Sprites/Layer"));
    std::ofstream(overlay.File("Sprites/Layer/Hills.svg"))
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
           "<rect x='0' y='20' width='100' height='20' fill='#ff0000' fill-opacity='0.5'/>"
           "<rect x='0' y='40' width='100' height='50' fill='#0000ff'/></svg>";
    Resources::SetOverlay(overlay.Path());
    SpriteCache::Clear();
  }
  void TearDown() override {
    Resources::SetOverlay("");
    RenderFixture::TearDown();
  }
  TempDir overlay;
};

TEST_F(RowBandsTest, TextureRowsAreToldApartByWhatTheyHold) {
  SpriteCache::RowBands bands;
  SDL_Texture* texture = SpriteCache::GetTexture(target.GetRenderer(), "Sprites/Layer/Hills", 100, 100, &bands);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(bands.height, 100);
  EXPECT_EQ(bands.clearTop, 20);
  EXPECT_EQ(bands.opaqueFrom, 40);
  EXPECT_EQ(bands.opaqueTo, 90);
  EXPECT_EQ(bands.clearBottom, 10);
  // A second look comes from the cache with the same bands.
  SpriteCache::RowBands again;
  EXPECT_EQ(SpriteCache::GetTexture(target.GetRenderer(), "Sprites/Layer/Hills", 100, 100, &again), texture);
  EXPECT_EQ(again.opaqueTo, 90);
}

TEST_F(RowBandsTest, ATextureForBandsLeavesOutTheClearRowsAndIsKeptApart) {
  SDL_Renderer* renderer = target.GetRenderer();
  SpriteCache::RowBands bands;
  SDL_Texture* rows = SpriteCache::GetTexture(renderer, "Sprites/Layer/Hills", 100, 100, &bands, true);
  int w = 0, h = 0;
  SDL_QueryTexture(rows, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 70) << "rows 20-89 only";
  EXPECT_EQ(bands.textureTop, 20);
  EXPECT_EQ(bands.height, 100) << "bands still count the picture's rows";

  SpriteCache::RowBands wholeBands;
  SDL_Texture* whole = SpriteCache::GetTexture(renderer, "Sprites/Layer/Hills", 100, 100, &wholeBands);
  EXPECT_NE(whole, rows);
  SDL_QueryTexture(whole, nullptr, nullptr, &w, &h);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(wholeBands.textureTop, 0);
  EXPECT_EQ(SpriteCache::GetTexture(renderer, "Sprites/Layer/Hills", 100, 100, &bands, true), rows);

  // A picture without clear rows at either end is made whole either way.
  SpriteCache::RowBands solid;
  SDL_Texture* box = SpriteCache::GetTexture(renderer, "Sprites/Test/TopGreenBottomRed", 40, 40, &solid, true);
  SDL_QueryTexture(box, nullptr, nullptr, &w, &h);
  EXPECT_EQ(h, 40);
  EXPECT_EQ(solid.textureTop, 0);
}

// Drawn by bands on a renderer SDL draws itself (as the window's): the clear rows leave the
// background, the see-through ones blend, the solid ones cover it, and a faded layer blends all.
TEST_F(RowBandsTest, BandedLayerLooksAsTheWholePictureWould) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  camera->orthographicSize = 2.0f;  // 100 px per metre on 400 px
  GameObject* o = GameObject::Create("Layer");
  auto* sprite = o->AddComponent<SpriteRenderer>();
  sprite->sprite = "Sprites/Layer/Hills";
  sprite->drawSize = {3.0f, 3.0f};  // 300 x 300 px, rows of 3 px, centred
  auto rowColor = [&](int pictureRow) {
    const int y = 50 + pictureRow * 3 + 1;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    Uint8 r, g, b;
    SDL_GetRGB(row[200], surface->format, &r, &g, &b);
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  };
  struct Case {
    float alpha;
    Color clear, seeThrough, solid;
  };
  const Case cases[] = {
      {1.0f, GREEN, {0.5f, 0.5f, 0}, BLUE},
      {0.5f, GREEN, {0.25f, 0.75f, 0}, {0, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    sprite->color = {1, 1, 1, c.alpha};
    RenderSystem::DrawFrame(renderer, 400, 400);
    SDL_RenderFlush(renderer);
    EXPECT_TRUE(ColorNear(rowColor(10), c.clear, 0.05f));
    EXPECT_TRUE(ColorNear(rowColor(30), c.seeThrough, 0.05f));
    EXPECT_TRUE(ColorNear(rowColor(41), c.solid, 0.05f));
    EXPECT_TRUE(ColorNear(rowColor(65), c.solid, 0.05f));
    EXPECT_TRUE(ColorNear(rowColor(88), c.solid, 0.05f));
    EXPECT_TRUE(ColorNear(rowColor(95), c.clear, 0.05f));
  }
  RenderPass::ReleaseRenderer(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace render_test
