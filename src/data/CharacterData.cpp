/*
 * Keeps the profile's driver records: unlocking adds a record and selects it, while selecting
 * needs an existing record, and both save the profile.
 */
#include "data/CharacterData.h"

#include "data/GameData.h"
#include "data/GameDataLinks.h"

CharacterData::CharacterData() { dicCharacterData.emplace(0, ItemCharacterData{0}); }

const ItemCharacterData* CharacterData::GetItemCharacterData(int characterId) const {
  auto found = dicCharacterData.find(characterId);
  return found != dicCharacterData.end() ? &found->second : nullptr;
}

void CharacterData::UnlockCharacter(int characterId) {
  // Unlocking an owned driver again changes nothing: the current selection stays and no save runs.
  if (IsUnlockedCharacter(characterId)) return;
  dicCharacterData.emplace(characterId, ItemCharacterData{characterId});
  selectedCharacterId = characterId;
  // The driver was just paid for: keep him even if the caller never saves.
  GameData::Save();
}

void CharacterData::SelectedCharacter(int characterId) {
  if (!IsUnlockedCharacter(characterId)) return;
  selectedCharacterId = characterId;
  GameDataLinks::PushChangeCharacter(characterId);
  GameData::Save();
}
