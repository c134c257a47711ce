/*
 * Caps a GasButton's depth on each update and lowers that cap during short random lifts.
 */
#include "race/BotPedal.h"

#include <algorithm>

#include "platform/Time.h"
#include "vehicle/GasButton.h"

void BotPedal::SetPedal(GasButton* gas, uint64_t seed) {
  pedal = gas;
  random = MapGenRandom(seed);
}

void BotPedal::Update() {
  GasButton* gas = pedal.Get();
  if (gas == nullptr) return;
  const float dt = Time::deltaTime;
  if (liftLeft > 0.0f) {
    // Percent chance scaled by frame time: 20 lifts per minute at dt 0.02 give about 0.67 percent
    // per update.
    liftLeft -= dt;
  } else if (liftsPerMinute > 0.0f && random.Chance(liftsPerMinute / 60.0f * dt * 100.0f)) {
    liftLeft = liftSeconds * random.Range(0.5f, 1.5f);
  }
  const float cap = liftLeft > 0.0f ? maxGas * liftDepth : maxGas;
  if (gas->maxGas != cap) gas->SetMaxGas(std::clamp(cap, 0.0f, 1.0f));
}
