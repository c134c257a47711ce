#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "maps/TerainStyle.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

// A map piece: one stretch of road with its terrain pieces and placed objects, and the settings
// a race takes from it. Cup levels and adventure maps ship as ready-made pieces; daily-cup maps
// are imported into an empty base piece from map text (MapPathToTxtData).
class PlayingData;

class MapPath : public Behaviour {
 public:
  // Race music when the piece sets none: ESound MUSIC_GAME_1.
  static constexpr int DEFAULT_SOUND = 3;
  // The built-in terrain piece template (tag "Land", name "Terain", SplineShapeTerain).
  static constexpr const char* DEFAULT_TERAIN_TEMPLATE = "Maps/Terain";

  MapId mapId = MapId::COUNTRY_SIDE;     // map style: background and terrain look
  int sound = DEFAULT_SOUND;             // ESound of the race music; 0 also means MUSIC_GAME_1
  bool isFixedCamera = false;            // background pinned to the camera
  int mapVersion = 0;                    // layout version, sent with recorded runs
  float gravityY = -10.0f;               // vertical gravity while this piece is current, m/s^2
  std::vector<std::string> listStrPlayingData;  // recorded runs (PlayingData JSON), raced as bots
  int maxRankToUnlockNextLevel = 3;      // worst cup rank that still unlocks the next level
  float mapLength = 200.0f;              // length along x, metres
  int rewardCarId = -1;                  // car passing this cup level can award; -1 none
  int rewardCarSkinId = -1;              // skin of that car; -1 none
  bool isFreeCar = false;                // the reward dialog shows the car as free
  // listStrPlayingData parsed, filled on the first GetListPlayingData; an entry is null for a
  // run written as JSON null.
  std::vector<std::shared_ptr<PlayingData>> listPlayingData;

  // Template slots, set by the piece's content.
  std::string terainTemplate = DEFAULT_TERAIN_TEMPLATE;  // resource path of the terrain piece template
  std::vector<TerainStyle> listShapeStyle;               // terrain look per MapId, indexed by map id
  std::vector<std::string> listObTemplate;               // object template path per MapPathToTxtObType
  // Groups imported objects are placed under; a missing group leaves them under the piece.
  Handle<GameObject> coinParent;
  Handle<GameObject> fuelParent;
  Handle<GameObject> reviveParent;
  Handle<GameObject> mapParent;  // everything else

  // The first num recorded runs (all when there are fewer). The first call parses
  // listStrPlayingData into listPlayingData; a run that does not parse is logged and ends the
  // list there. Empty when the piece has no runs.
  std::vector<std::shared_ptr<PlayingData>> GetListPlayingData(int num);

  // maxRankToUnlockNextLevel as "1st", "2nd", "3rd", "4th", ..., "11th", "21th" (decimal + "th"
  // from 4 on).
  std::string RankRequiredStr() const;
  void Show();
  void Hide();
};
