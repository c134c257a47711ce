#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"

// One driver of the garage's driver list.
struct CharacterConfig {
  int id = 0;
  std::string name;
  int64_t priceGem = 0;
};

JSON_FIELDS(CharacterConfig, id, name, priceGem)
