#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/Events.h"
#include "platform/Routine.h"

class BaseButton;
class Carousel;
class GameObject;
class Image;
class ItemCar;
class ItemCarUpgrade;
class Text;
class ViewPaintCar;
class ViewSelectCharacter;

// The garage panel of the home screen: the player passes through it before every race. A
// snapping carousel of every enabled car (scrolling to an unlocked car selects it), the buy
// area of a car not owned, the four upgrade rows, the race buttons for the mode the home screen
// chose (Common), and the paint and driver tabs. It lives as long as the home scene and is
// hidden by moving it off screen.
class ViewGarage : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewGarage";
  static constexpr float HIDDEN_Y = 3000.0f;  // canvas units: far below the screen
  static constexpr int TAB_CAR = 0;
  static constexpr int TAB_PAINT = 1;
  static constexpr int TAB_CHARACTER = 2;
  static constexpr const char* WHERE_X2_COIN = "ViewGarage_BtnX2Coin";

  static inline ViewGarage* INSTANCE = nullptr;

  BaseButton* btnBack = nullptr;
  GameObject* listCar = nullptr;  // the carousel's content
  Carousel* rect = nullptr;
  BaseButton* btnPrevCar = nullptr;
  BaseButton* btnNextCar = nullptr;
  Text* textCarName = nullptr;
  BaseButton* btnPlay = nullptr;
  BaseButton* btnPlayX2CoinFree = nullptr;
  BaseButton* btnPlayX2Coin = nullptr;
  BaseButton* btnPlayDailyCupGem = nullptr;
  Text* textDailyCupGem = nullptr;
  Text* textLevelName = nullptr;
  GameObject* circleTouchBtnPlay = nullptr;
  GameObject* circleTouchBtnPlayX2CoinFree = nullptr;
  GameObject* viewCar = nullptr;
  ViewPaintCar* viewPaintCar = nullptr;
  ViewSelectCharacter* viewCharacter = nullptr;
  Text* textCoin = nullptr;
  Text* textDiamond = nullptr;
  GameObject* viewGarageInFrontUI = nullptr;
  GameObject* viewGarageLeftInFrontUI = nullptr;
  std::array<std::string, 2> spriteButtons{"Sprites/UI/TabGarage", "Sprites/UI/TabGarage_Selected"};
  BaseButton* btnCar = nullptr;
  BaseButton* btnPaint = nullptr;
  BaseButton* btnChar = nullptr;
  GameObject* viewUpgrade = nullptr;
  ItemCarUpgrade* itemCarUpgradeEngine = nullptr;
  ItemCarUpgrade* itemCarUpgradeSuspension = nullptr;
  ItemCarUpgrade* itemCarUpgradeTire = nullptr;
  ItemCarUpgrade* itemCarUpgradeFuel = nullptr;
  GameObject* viewBuy = nullptr;
  Text* textPriceCoin = nullptr;
  Text* textDes = nullptr;
  BaseButton* btnBuyCar = nullptr;
  Image* btnBuyCarImage = nullptr;
  GameObject* fadeDisableBtnBuy = nullptr;
  std::array<std::string, 2> spriteBtnBuyCars{"Sprites/UI/ButtonPill_Green", "Sprites/UI/ButtonPill_Grey"};

  std::vector<ItemCar*> listItemCar;
  int carIdScrolled = 0;
  int currentTabSelect = TAB_CAR;

  // Builds the panel under the home canvas object, hidden.
  static ViewGarage* Create(GameObject* parent);

  // hideAction runs once when the garage hides again (back button or Hide()).
  void Show(std::function<void()> hideAction);
  void Hide();
  bool IsShown() const { return shown; }

  // Rebuilds the carousel from the configuration and scrolls it to the selected car.
  void Display();
  void DisplayCarInfo(int carId);
  void DisplayUpgradeView(int carId);
  // The carousel rests on element index.
  void OnCarSelected(int index);
  void SelectTab(int tab);
  void OnBuyCarClick();
  // Starts the race the home screen set up in Common.
  void OnPlayClick(bool doubleCoin, bool doubleCoinFree);
  void OnPlayDailyCupGemClick();
  // The item of the car, or null.
  ItemCar* FindItemCar(int carId) const;

 protected:
  void OnAwake() override;
  void OnDestroying() override;
  void DeclareEvents(EventTable& events) override;

 private:
  void OnUpdateCoinEvent(const UpdateDataEvent& e);
  void OnUpgradeCarEvent(const UpgradeCarEvent& e);
  void OnNewCarEvent(const ChangeCarEvent& e);
  void EventLoadAssetBundleComplete(const LoadAssetBundleCompleteEvent& e);
  void ShowTabSprites(int tab);
  void ScrollToSelectedCar();
  void StepCar(int step);
  void ChangeToRace();
  void UpdateHints();
  void WriteMoney();

  std::function<void()> hideAction;
  bool shown = false;
  RoutineId hintRoutine;
};
