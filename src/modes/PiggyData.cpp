/*
 * Keeps the piggy bank record and moves its gems to the wallet. Both gifts and breaking go through
 * UpdateGem, which clamps and saves.
 */
#include "modes/PiggyData.h"

#include <algorithm>

#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/SavedRecord.h"

std::shared_ptr<PiggyData> PiggyData::DATA = std::make_shared<PiggyData>();

void PiggyData::Load() {
  auto data = std::make_shared<PiggyData>();
  // Fills a fresh record before publishing it, so DATA never points at a half-read one.
  SavedRecord::Load(PREF_PIGGY_DATA, *data, "PiggyData");
  DATA = data;
}

void PiggyData::Save() {
  if (DATA) DATA->SaveThis();
}

void PiggyData::SaveThis() const { SavedRecord::Save(PREF_PIGGY_DATA, *this); }

void PiggyData::UpdateGem(int64_t dGem) {
  if (dGem > 0) {
    Common::showBonusPiggyInHome = true;
    Common::dGemBonusPiggy = dGem;
  }
  const int64_t maxGem = MaxGem();
  gem = std::max<int64_t>(0, gem + dGem);
  gem = std::min(gem, maxGem);
  SaveThis();
}

// Load the configuration before changing the bank: without one the ceiling is 0, and UpdateGem
// brings gem down to it.
int64_t PiggyData::MaxGem() { return GameConfig::CONFIG ? GameConfig::CONFIG->piggyConfig.maxGem : 0; }

bool PiggyData::IsMaxGem() const { return gem >= MaxGem(); }

int64_t PiggyData::BreakPiggy() {
  const int64_t taken = gem;
  if (taken <= 0) return 0;
  // With the event, so the counters on screen show the gems at once.
  if (GameData* profile = GameData::DATA.get()) profile->UpdateGem(taken, "BreakPiggy", std::nullopt, true);
  // Being negative, this amount leaves the home screen's gift announcement alone.
  UpdateGem(-taken);
  return taken;
}
