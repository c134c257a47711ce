#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "maps/generator/MapGenRandom.h"

// Made-up racers for the recorded runs that ship with the cup levels: a country among the
// flags the game has, and a display name in that country's language, now and then dressed up
// as a gamer tag. One seed always gives the same racers, and no name or id is handed out twice
// by one generator.
class RacerNames {
 public:
  static constexpr size_t MAX_NAME_LENGTH = 14;  // what a car's name tag shows comfortably

  struct Racer {
    std::string playerId;     // "Player_" and ten digits, like a fresh profile's
    std::string name;
    std::string countryCode;  // lower case, one of CountryCodes()
  };

  explicit RacerNames(uint64_t seed) : random(seed) {}

  // The countries with a flag picture (Flags/<code>).
  static const std::vector<std::string>& CountryCodes();

  Racer Next();
  // A racer from that country; an unknown code gets English-style names.
  Racer Next(const std::string& countryCode);

 private:
  std::string Name(const std::string& countryCode);
  std::string Tag(const std::string& given);
  std::string PlayerId();

  MapGenRandom random;
  std::set<std::string> usedNames;
  std::set<std::string> usedIds;
};
