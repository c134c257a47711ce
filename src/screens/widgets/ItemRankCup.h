#pragma once
#include <string>

#include "core/BaseBehaviour.h"
#include "platform/Math.h"
#include "platform/ui/Text.h"

class GameObject;
class Image;
class PlayerCup;
class Text;

// One racer's line in the cup result: place, flag, name and either the round's time, distance,
// score and prize, or the level's points. Built from the template "Widgets/ItemRankCup"; the list
// that holds it sets its width and height.
class ItemRankCup : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemRankCup";
  static constexpr const char* TEMPLATE = "Widgets/ItemRankCup";
  static constexpr const char* DNF = "DNF";

  // Places 1..3 in gold, silver and bronze; the rest in ink.
  static constexpr Color RANK_COLORS[] = {Color::FromRgb(0xE8A200), Color::FromRgb(0x8A97A8),
                                          Color::FromRgb(0xC0692E)};
  static constexpr Color ROW_COLOR = Color::FromRgb(0xFFFFFF);
  static constexpr Color ROW_COLOR_ALT = Color::FromRgb(0xEEF5FF);
  static constexpr Color MY_ROW_COLOR = Color::FromRgb(0xFFE9A8);  // the player's own line
  static constexpr Color TEXT_COLOR = Color::FromRgb(0x2B2B3A);
  static constexpr Color MY_TEXT_COLOR = Color::FromRgb(0x9A4A00);

  Image* background = nullptr;
  Text* textRank = nullptr;  // empty while unranked
  Image* imgMedal = nullptr;  // places 1..3
  Image* imgFlag = nullptr;
  Text* textCountry = nullptr;  // the code, when there is no flag picture for it
  Text* textName = nullptr;
  Text* textTime = nullptr;      // "61.25s", or DNF without a place
  Text* textDistance = nullptr;  // "412.50m"
  Text* textScore = nullptr;     // "+3" in a round, "3 PTS" in the level
  GameObject* viewCoin = nullptr;  // the prize of the place
  Text* textCoin = nullptr;
  Image* iconDead = nullptr;

  // The racer's result in one round (1-based); the prize list is the one of the given cup level.
  void InitRankRound(int round, const PlayerCup& playerCup, int level);
  // The racer's standing in the level: place and the points of all rounds.
  void InitRankLevel(const PlayerCup& playerCup);
  // Alternating lines read more easily; the player's own line keeps its colour.
  void SetStripe(bool odd);

  // "Flags/<code>", "Flags/vn" for a missing or unknown code.
  static std::string FlagPath(const std::string& countryCode);
  // The rank rows' shared cells: a one-line text on cell (shrinks to fit), and a picture
  // stretched over a new child of parent keeping its aspect.
  static Text* AddCellText(GameObject* cell, TextAnchor align, bool bold, float fontSize);
  static Image* AddCellIcon(GameObject* parent, const std::string& name, const std::string& sprite);
  // Cut (not rounded) to two decimals: 61.259 -> "61.25".
  static std::string TwoDecimals(float value);

 private:
  void ShowIdentity(const PlayerCup& playerCup, int rank);
  bool mine = false;
};
