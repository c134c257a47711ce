#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SoftwareBlit.h"

namespace render_test {
namespace {

// On a software target shapes are filled row by row instead of through SDL's triangles. The two
// must show the same picture: same colours, same tile phase, same place; pixels on the outline
// may fall the other way.
class ShapeRowFillTest : public ::testing::Test {
 protected:
  static constexpr int W = 320, H = 180;
  static constexpr float PPM = 18.0f;  // orthographic size 5 on 180 rows
  static constexpr Color BACKDROP{0.5f, 0.5f, 0.5f, 1.0f};  // in none of the fills

  void SetUp() override {
    SpriteCache::Clear();
    GameObject* cam = GameObject::Create("Camera");
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = BACKDROP;
    cam->transform().localPosition = {0.37f, -0.21f, 0};
  }
  void TearDown() override { SpriteCache::Clear(); }

  // A hilly concave outline closed far below, like a terrain piece.
  static std::vector<Vector2> Outline() {
    std::vector<Vector2> p;
    for (int i = 0; i <= 60; ++i) {
      const float x = -11.0f + static_cast<float>(i) * 0.37f;
      p.push_back({x, 1.2f * std::sin(x * 0.9f) + 0.5f * std::sin(x * 3.1f) - 0.5f});
    }
    p.push_back({p.back().x, -9.0f});
    p.push_back({-3.0f, -2.0f});  // a notch up from the bottom
    p.push_back({p.front().x, -9.0f});
    return p;
  }

  // Distance in pixels from a pixel centre to the outline on screen.
  float ToOutline(const std::vector<Vector2>& world, int px, int py) const {
    const Vector2 c{static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f};
    const Vector3 cam = camera->transform()->GetPosition();
    auto screen = [&](Vector2 w) { return Vector2{(w.x - cam.x) * PPM + W * 0.5f, H * 0.5f - (w.y - cam.y) * PPM}; };
    float best = 1e9f;
    for (size_t i = 0; i < world.size(); ++i) {
      const Vector2 a = screen(world[i]), b = screen(world[(i + 1) % world.size()]);
      const Vector2 ab = b - a;
      const float t = std::clamp(Vector2::Dot(c - a, ab) / std::max(ab.SqrMagnitude(), 1e-9f), 0.0f, 1.0f);
      best = std::min(best, (a + ab * t - c).Magnitude());
    }
    return best;
  }

  Engine engine{EngineOptions{}};
  Camera* camera = nullptr;
};

TEST_F(ShapeRowFillTest, RowFillShowsWhatTheTrianglesShow) {
  struct Case {
    const char* name;
    ShapeFill fill;
    Color color;
    Vector2 offset;
    Vector2 position;
    const char* texture;
  };
  const Case cases[] = {
      {"solid", ShapeFill::SOLID, Color(0.8f, 0.3f, 0.1f, 1.0f), {0, 0}, {0, 0}, ""},
      {"see-through", ShapeFill::SOLID, Color(0.2f, 0.3f, 0.9f, 0.5f), {0, 0}, {0.3f, 0.1f}, ""},
      {"gradient", ShapeFill::GRADIENT, Color::White(), {0, 0}, {0, 0.4f}, ""},
      {"texture", ShapeFill::TEXTURE, Color::White(), {0, 0}, {0, 0}, "Sprites/Test/HalfRedHalfBlue"},
      {"texture scrolled and tinted", ShapeFill::TEXTURE, Color(1.0f, 0.5f, 0.5f, 1.0f), {0.31f, 0.62f}, {1.7f, 0.2f},
       "Sprites/Test/TopGreenBottomRed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = GameObject::Create("Shape");
    o->transform().localPosition = {c.position.x, c.position.y, 0};
    auto* shape = o->AddComponent<ShapeRenderer>();
    shape->SetPoints(Outline());
    shape->fill = c.fill;
    shape->color = c.color;
    shape->topColor = Color(1.0f, 0.9f, 0.2f, 1.0f);
    shape->bottomColor = Color(0.1f, 0.1f, 0.4f, 1.0f);
    shape->texture = c.texture;
    shape->textureScale = {0.4f, 0.3f};
    shape->textureOffset = c.offset;

    OffscreenTarget rows(W, H), triangles(W, H);
    ASSERT_TRUE(rows.Ok() && triangles.Ok());
    SoftwareBlit::Detach(triangles.GetRenderer());  // SDL's own drawing
    rows.DrawFrame();
    triangles.DrawFrame();
    std::vector<Vector2> world = Outline();
    for (Vector2& p : world) p = p + c.position;
    int inside = 0, offOutline = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const Color a = rows.PixelAt(x, y), b = triangles.PixelAt(x, y);
        if (!ColorNear(b, BACKDROP, 0.02f)) ++inside;
        // The tile's own borders between its halves may fall a pixel the other way too.
        if (!ColorNear(a, b, 0.03f) && ToOutline(world, x, y) > 1.5f) {
          bool neighbour = false;
          for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            neighbour = neighbour || ColorNear(rows.PixelAt(std::clamp(x + dx, 0, W - 1), std::clamp(y + dy, 0, H - 1)), b, 0.03f);
          if (c.fill == ShapeFill::TEXTURE && neighbour) continue;
          ++offOutline;
        }
      }
    EXPECT_GT(inside, W * H / 4);  // the shape is there at all
    // SDL's triangles leave hairline cracks of their own and overshoot sharp peaks by their
    // mitred overlap; a wrong tile phase, gradient or place differs in thousands of pixels.
    EXPECT_LT(offOutline, inside / 100);
    GameObject::DestroyImmediate(o);
  }
}

// A turned shape keeps the triangles: a row no longer lies at one local height.
TEST_F(ShapeRowFillTest, TurnedShapeIsStillDrawn) {
  GameObject* o = GameObject::Create("Shape");
  o->transform().localRotation = 30.0f;
  auto* shape = o->AddComponent<ShapeRenderer>();
  shape->SetPoints({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
  shape->fill = ShapeFill::SOLID;
  shape->color = RED;
  OffscreenTarget t(W, H);
  ASSERT_TRUE(t.Ok());
  t.DrawFrame();
  const Vector3 cam = camera->transform()->GetPosition();
  EXPECT_TRUE(ColorNear(t.PixelAt(static_cast<int>(W * 0.5f - cam.x * PPM), static_cast<int>(H * 0.5f + cam.y * PPM)), RED));
  // The corner at (2, 2) turned by 30 degrees lies left of x = 2: (2, 1.9) is outside now.
  EXPECT_TRUE(ColorNear(t.PixelAt(static_cast<int>((1.95f - cam.x) * PPM + W * 0.5f), static_cast<int>(H * 0.5f - (1.9f - cam.y) * PPM)), BACKDROP));
}

}  // namespace
}  // namespace render_test
