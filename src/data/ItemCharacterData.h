#pragma once
#include "platform/Json.h"

// One owned driver.
struct ItemCharacterData {
  int characterId = 0;
};

JSON_FIELDS(ItemCharacterData, characterId)
