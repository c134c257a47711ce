#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/MessageBase.h"
#include "online/MessageName.h"
#include "online/RankItemInfo.h"

// A ranking: the top rows, the rows around the player and the player's own row.
class SCGetRank : public MessageInOf<SCGetRank> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::SC_GET_RANK, true};
  static constexpr const char* PREF_SC_GET_RANK = "pref_sc_get_rank_";

  std::string playerId;
  int area = 0;
  int type = 0;
  int mapId = 0;
  std::vector<RankItemInfo> listTop;
  std::vector<RankItemInfo> listNearby;
  std::optional<RankItemInfo> myRank;

  // On success the reply is kept under PREF_SC_GET_RANK + area_type_mapId, so a view can show
  // the last known ranking at once.
  void Execute() override;

  // "pref_sc_get_rank_1_0_-1" and so on.
  static std::string CacheKey(int area, int type, int mapId);
  // The stored reply, or null (also when the stored text cannot be read).
  static std::shared_ptr<SCGetRank> GetRank(int area, int type, int mapId);
};

MESSAGE_IN_FIELDS(SCGetRank, playerId, area, type, mapId, listTop, listNearby, myRank)
