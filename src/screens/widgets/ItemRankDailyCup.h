#pragma once
#include <string>

#include "core/BaseBehaviour.h"
#include "online/RankItemInfo.h"

class GameObject;
class Image;
class Text;

// One line of a daily cup's leaderboard: place, flag, name and the best time or distance,
// whichever the cup is decided by. Built from the template "Widgets/ItemRankDailyCup".
class ItemRankDailyCup : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemRankDailyCup";
  static constexpr const char* TEMPLATE = "Widgets/ItemRankDailyCup";
  static constexpr const char* NO_VALUE = "--";

  Image* background = nullptr;
  Text* textRank = nullptr;
  Image* imgMedal = nullptr;  // places 1..3
  Image* imgFlag = nullptr;
  Text* textName = nullptr;
  GameObject* viewTime = nullptr;  // time cups
  Text* textTime = nullptr;
  GameObject* viewDistance = nullptr;  // distance cups
  Text* textDistance = nullptr;

  // type is the cup's DailyCupInfo::TYPE_; without info the line hides.
  void InitData(int type, const RankItemInfo* info);
  void SetStripe(bool odd);

 private:
  bool mine = false;
};
