#include <benchmark/benchmark.h>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace {
class Idle : public Behaviour {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
  void FixedUpdate() override { benchmark::DoNotOptimize(this); }
};

void MakeIdle(int count) {
  for (int i = 0; i < count; ++i) GameObject::Create("idle")->AddComponent<Idle>();
}

// One frame of the loop with 2,000 idle behaviours (no fixed step falls on these frames).
void BM_FrameWith2000IdleBehaviours(benchmark::State& state) {
  Engine engine(EngineOptions{});
  MakeIdle(2000);
  engine.Frame();
  Time::timeScale = 0.0f;  // keep the fixed phase out of this measurement
  for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameWith2000IdleBehaviours);

// One fixed step (FixedUpdate of every behaviour and the step hooks) with 2,000 idle behaviours:
// frames of exactly one step each.
void BM_FixedStepWith2000IdleBehaviours(benchmark::State& state) {
  EngineOptions options;
  options.targetFrameRate = 50;
  Engine engine(options);
  MakeIdle(2000);
  engine.Frame();
  for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FixedStepWith2000IdleBehaviours);
}  // namespace
