/*
 * Changes booster counts through one shared Update, which refuses an overdraft, then stores, saves
 * and optionally announces the new count, in that order.
 */
#include "data/ItemData.h"

#include <algorithm>
#include <cstdint>

#include "data/GameData.h"
#include "data/GameDataLinks.h"

bool ItemData::Update(int& stock, int d, bool pushEvent) {
  // Compared in 64 bits because negating INT32_MIN overflows an int. Stock 3 with d = -5 tests 3 <
  // 5 and is refused.
  if (d < 0 && static_cast<int64_t>(stock) < -static_cast<int64_t>(d)) return false;
  // The sum is also 64-bit, so a large gain stops at INT32_MAX instead of overflowing.
  const int64_t next = std::clamp<int64_t>(static_cast<int64_t>(stock) + d, 0, INT32_MAX);
  stock = static_cast<int>(next);
  GameData::Save();
  if (pushEvent) GameDataLinks::PushUpdateData();
  return true;
}

bool ItemData::UpdateBoosterSpeed(int d, bool pushEvent) { return Update(boosterSpeed, d, pushEvent); }
bool ItemData::UpdateBoosterJump(int d, bool pushEvent) { return Update(boosterJump, d, pushEvent); }
bool ItemData::UpdateBoosterFuel(int d, bool pushEvent) { return Update(boosterFuel, d, pushEvent); }
