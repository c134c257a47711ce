#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "platform/Resources.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SoftwareBlit.h"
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

// A ground piece on the 400 px test target, 100 px per metre, camera at the origin.
class GroundCoverTest : public RowBandsTest {
 protected:
  static RenderContext Context() {
    RenderContext ctx;
    ctx.widthPx = 400;
    ctx.heightPx = 400;
    ctx.pixelsPerMetre = 100.0f;
    return ctx;
  }
  ShapeRenderer* Ground(const std::vector<Vector2>& outline, Color color = BLUE) {
    GameObject* o = GameObject::Create("Ground");
    auto* shape = o->AddComponent<ShapeRenderer>();
    shape->fill = ShapeFill::SOLID;
    shape->color = color;
    shape->SetPoints(outline);
    return shape;
  }
};

TEST_F(GroundCoverTest, OnlyAnOpaqueGroundReachingBelowTheTargetCovers) {
  struct Case {
    const char* what;
    std::vector<Vector2> outline;
    Color color;
    bool covers;
    float x0, x1, row;
  };
  // Screen x = 200 + 100 x, screen y = 200 - 100 y; the target's bottom is y = -2.
  const Case cases[] = {
      {"a sloped ground, deep", {{-3, 0}, {0, -0.5f}, {3, 0.2f}, {3, -5}, {-3, -5}}, BLUE, true, 0, 400, 250},
      {"its lowest top between two of its points", {{-3, 0}, {-1, -1}, {3, 0}, {3, -5}, {-3, -5}}, BLUE, true, 0, 400, 300},
      {"a slanted side leaves its columns out", {{-1, 0}, {1, 0}, {0.5f, -5}, {-0.5f, -5}}, BLUE, true, 150, 250, 200},
      {"its bottom shows", {{-3, 0}, {3, 0}, {3, -1}, {-3, -1}}, BLUE, false, 0, 0, 0},
      {"see-through", {{-3, 0}, {3, 0}, {3, -5}, {-3, -5}}, {0, 0, 1, 0.5f}, false, 0, 0, 0},
      {"an overhang", {{-3, 0}, {1, 0}, {0, 0.5f}, {3, 0.5f}, {3, -5}, {-3, -5}}, BLUE, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeRenderer* ground = Ground(c.outline, c.color);
    Renderer::Cover cover;
    ASSERT_EQ(ground->CoverBelow(Context(), cover), c.covers);
    if (c.covers) {
      EXPECT_NEAR(cover.x0Px, c.x0, 0.5f);
      EXPECT_NEAR(cover.x1Px, c.x1, 0.5f);
      EXPECT_NEAR(cover.fromRowPx, c.row, 0.5f);
    }
    GameObject::DestroyImmediate(ground->gameObject());
  }
  // Turned, the top side is no longer on top.
  ShapeRenderer* turned = Ground({{-3, 0}, {3, 0}, {3, -5}, {-3, -5}});
  turned->transform()->SetRotation(10.0f);
  Renderer::Cover cover;
  EXPECT_FALSE(turned->CoverBelow(Context(), cover));
}

// What a layer leaves out under the ground is painted over by it: the picture is the same as
// with every row drawn. A layer's rows are left out only when the ground spans the whole width.
TEST_F(GroundCoverTest, LayerRowsUnderTheGroundAreLeftOutWithoutChangingThePicture) {
  struct Probe : Renderer {
    float seen = 0;
    void Draw(const RenderContext& ctx) override { seen = ctx.hiddenFromRowPx; }
  };
  struct Uncovering : ShapeRenderer {
    bool CoverBelow(const RenderContext&, Cover&) override { return false; }
  };
  camera->orthographicSize = 2.0f;
  GameObject* layer = GameObject::Create("Layer");
  auto* sprite = layer->AddComponent<SpriteRenderer>();
  sprite->sprite = "Sprites/Layer/Hills";
  sprite->sortingLayer = Renderer::LAYER_BACKGROUND;
  sprite->drawSize = {3.0f, 3.0f};
  auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
  probe->sortingLayer = Renderer::LAYER_BACKGROUND;

  auto draw = [&](bool covering, float gap) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<GameObject*> pieces;
    for (float side : {-1.0f, 1.0f}) {
      GameObject* o = GameObject::Create("Ground");
      ShapeRenderer* shape = covering ? o->AddComponent<ShapeRenderer>() : o->AddComponent<Uncovering>();
      shape->fill = ShapeFill::SOLID;
      shape->color = RED;
      const float inner = side * gap * 0.5f, outer = side * 3.0f;
      shape->SetPoints({{std::min(inner, outer), -0.4f}, {std::max(inner, outer), -0.6f},
                        {std::max(inner, outer), -5.0f}, {std::min(inner, outer), -5.0f}});
      pieces.push_back(o);
    }
    RenderSystem::DrawFrame(renderer, 400, 400);
    SDL_RenderFlush(renderer);
    std::vector<Uint8> pixels(static_cast<const Uint8*>(surface->pixels),
                              static_cast<const Uint8*>(surface->pixels) + surface->pitch * surface->h);
    for (GameObject* o : pieces) GameObject::DestroyImmediate(o);
    RenderPass::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
  };
  const std::vector<Uint8> everyRow = draw(false, 0.0f);
  EXPECT_GT(probe->seen, 400.0f);
  EXPECT_EQ(draw(true, 0.0f), everyRow);
  // Each piece's lowest top is at y = -0.6 m: row 260.
  EXPECT_NEAR(probe->seen, 260.0f, 0.5f);
  // A gap between the pieces lets the layer show through it: nothing is left out.
  draw(true, 0.5f);
  EXPECT_GT(probe->seen, 400.0f);
}

