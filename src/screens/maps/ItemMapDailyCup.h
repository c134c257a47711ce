#pragma once
#include <memory>

#include "core/BaseBehaviour.h"
#include "modes/DailyCupInfo.h"

class BaseButton;
class GameObject;
class Image;
class MyClock;
class Text;

// One daily cup's card: name, difficulty, picture, kind (time or distance), the player's best,
// the number of players, the required car, and its state with a countdown.
class ItemMapDailyCup : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemMapDailyCup";
  static constexpr float CARD_WIDTH = 300.0f;
  static constexpr float CARD_HEIGHT = 250.0f;

  std::shared_ptr<DailyCupInfo> dailyCupInfo;
  Text *textBestTime = nullptr, *textBestDistance = nullptr, *textName = nullptr, *textDifficult = nullptr;
  Image* imgBackground = nullptr;
  GameObject* viewDistance = nullptr;
  GameObject* viewTime = nullptr;
  Text* textNumPlayer = nullptr;
  Image* iconCar = nullptr;
  GameObject* iconDailyCup = nullptr;
  GameObject *viewWaiting = nullptr, *viewRunning = nullptr, *viewTimeExpired = nullptr, *viewFinish = nullptr;
  MyClock* clockTimeWaiting = nullptr;
  MyClock* clockTimeExpired = nullptr;
  BaseButton *btnMap = nullptr, *btnRank = nullptr, *btnRank2 = nullptr;

  // A card under parent (the list) at x, for the cup.
  static ItemMapDailyCup* Create(GameObject* parent, std::shared_ptr<DailyCupInfo> info, float x);
  void SetData(std::shared_ptr<DailyCupInfo> info);
  void DisplayState();
  // Enters the cup: only while it runs and once the cup ladder is far enough.
  void OnMapClick();
  void OnRankClick();

 protected:
  void OnAwake() override;
};
