/*
 * Compares a cup's plays with the free allowance, taking DailyCupConfig's default without a
 * configuration.
 */
#include "modes/DailyCupItemData.h"

#include "data/GameConfig.h"

bool DailyCupItemData::IsPlayAble() const {
  const int numFreePlay = GameConfig::CONFIG ? GameConfig::CONFIG->dailyCupConfig.numFreePlay : DailyCupConfig{}.numFreePlay;
  return numPlay < numFreePlay;
}
