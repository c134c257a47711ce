#pragma once
#include <map>

#include "data/ItemCharacterData.h"
#include "platform/Json.h"

// The owned drivers and the one in the car; driver 0 is owned from the start.
class CharacterData {
 public:
  CharacterData();

  int selectedCharacterId = 0;
  std::map<int, ItemCharacterData> dicCharacterData;

  const ItemCharacterData* GetItemCharacterData(int characterId) const;
  bool IsUnlockedCharacter(int characterId) const { return GetItemCharacterData(characterId) != nullptr; }
  // Adds a driver not owned yet and puts him in the car (saved, no event).
  void UnlockCharacter(int characterId);
  // Puts an owned driver in the car: ChangeCharacterEvent, then save. Ignored when not owned.
  void SelectedCharacter(int characterId);
};

JSON_FIELDS(CharacterData, selectedCharacterId, dicCharacterData)
