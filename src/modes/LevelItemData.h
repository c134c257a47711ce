#pragma once
#include "platform/Json.h"

// Result of one cup level: best place (1 = first; below 1: raced without finishing) and whether
// it was ever finished.
struct LevelItemData {
  int level = 0;
  int rank = 0;
  bool pass = false;
};

JSON_FIELDS(LevelItemData, level, rank, pass)
