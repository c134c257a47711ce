#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonTriangulator.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// A terrain outline of groundPoints points over 0.5 m steps, closed along y = -10.
std::vector<Vector2> TerrainOutline(int groundPoints) {
  std::vector<Vector2> p;
  for (int i = 0; i < groundPoints; ++i) {
    float x = -20.0f + static_cast<float>(i) * 0.5f;
    p.push_back({x, -2.0f + 1.5f * std::sin(x * 0.35f) + 0.4f * std::sin(x * 1.7f)});
  }
  p.push_back({p.back().x, -10.0f});
  p.push_back({p.front().x, -10.0f});
  return p;
}

// A race-like view at 1280 x 720 on the software renderer: a 500-point terrain with a gradient
// and a ground line, 30 sprites (some turned), tyre smoke. Caches are warm; this is the draw.
void BM_DrawDemoSceneSoftware1280x720(benchmark::State& state) {
  Engine engine(EngineOptions{});
  GameObject* cam = GameObject::Create("Camera");
  cam->AddComponent<Camera>()->orthographicSize = 4.8f;

  auto* ground = GameObject::Create("Ground")->AddComponent<ShapeRenderer>();
  ground->SetPoints(TerrainOutline(498));
  ground->fill = ShapeFill::GRADIENT;
  ground->topColor = Color::FromRgb(0x8B5A2B);
  ground->bottomColor = Color::FromRgb(0x4A2F17);
  ground->stroke = true;
  ground->strokeEdge = StrokeEdge::TOP;
  ground->strokeThickness = 0.3f;
  ground->strokeColor = Color::FromRgb(0x5DAA3C);

  for (int i = 0; i < 30; ++i) {
    GameObject* o = GameObject::Create("Sprite");
    o->transform().localPosition = {-8.0f + static_cast<float>(i % 10) * 1.7f, -1.0f + static_cast<float>(i / 10) * 1.6f, 0};
    o->transform().localRotation = static_cast<float>(i % 3) * 15.0f;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = i % 2 ? "Sprites/Test/Box" : "Sprites/Test/HalfRedHalfBlue";
    s->drawSize = {1.2f, 0.8f};
    s->color = Color(1, 1, 1, i % 4 ? 1.0f : 0.7f);
  }

  auto* smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
  smoke->ApplyPreset(ParticlePreset::SMOKE);
  for (int i = 0; i < 120; ++i) smoke->Simulate(1.0f / 60.0f);

  OffscreenTarget target(1280, 720);
  target.DrawFrame();  // warm the caches
  for (auto _ : state) {
    target.DrawFrame();
    benchmark::DoNotOptimize(target.GetSurface());
  }
  state.counters["particles"] = smoke->ParticleCount();
}
BENCHMARK(BM_DrawDemoSceneSoftware1280x720)->Unit(benchmark::kMillisecond);

// Ear clipping of a 500-point terrain outline (done once per outline change).
void BM_TriangulateTerrain500(benchmark::State& state) {
  std::vector<Vector2> outline = TerrainOutline(498);
  for (auto _ : state) benchmark::DoNotOptimize(PolygonTriangulator::Triangulate(outline));
}
BENCHMARK(BM_TriangulateTerrain500)->Unit(benchmark::kMicrosecond);
}  // namespace
