/*
 * Renders small scenes into an offscreen target and reads single pixels back to see which
 * renderer, colour or pass ended up there. A test builds its objects, calls DrawFrame and only
 * then samples, because the pixels show the last frame drawn. Expected colours are compared with a
 * tolerance, since blending and gradients round. The screenshot tests at the end go through engine
 * frames instead and check when a requested picture is written.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Behaviour.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "RenderTestSupport.h"

namespace render_test {
namespace {

class RenderSceneTest : public RenderFixture {
 protected:
  // The white default leaves the picture's own colours unchanged. A size of {0, 0} asks for the
  // automatic size taken from the picture.
  SpriteRenderer* Sprite(const std::string& path, Vector2 at, Vector2 size, Color tint = Color::White()) {
    GameObject* o = GameObject::Create("Sprite");
    o->transform().localPosition = {at.x, at.y, 0};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = path;
    s->drawSize = size;
    s->color = tint;
    return s;
  }
  // The square is centred on the object and its side is twice half, so a half of 1 covers 2 x 2 m.
  ShapeRenderer* Box(Vector2 at, float half, Color color) {
    GameObject* o = GameObject::Create("Shape");
    o->transform().localPosition = {at.x, at.y, 0};
    auto* s = o->AddComponent<ShapeRenderer>();
    s->SetPoints({{-half, -half}, {half, -half}, {half, half}, {-half, half}});
    s->color = color;
    return s;
  }
};

// The known scene: a red sprite on the left, a blue shape on the right, green behind.
TEST_F(RenderSceneTest, KnownSceneHasItsColoursWhereExpected) {
  Sprite("Sprites/Test/Box", {-4, 0}, {2, 2}, RED);
  Box({4, 0}, 1.0f, BLUE);
  target.DrawFrame();
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(-4), Py(0)), RED));
  // The sprite covers x from -5 to -3 and y from -1 to 1. A sample near its corner checks the size
  // as well as the place.
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(-4.8f), Py(0.8f)), RED));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(4), Py(0)), BLUE));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(4.8f), Py(-0.8f)), BLUE));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(0)), GREEN));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(-4), Py(1.5f)), GREEN));  // just above the sprite
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(4), Py(-1.5f)), GREEN));  // just below the shape
}

TEST_F(RenderSceneTest, CameraPositionAndSizeMoveTheView) {
  Box({0, 0}, 1.0f, BLUE);
  cameraObject->transform().localPosition = {4, 0, 0};  // the box now sits 4 m left of centre
  camera->orthographicSize = 10.0f;                     // 4.5 px per metre
  target.DrawFrame();
  // 4 m at 4.5 px per metre is 18 px, so the box is centred at x = 62 and reaches 4.5 px to each
  // side. The sample at x = 68 below is just past its edge.
  EXPECT_TRUE(ColorNear(target.PixelAt(80 - 18, 45), BLUE));
  EXPECT_TRUE(ColorNear(target.PixelAt(80, 45), GREEN));
  EXPECT_TRUE(ColorNear(target.PixelAt(80 - 18 + 6, 45), GREEN));  // 1.33 m right of the box centre
}

// Which of two overlapping renderers ends on top at their shared pixel.
TEST_F(RenderSceneTest, SortingLayerThenOrderThenCreationDecideWhatIsOnTop) {
  struct Case {
    const char* name;
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    bool firstOnTop;
  };
  const Case cases[] = {
      {"same layer and order: the later one", "Default", 0, "Default", 0, false},
      {"higher order wins", "Default", 5, "Default", 1, true},
      {"negative order is below", "Default", -1, "Default", 0, false},
      {"ForeGround over Default whatever the order", "ForeGround", -100, "Default", 100, true},
      {"Background under Default", "Background", 100, "Default", -100, false},
      {"UI over ForeGround", "UI", 0, "ForeGround", 1000, true},
      {"an unknown layer counts as Default", "Nonsense", 2, "Default", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* first = Sprite("Sprites/Test/Box", {0, 0}, {2, 2}, RED);
    // Red covers x from -1 to 1 and blue from -0.5 to 1.5, so the sample at 0.5 lies inside both
    // and shows whichever was drawn last.
    ShapeRenderer* second = Box({0.5f, 0}, 1.0f, BLUE);
    first->sortingLayer = c.firstLayer;
    first->sortingOrder = c.firstOrder;
    second->sortingLayer = c.secondLayer;
    second->sortingOrder = c.secondOrder;
    EXPECT_TRUE(ColorNear(DrawAndRead(0.5f, 0), c.firstOnTop ? RED : BLUE));
    // Both go before the next case, or they would still be drawn and could cover its pair.
    GameObject::DestroyImmediate(first->gameObject());
    GameObject::DestroyImmediate(second->gameObject());
  }
}

TEST_F(RenderSceneTest, DisabledInactiveAndTransparentRenderersAreNotDrawn) {
  SpriteRenderer* disabled = Sprite("Sprites/Test/Box", {-4, 0}, {2, 2}, RED);
  disabled->SetEnabled(false);
  ShapeRenderer* inactive = Box({0, 0}, 1.0f, BLUE);
  inactive->gameObject()->SetActive(false);
  // This renderer is enabled and active, so only the zero alpha of its tint keeps it from showing.
  Sprite("Sprites/Test/Box", {4, 0}, {2, 2}, RED.WithAlpha(0.0f));
  target.DrawFrame();
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(-4), Py(0)), GREEN));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(0)), GREEN));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(4), Py(0)), GREEN));
}

TEST_F(RenderSceneTest, TintAlphaBlendsOverWhatIsBehind) {
  Sprite("Sprites/Test/Box", {0, 0}, {2, 2}, RED.WithAlpha(0.5f));
  // Half of the red tint over the green background gives 0.5 * 1 red and 0.5 * 1 green.
  EXPECT_TRUE(ColorNear(DrawAndRead(0, 0), {0.5f, 0.5f, 0.0f, 1}, 0.05f));
}

TEST_F(RenderSceneTest, MissingSpriteDrawsThePlaceholderAndLogsOnce) {
  // The capture has to exist before the first draw. Two sprites over two frames ask for the
  // missing picture four times, yet one error is expected, so the report is made once per path and
  // not per renderer or frame.
  LogCapture log;
  Sprite("Sprites/Test/NoSuchPicture", {-4, 0}, {2, 2}, BLUE);  // the tint must not hide it
  Sprite("Sprites/Test/NoSuchPicture", {4, 0}, {2, 2});
  target.DrawFrame();
  target.DrawFrame();
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(-4), Py(0)), MAGENTA));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(4), Py(0)), MAGENTA));
  EXPECT_EQ(log.ErrorsContaining("NoSuchPicture"), 1);
}

// HalfRedHalfBlue is red on its left half, blue on its right: mirroring and turning must move
// the halves the way the world sees them (y up, counter-clockwise angles).
TEST_F(RenderSceneTest, FlipsRotationAndNegativeScaleOrientThePicture) {
  struct Case {
    const char* name;
    bool flipX;
    float rotation;
    Vector2 scale;
    Vector2 redAt;  // world point expected red; the mirror point through the origin is blue
  };
  const Case cases[] = {
      {"as drawn", false, 0, {1, 1}, {-1, 0}},
      {"flipX", true, 0, {1, 1}, {1, 0}},
      {"negative x scale", false, 0, {-1, 1}, {1, 0}},
      {"turned 90 degrees counter-clockwise: left goes down", false, 90, {1, 1}, {0, -1}},
      {"turned -90 degrees: left goes up", false, -90, {1, 1}, {0, 1}},
      {"flipX and turned 90 degrees", true, 90, {1, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The picture is 4 m wide and 2 m high, so each colour fills 2 m along its long side.
    SpriteRenderer* s = Sprite("Sprites/Test/HalfRedHalfBlue", {0, 0}, {4, 2});
    s->flipX = c.flipX;
    s->transform()->localRotation = c.rotation;
    s->transform()->localScale = {c.scale.x, c.scale.y, 1};
    target.DrawFrame();
    // Samples lie 1.2 m from the origin. Along the long side that is inside the 2 m half width,
    // but across it the half height is only 1 m, so a turned case hits the picture only if the
    // rotation was applied. For flipX with 90 degrees, the flip first moves red to the right and
    // the turn then carries it up. In the opposite order red would end at the bottom.
    EXPECT_TRUE(ColorNear(target.PixelAt(Px(c.redAt.x * 1.2f), Py(c.redAt.y * 1.2f)), RED));
    EXPECT_TRUE(ColorNear(target.PixelAt(Px(-c.redAt.x * 1.2f), Py(-c.redAt.y * 1.2f)), BLUE));
    GameObject::DestroyImmediate(s->gameObject());
  }
}

TEST_F(RenderSceneTest, PivotAndParentTransformPlaceTheSprite) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().localPosition = {-3, 0, 0};
  parent->transform().localScale = {2, 2, 1};
  GameObject* child = GameObject::Create("Child", parent);
  // The parent's scale also stretches the offset: -3 + 2 * 1 = -1. Without it the child would sit
  // at -2.
  child->transform().localPosition = {1, 0, 0};  // world x = -1
  auto* s = child->AddComponent<SpriteRenderer>();
  s->sprite = "Sprites/Test/Box";
  s->drawSize = {1, 1};        // 2 x 2 m after the parent's scale
  s->pivot = {0.0f, 0.0f};     // bottom-left corner at the object
  s->color = RED;
  target.DrawFrame();
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0.0f), Py(1.0f)), RED));    // inside (-1..1, 0..2)
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(-1.5f), Py(1.0f)), GREEN));  // left of it
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0.0f), Py(-0.5f)), GREEN));  // below it
}

TEST_F(RenderSceneTest, AutomaticDrawSizeFollowsThePicture) {
  SpriteRenderer* s = Sprite("Sprites/Test/HalfRedHalfBlue", {0, 0}, {0, 0});
  EXPECT_FLOAT_EQ(s->DrawSizeMetres().x, 2.0f);  // 100 x 50 document, 1 m high
  EXPECT_FLOAT_EQ(s->DrawSizeMetres().y, 1.0f);
  // With 25 pixels per metre the 100 x 50 picture measures 100 / 25 = 4 by 50 / 25 = 2 m.
  s->pixelsPerUnit = 25.0f;
  EXPECT_FLOAT_EQ(s->DrawSizeMetres().x, 4.0f);
  EXPECT_FLOAT_EQ(s->DrawSizeMetres().y, 2.0f);
  s->sprite = "Sprites/Test/NoSuchPicture";
  LogCapture quiet;
  // With no picture to measure, the automatic size falls back to 1 x 1 m. The capture above takes
  // in the error that the missing file may log.
  EXPECT_EQ(s->DrawSizeMetres(), Vector2(1.0f, 1.0f));
}

TEST_F(RenderSceneTest, ShapeFillsGradientAndStroke) {
  GameObject* o = GameObject::Create("Ground");
  auto* shape = o->AddComponent<ShapeRenderer>();
  // A ground piece: the top line from (-6, 0) to (6, 0), down to y = -4.
  shape->SetPoints({{-6, -4}, {6, -4}, {6, 0}, {-6, 0}});
  shape->fill = ShapeFill::GRADIENT;
  shape->topColor = RED;
  shape->bottomColor = BLUE;
  target.DrawFrame();
  // The gradient runs over the shape's own height, from y = 0 to -4. At -0.2 it is 5 % of the way
  // to blue, which the tolerance of 0.1 covers, and at -2 it is an even mix.
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(-0.2f)), RED, 0.1f));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(-3.8f)), BLUE, 0.1f));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(-2.0f)), {0.5f, 0, 0.5f, 1}, 0.08f));

  shape->stroke = true;
  shape->strokeEdge = StrokeEdge::TOP;
  // The stroke is centred on the edge, so 1 m of thickness covers y from -0.5 to 0.5. The sample
  // at 0.3 is therefore white and the one at 0.8 is background.
  shape->strokeThickness = 1.0f;
  shape->strokeColor = Color::White();
  target.DrawFrame();
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(0.3f)), Color::White()));  // over the top line
  // A stroke on the bottom edge would cover y from -4.5 to -3.5 and hide this point.
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(-3.7f)), BLUE, 0.1f));     // the bottom has none
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(0.8f)), GREEN));           // past the half width

  shape->strokeEdge = StrokeEdge::OUTLINE;
  target.DrawFrame();
  // This point lies below the fill, so only a stroke along the bottom edge can colour it.
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(-4.2f)), Color::White()));
}

TEST_F(RenderSceneTest, TiledTextureKeepsItsTopUpAndScrollsWithTheOffset) {
  GameObject* o = GameObject::Create("Tiled");
  auto* shape = o->AddComponent<ShapeRenderer>();
  shape->SetPoints({{-8, -4}, {8, -4}, {8, 4}, {-8, 4}});
  shape->fill = ShapeFill::TEXTURE;
  shape->texture = "Sprites/Test/TopGreenBottomRed";  // green top half, red bottom half
  shape->textureScale = {0.25f, 0.25f};              // one tile per 4 m: rows 0..4 m and -4..0 m
  camera->backgroundColor = Color::Black();
  target.DrawFrame();
  // In the tile from 0 to 4 m the green half covers 2 to 4 and the red half 0 to 2. Each sample
  // sits in the middle of a half, 1 m from the nearest colour change, so filtering at the borders
  // doesn't reach it.
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(1), Py(3)), GREEN, 0.1f));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(1), Py(1)), RED, 0.1f));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(1), Py(-1)), GREEN, 0.1f));  // the next tile down
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(1), Py(-3)), RED, 0.1f));

  // The offset counts in tiles, not metres: half of a 4 m tile moves the picture by 2 m.
  shape->textureOffset = {0.0f, 0.5f};  // half a tile: the halves swap
  target.DrawFrame();
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(1), Py(3)), RED, 0.1f));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(1), Py(1)), GREEN, 0.1f));
  // Two frames were drawn and the texture offset changed between them, but the triangles are kept
  // as long as the points stay the same.
  EXPECT_EQ(shape->TriangulationCount(), 1);  // the outline did not change
}

TEST_F(RenderSceneTest, HugeAndFarAwayGeometryIsClippedNotBroken) {
  // A shape tens of thousands of pixels wide crossing the view: the software rasteriser gets
  // only the visible part.
  GameObject* o = GameObject::Create("Long");
  auto* shape = o->AddComponent<ShapeRenderer>();
  shape->SetPoints({{-5000, -1}, {5000, -1}, {5000, 1}, {-5000, 1}});
  shape->color = BLUE;
  Sprite("Sprites/Test/Box", {0, 3.5f}, {4000, 1}, RED);
  target.DrawFrame();
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(0)), BLUE));
  // A second sample far from the centre shows that clipping kept the whole visible width and not
  // just the middle.
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(-7), Py(0)), BLUE));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(3.5f)), RED));
  // The shape ends at y = 1 and the sprite begins at 3, so the gap must still show the background.
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(2.0f)), GREEN));
}

TEST_F(RenderSceneTest, NoCameraDrawsNoWorldOnBlack) {
  Box({0, 0}, 3.0f, BLUE);
  // The box would cover the sampled centre if the world were drawn. Black rather than green also
  // shows that the disabled camera's background colour isn't used.
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  target.DrawFrame();
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(0)), Color::Black()));
}

TEST_F(RenderSceneTest, PassesDrawInOrderAfterTheWorld) {
  Box({0, 0}, 3.0f, BLUE);
  std::vector<std::string> calls;
  // The passes are added in a different order from the one they run in: the UI passes come before
  // the overlays, and passes with equal order keep the order of their Add calls.
  int overlay = RenderPass::Add({"Overlay", RenderPass::OVERLAY_ORDER, [&](SDL_Renderer*, int, int) { calls.push_back("overlay"); }});
  int ui = RenderPass::Add({"UI", RenderPass::UI_ORDER, [&](SDL_Renderer* r, int w, int h) {
                              calls.push_back("ui");
                              EXPECT_EQ(w, W);
                              EXPECT_EQ(h, H);
                              EXPECT_EQ(RenderPass::TargetWidth(), W);
                              SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
                              SDL_Rect rect{0, 0, 10, 10};
                              SDL_RenderSetClipRect(r, &rect);  // must not leak into the next pass
                              // A null rect fills the whole target, so the clip set above is what
                              // limits the red to the 10 x 10 corner.
                              SDL_RenderFillRect(r, nullptr);
                            }});
  int broken = RenderPass::Add({"Broken", RenderPass::UI_ORDER, [&](SDL_Renderer*, int, int) {
                                  calls.push_back("broken");
                                  // The exception must not end the frame or drop the pass: the
                                  // overlays still run after it, and the pass is called again in
                                  // the second frame. Its error is expected only once.
                                  throw std::runtime_error("boom");
                                }});
  int late = RenderPass::Add({"Late overlay", RenderPass::OVERLAY_ORDER, [&](SDL_Renderer* r, int, int) {
                                calls.push_back("late");
                                SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
                                // This rect lies outside the UI pass's clip, so it turns white
                                // only if the clip was reset between passes.
                                SDL_Rect bottomRight{150, 80, 10, 10};
                                SDL_RenderFillRect(r, &bottomRight);
                              }});
  LogCapture log;
  target.DrawFrame();
  target.DrawFrame();
  // The callbacks hold references to locals of this test and passes are registered globally, so
  // they are removed before those locals are gone.
  RenderPass::Remove(overlay);
  RenderPass::Remove(ui);
  RenderPass::Remove(broken);
  RenderPass::Remove(late);
  EXPECT_EQ(calls, (std::vector<std::string>{"ui", "broken", "overlay", "late", "ui", "broken", "overlay", "late"}));
  EXPECT_EQ(log.ErrorsContaining("Broken"), 1);
  EXPECT_TRUE(ColorNear(target.PixelAt(5, 5), RED));
  EXPECT_TRUE(ColorNear(target.PixelAt(Px(0), Py(0)), BLUE));
  EXPECT_TRUE(ColorNear(target.PixelAt(155, 85), Color::White()));
}

TEST_F(RenderSceneTest, FadeTweenTargetIsTheTintAlpha) {
  SpriteRenderer* s = Sprite("Sprites/Test/Box", {0, 0}, {2, 2}, RED);
  // The alpha is set through the base interface, the way a fade that knows nothing of sprites
  // would do it, and must arrive in the sprite's own tint.
  Fadeable* f = s;
  f->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(s->color.a, 0.25f);
  EXPECT_FLOAT_EQ(f->GetAlpha(), 0.25f);
}

// Reuses the scene helpers under a separate suite name.
class ScreenshotTest : public RenderSceneTest {};

TEST_F(ScreenshotTest, HeadlessScreenshotIsSavedAtTheEngineSizeOnlyWhenAsked) {
  TempDir dir;
  Box({0, 0}, 1.0f, BLUE);
  auto* system = engine.GetSystem<RenderSystem>();
  ASSERT_NE(system, nullptr);
  // Without a request a headless frame runs but draws nothing, so the counter stays at 0.
  engine.Frame();
  EXPECT_EQ(system->FramesDrawn(), 0);  // headless frames cost nothing

  RenderSystem::RequestScreenshot(dir.File("shot.png"));
  // The request only stores the wish, and the picture is drawn and written by the next frame.
  engine.Frame();
  EXPECT_EQ(system->FramesDrawn(), 1);
  SDL_Surface* shot = IMG_Load(dir.File("shot.png").c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, engine.Options().width);
  EXPECT_EQ(shot->h, engine.Options().height);
  // A loaded PNG can have various pixel layouts. Converting to 32 bits per pixel lets the lambda
  // below read each pixel as one Uint32.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  auto pixel = [&](int x, int y) {
    Uint8 r, g, b, a;
    // The pitch is the row length in bytes and may include padding, so the row step in pixels is
    // pitch / 4 and not the width.
    SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x], rgba->format, &r, &g, &b, &a);
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  };
  EXPECT_TRUE(ColorNear(pixel(shot->w / 2, shot->h / 2), BLUE));
  EXPECT_TRUE(ColorNear(pixel(5, 5), GREEN));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);

  engine.Frame();
  EXPECT_EQ(system->FramesDrawn(), 1);  // one request, one picture
}

TEST_F(ScreenshotTest, RenderToPngWritesAPictureOrFailsSoftly) {
  TempDir dir;
  EXPECT_TRUE(RenderSystem::RenderToPng(dir.File("a.png"), 32, 16));
  SDL_Surface* s = IMG_Load(dir.File("a.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 32);
  EXPECT_EQ(s->h, 16);
  SDL_FreeSurface(s);
  // The capture starts after the successful call, so the one error counted belongs to the failed
  // write.
  LogCapture log;
  EXPECT_FALSE(RenderSystem::RenderToPng(dir.File("no/such/folder/a.png"), 32, 16));
  EXPECT_EQ(log.errors.size(), 1u);
}

// With its own engine: the frame after which the run stops is the one saved.
TEST(LastFrameScreenshotTest, WaitsForTheLastFrame) {
  TempDir dir;
  EngineOptions options;
  options.maxFrames = 3;
  options.width = 64;
  options.height = 32;
  Engine engine(options);
  GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = RED;
  RenderSystem::RequestScreenshotOnLastFrame(dir.File("last.png"));
  ASSERT_TRUE(engine.Frame());
  ASSERT_TRUE(engine.Frame());
  EXPECT_FALSE(std::filesystem::exists(dir.File("last.png")));
  // The third frame reaches maxFrames, so it returns false, but the picture is written before it
  // returns. The two earlier frames must leave no file behind.
  EXPECT_FALSE(engine.Frame());
  SDL_Surface* s = IMG_Load(dir.File("last.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 64);
  EXPECT_EQ(s->h, 32);
  SDL_FreeSurface(s);
}

// Asks the engine to quit from inside its second Update, in the middle of a frame. The equality
// test makes it ask once, even if more updates follow.
class QuitOnSecondUpdate : public Behaviour {
 public:
  void Update() override {
    if (++updates == 2) Engine::Instance()->Quit();
  }
  int updates = 0;
};

TEST(LastFrameScreenshotTest, QuitDuringAFrameSavesThatFrame) {
  TempDir dir;
  Engine engine(EngineOptions{});
  GameObject::Create("Quitter")->AddComponent<QuitOnSecondUpdate>();
  RenderSystem::RequestScreenshotOnLastFrame(dir.File("quit.png"));
  ASSERT_TRUE(engine.Frame());  // Start runs here, the first Update too
  EXPECT_FALSE(std::filesystem::exists(dir.File("quit.png")));
  // Quit was called during this frame, which still runs to its end and saves the picture before it
  // reports that the run is over.
  EXPECT_FALSE(engine.Frame());
  EXPECT_TRUE(std::filesystem::exists(dir.File("quit.png")));
}

TEST(ScreenshotWithoutEngineTest, LogsAndSavesNothing) {
  LogCapture log;
  // With no engine there is no later frame that could report the problem, so the error must be
  // logged by this call itself.
  RenderSystem::RequestScreenshot("/tmp/never.png");
  EXPECT_EQ(log.ErrorsContaining("running engine"), 1);
}

}  // namespace
}  // namespace render_test
