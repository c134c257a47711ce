#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonAnimationState.h"
#include "platform/anim/SkeletonData.h"

namespace {

// One frame of the chest's pose: two tracks advanced and applied, world transforms updated.
void BM_ChestPoseEvaluation(benchmark::State& state) {
  auto data = SkeletonData::Load("Skeletons/Chest");
  Skeleton skeleton(data);
  skeleton.SetSkin("Golden");
  SkeletonAnimationState animation(data);
  animation.SetAnimation(1, "Open", false);
  animation.SetAnimation(2, "OpenIdle", true);
  for (auto _ : state) {
    animation.Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(animation.Apply(skeleton));
  }
}
BENCHMARK(BM_ChestPoseEvaluation);

// The same frame on a chest in the scene: pose plus writing every slot's object and sprite.
void BM_ChestSkeletonAnimationStep(benchmark::State& state) {
  Engine engine(EngineOptions{});
  auto* chest = GameObject::Create("Chest")->AddComponent<SkeletonAnimation>();
  chest->SetSkeleton("Skeletons/Chest");
  chest->SetSkin("Golden");
  chest->SetAnimation(0, "Idle", true);
  for (auto _ : state) chest->Step(1.0f / 60.0f);
}
BENCHMARK(BM_ChestSkeletonAnimationStep);

}  // namespace
