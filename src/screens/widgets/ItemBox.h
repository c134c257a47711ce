#pragma once
#include <string>

#include "core/BaseBehaviour.h"
#include "core/Events.h"
#include "data/ChestType.h"
#include "modes/BoxType.h"
#include "platform/Routine.h"
#include "platform/Math.h"

class BaseButton;
class GameObject;
class Image;
class MyClock;
class Text;

// One reward box of the home screen's map selection: its chest, how full it is or the time
// left, and what a tap does (start the timer, show the box's information, open it).
class ItemBox : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemBox";
  static constexpr Vector2 SIZE{210, 236};
  static constexpr float BUBBLE_GROW_SECONDS = 0.2f;
  static constexpr float BUBBLE_STAY_SECONDS = 1.0f;

  BoxType boxType = BoxType::NON;
  ChestType chestType = ChestType::CHEAP;
  BaseButton* button = nullptr;
  Image* background = nullptr;        // sprites[0] locked, [1] openable
  std::string backgrounds[2] = {"Sprites/UI/BoxBack", "Sprites/UI/BoxBack_Open"};
  GameObject* bodyFilled = nullptr;   // the chest
  GameObject* bodyEmpty = nullptr;    // an empty slot waiting for a cup win
  GameObject* tapToUnlock = nullptr;  // "TAP TO START"
  GameObject* viewInfo = nullptr;     // progress or clock, while locked
  Text* textProgress = nullptr;       // "3/10"
  Image* iconProgress = nullptr;
  MyClock* clock = nullptr;
  GameObject* textOpen = nullptr;     // "OPEN!" while openable
  GameObject* bubble = nullptr;       // the help bubble
  Text* textBubble = nullptr;

  // A box view under parent, its top-left at position.
  static ItemBox* Create(GameObject* parent, BoxType type, ChestType look, Vector2 anchor, Vector2 position);
  // The home screen's four boxes, side by side in row (gathered to its right edge, so the
  // boxes not earned yet leave no gaps). Returns the timer-after-win box, the one hints point at.
  static ItemBox* CreateRow(GameObject* row);
  // The help bubble's words for a box type.
  static std::string HelpText(BoxType type);

  void DisplayBox();
  void OpenBox();
  void SkipBox();
  void OnTap();

 protected:
  void DeclareEvents(EventTable& events) override;

 private:
  void OnBoxUnlock(const BoxUnlockEvent& event);
  void PlaceProgress(bool besideIcon);
  void ShowBubble();
  Routine HideBubbleLater();
  RoutineId bubbleRoutine;
};