// The software target cuts the layer's rows itself, on each of its ways of drawing a picture:
// the stretched zoom step (first frame), the exact copy at 1:1 (from the second) and sampling (turned).
TEST_F(GroundCoverTest, SoftwareTargetLeavesOutTheRowsUnderTheGroundWithoutChangingThePicture) {
  struct Uncovering : ShapeRenderer {
    bool CoverBelow(const RenderContext&, Cover&) override { return false; }
  };
  // Reports its cover but paints nothing, so what the layer still draws under it shows.
  struct Hollow : ShapeRenderer {
    void Draw(const RenderContext&) override {}
  };
  enum class Ground { UNCOVERING, COVERING, HOLLOW };
  struct Case {
    const char* name;
    float rotation;
    int frames;
  };
  const Case cases[] = {{"zoom step", 0.0f, 1}, {"exact copy", 0.0f, 2}, {"sampled", 4.0f, 1}};
  camera->orthographicSize = 2.0f;
  GameObject* layer = GameObject::Create("Layer");
  auto* sprite = layer->AddComponent<SpriteRenderer>();
  sprite->sprite = "Sprites/Layer/Hills";
  sprite->sortingLayer = Renderer::LAYER_BACKGROUND;
  sprite->drawSize = {3.0f, 3.0f};

  auto draw = [&](Ground kind, int frames) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SoftwareBlit::Attach(renderer, surface);
    std::vector<GameObject*> pieces;
    for (float side : {-1.0f, 1.0f}) {
      GameObject* o = GameObject::Create("Ground");
      ShapeRenderer* shape = kind == Ground::UNCOVERING ? o->AddComponent<Uncovering>()
                             : kind == Ground::HOLLOW   ? o->AddComponent<Hollow>()
                                                        : o->AddComponent<ShapeRenderer>();
      shape->fill = ShapeFill::SOLID;
      shape->color = RED;
      const float outer = side * 3.0f;
      shape->SetPoints({{std::min(0.0f, outer), -0.4f}, {std::max(0.0f, outer), -0.6f},
                        {std::max(0.0f, outer), -5.0f}, {std::min(0.0f, outer), -5.0f}});
      pieces.push_back(o);
    }
    for (int f = 0; f < frames; ++f) {
      SoftwareBlit::NextFrame(renderer);
      RenderSystem::DrawFrame(renderer, 400, 400);
      SDL_RenderFlush(renderer);
    }
    std::vector<Uint32> pixels(400 * 400);
    for (int y = 0; y < 400; ++y)
      std::memcpy(&pixels[static_cast<size_t>(y) * 400], static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                  400 * 4);
    for (GameObject* o : pieces) GameObject::DestroyImmediate(o);
    RenderPass::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer->transform().SetRotation(c.rotation);
    const std::vector<Uint32> everyRow = draw(Ground::UNCOVERING, c.frames);
    EXPECT_EQ(draw(Ground::COVERING, c.frames), everyRow);
    // The pieces' lowest top is row 260, just left of the middle: from there down the layer is not
    // drawn, and in the row above it still shows there.
    const std::vector<Uint32> hollow = draw(Ground::HOLLOW, c.frames);
    const Uint32 backdrop = hollow[399 * 400];
    auto at = [&](int x, int y) { return hollow[static_cast<size_t>(y) * 400 + static_cast<size_t>(x)]; };
    int layerLeftBelow = 0;
    for (int y = 260; y < 400; ++y)
      for (int x = 0; x < 400; ++x) layerLeftBelow += at(x, y) != backdrop;
    EXPECT_EQ(layerLeftBelow, 0);
    EXPECT_NE(at(199, 259), backdrop);
    EXPECT_EQ(at(199, 259), everyRow[259 * 400 + 199]);
  }
}

}  // namespace
}  // namespace render_test
