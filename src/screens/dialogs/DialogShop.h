#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Events.h"
#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogShop.h"

class BaseButton;
class GameObject;
class ItemShop;
class RectTransform;
class ScrollRect;
class Text;

// The gem shop: one long scrolling list in four sections (offers, coins, gems, boosters) with a
// tab button that jumps to each, and the player's coins, gems and boosters on top.
class DialogShop : public BaseDialog<IDialogShop, DialogShop> {
 public:
  static constexpr const char* TYPE_NAME = "DialogShop";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogShop", 100};

  BaseButton* btnClose = nullptr;
  std::array<BaseButton*, 4> tabs{};  // btnTabOffer, btnTabCoin, btnTabDiamond, btnTabBooster
  ScrollRect* scrollView = nullptr;
  RectTransform* contentPanel = nullptr;
  std::array<GameObject*, 4> listOb{};  // the section anchors, by tab
  std::array<std::string, 2> spriteButtons{"Sprites/UI/ButtonPill_Blue", "Sprites/UI/ButtonPill_Orange"};
  Text* textCoin = nullptr;
  Text* textGem = nullptr;
  Text* textBoosterSpeed = nullptr;
  Text* textBoosterJump = nullptr;
  Text* textBoosterFuel = nullptr;
  std::vector<ItemShop*> tiles;
  int currentTabSelect = -1;

  void Prepare() override;
  void Init() override {}
  void SelectTab(int tab);
  void WriteCounters();

 protected:
  void DeclareEvents(EventTable& events) override;
  void OnAwake() override;

 private:
  void OnUpdateData(const UpdateDataEvent& event);
};
