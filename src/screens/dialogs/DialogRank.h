#pragma once
#include <vector>

#include "core/SingletonTemplate.h"
#include "online/SCGetRank.h"
#include "platform/Routine.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogRank.h"

class BaseButton;
class GameObject;
class Image;
class ScrollRect;
class Text;

// The leaderboards from the game server: world or country, cup, adventure or daily cup, with
// the top rows and the rows around the player. The last answer of each board is shown at once
// while a fresh one is asked for; without the server and without a kept answer it says so.
class DialogRank : public BaseDialog<IDialogRank, DialogRank> {
 public:
  static constexpr const char* TYPE_NAME = "DialogRank";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRank", 100};
  static constexpr float EDIT_NAME_DELAY = 1.0f;

  BaseButton *btnClose = nullptr, *btnGlobal = nullptr, *btnCountry = nullptr, *btnCup = nullptr,
             *btnAdventure = nullptr, *btnOnline = nullptr;
  GameObject* titleCup = nullptr;
  GameObject* titleAdventure = nullptr;
  Image* imgMyFlag = nullptr;
  GameObject* listTop = nullptr;
  GameObject* listNearby = nullptr;
  ScrollRect* scrollTop = nullptr;
  ScrollRect* scrollNearby = nullptr;
  GameObject* viewLoading = nullptr;
  Text* textEmpty = nullptr;  // no rows, or no server

  int currentType = 0;
  int currentArea = 0;

  void Prepare() override;
  void Init() override;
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
  void ShowEmpty(const char* text);
  void RefreshButtons();
  Routine AskName();
};
