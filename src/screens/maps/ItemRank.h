#pragma once
#include "core/BaseBehaviour.h"
#include "online/RankItemInfo.h"

class GameObject;
class Image;
class Text;

// One leaderboard row: place, flag, name and the type's values (medals for the cup and daily
// cup, best distance and time for adventure). Built from the template "Widgets/ItemRank".
class ItemRank : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemRank";
  static constexpr const char* TEMPLATE = "Widgets/ItemRank";

  Image* background = nullptr;
  Text* textRank = nullptr;
  Image* imgMedal = nullptr;  // places 1..3
  Image* imgFlag = nullptr;
  Text* textName = nullptr;
  GameObject* viewCup = nullptr;
  Text *textGold = nullptr, *textSilver = nullptr, *textBronze = nullptr;
  GameObject* viewAdventure = nullptr;
  Text* textDistance = nullptr;
  Text* textTime = nullptr;
  RankItemInfo info;  // as shown (the flag code corrected)

  // type is the ranking request's TYPE_ constant.
  void InitData(int type, const RankItemInfo& row);
  // "Flags/" + the code, with "vn" for a missing or "unknown" code.
  static std::string FlagCode(const std::string& countryCode);
};
