#pragma once
#include <string>

#include "core/BaseBehaviour.h"
#include "online/SCGetRank.h"

class BaseButton;
class GameObject;
class Image;
class ScrollRect;
class Text;

// A leaderboard board: world or country, and the boards it offers (cup and adventure, plus the
// daily cup where it is built with that button), with the top rows and the rows around the
// player. The last answer of a board shows at once while a fresh one is asked for; an answer for
// a board the player has left is dropped. Without the server and without a kept answer it says
// so instead of showing rows.
class ViewRank : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewRank";
  static constexpr const char* NO_CONNECTION = "No connection to the game server.\nThe ranking shows once it is back.";
  static constexpr const char* NO_ROWS = "Nobody is ranked here yet.\nRace to be the first!";

  BaseButton *btnGlobal = nullptr, *btnCountry = nullptr, *btnCup = nullptr, *btnAdventure = nullptr,
             *btnOnline = nullptr;  // btnOnline only on the boards built with the daily cup
  GameObject* titleCup = nullptr;        // optional: shown for the cup and daily-cup boards
  GameObject* titleAdventure = nullptr;  // optional: shown for the adventure board
  Image* imgMyFlag = nullptr;
  GameObject* viewLists = nullptr;  // both columns; hidden while loading or empty
  GameObject* listTop = nullptr;
  GameObject* listNearby = nullptr;
  ScrollRect* scrollTop = nullptr;
  ScrollRect* scrollNearby = nullptr;
  GameObject* viewLoading = nullptr;
  GameObject* viewEmpty = nullptr;  // the picture and line of an empty board
  Image* imgEmpty = nullptr;
  Text* textEmpty = nullptr;

  int currentType = 0;  // the ranking request's TYPE_ constants
  int currentArea = 0;  // and its AREA_ constants

  // The board's layout under parent (the large dialog's body, about 715 x 440), with the daily-cup button or without.
  static ViewRank* Build(GameObject* parent, bool withDailyCup);

  // Starts on a board: the profile's flag, the buttons, then a fetch.
  void Open(int type, int area);
  void SetArea(int area);
  void SetType(int type);
  void Fetch();
  void OnGetRank(const SCGetRank& answer);
  int NumTopRow() const;
  int NumNearbyRow() const;

 protected:
  void OnAwake() override;
  void DeclareMessages(EventTable& messages) override;

 private:
  void ShowAnswer(const SCGetRank& answer);
  void ShowEmpty(const char* text, const char* icon);
  void ShowFlag(const std::string& countryCode);
  void RefreshButtons();
};
