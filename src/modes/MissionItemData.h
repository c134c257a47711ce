#pragma once
#include <optional>
#include <string>

#include "data/MissionItemConfig.h"
#include "modes/MissionType.h"
#include "platform/Json.h"

// One mission of the day's list, with a copy of its configuration entry.
struct MissionItemData {
  int id = -1;      // index of its configuration entry
  int index = -1;   // slot 0, 1 or 2; -1 when in none
  bool running = false;
  bool complete = false;  // claimed or dismissed today
  float progressValue = 0.0f;  // never above requriedValue
  float requriedValue = 0.0f;  // today's goal
  std::optional<MissionItemConfig> itemConfig;

  // Finished (or nothing to do: no configuration).
  bool ClaimAble() const;
  // Waiting for a slot: neither running nor complete.
  bool RunAble() const { return !running && !complete; }
  void Run(int slot);
  void Complete();
  // progressValue / requriedValue; 1 without a configuration.
  float Progress() const;
  // Same type, and the required map and car (when set, i.e. not negative) are the given ones.
  // False without a configuration.
  bool CheckIsMission(MissionType type, int mapId, int carId) const;
  // Adds dValue, capped at the goal; whether the goal is reached. False without a configuration.
  bool UpdateValue(float dValue);

  // "Drive\n1.000m", "Collect\n2.500 Coins", "Do\n5 Air Time", "Do\n3 Flips"; "No Mission".
  std::string Name() const;
  // "400/1.000m", "120/2.500"; "Complete" without a configuration.
  std::string ProgressStr() const;
};

JSON_FIELDS(MissionItemData, id, index, running, complete, progressValue, requriedValue, itemConfig)
