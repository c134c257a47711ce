/*
 * Builds the garage screen in code and runs it: the car carousel, buying and upgrading, the paint
 * and driver tabs and the race buttons. Create wires an inactive tree into the view's fields and
 * leaves it off-screen; Show brings it in, and Hide sends it back and runs the callback given to
 * Show. A carousel choice reaches OnCarSelected, which records carIdScrolled and redraws through
 * DisplayCarInfo and DisplayUpgradeView. The coin, upgrade and new-car events redraw that same
 * car, so carIdScrolled ties the carousel, the purchase and the events together.
 */
#include "screens/garage/ViewGarage.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "modes/DailyCupData.h"
#include "modes/DailyCupInfo.h"
#include "modes/LevelData.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/Carousel.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/RaceReports.h"
#include "screens/MySceneManager.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/garage/GarageKit.h"
#include "screens/garage/ItemCar.h"
#include "screens/garage/ItemCarUpgrade.h"
#include "screens/garage/ViewPaintCar.h"
#include "screens/garage/ViewSelectCharacter.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"

namespace {
constexpr float CAROUSEL_Y = 60.0f;      // centre of the carousel from the screen's centre
constexpr float BOTTOM_ROW_Y = -242.0f;  // centre of the upgrade rows and the buy area
constexpr float PLAY_X = 470.0f;         // centre of the race buttons' column


// Calls update as soon as it runs and then about once a second, with no end of its own, so the
// caller keeps the handle and stops it. Taking update by value matters: the coroutine holds its
// own copy across the waits.
Routine HintEverySecond(std::function<void()> update) {
  while (true) {
    update();
    co_await WaitForSeconds(1.0f);
  }
}

// A counter of the top bar: a dark plate, the icon and the amount.
Text* AddCounter(GameObject* parent, const std::string& name, const std::string& icon, Vector2 position) {
  Image* plate = UiKit::AddSliced(parent, name, "Sprites/UI/CounterPlate", 30, 0.5f, {1, 1}, position, {190, 58});
  plate->raycastTarget = false;
  Image* picture = UiKit::AddImage(plate->gameObject(), "Icon", icon, {0, 0.5f}, {16, 0}, {64, 64});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  Text* amount = UiKit::AddLabel(plate->gameObject(), "Text", "0", 30, UiKit::CENTER, {22, 1}, {130, 44});
  return amount;
}

// The face picture and the button sit on the same object, which lets ShowTabSprites reach the
// Image through the tab button and swap its sprite.
BaseButton* AddTab(GameObject* parent, const std::string& name, const std::string& label, const std::string& icon,
                   float x, const std::string& sprite) {
  Image* face = UiKit::AddSliced(parent, name, sprite, 40, 0.5f, {0.5f, 1}, {x, -52}, {196, 76});
  Image* picture = UiKit::AddImage(face->gameObject(), "Icon", icon, {0, 0.5f}, {40, 4}, {52, 52});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  UiKit::AddLabel(face->gameObject(), "Text", label, 28, UiKit::CENTER, {26, 4}, {120, 40});
  auto* button = face->gameObject()->AddComponent<BaseButton>();
  return button;
}

// A pill race button with an icon left of its caption.
BaseButton* AddRaceButton(GameObject* parent, const std::string& name, const std::string& label,
                          const std::string& colour, const std::string& icon, Vector2 position, Vector2 size) {
  // Inner sizes follow the button's height, so one helper serves both sizes of race button. A
  // height of 112 gives an icon of about 67 and text of about 45; a height of 84 gives about 50
  // and 34.
  Image* face = UiKit::AddSliced(parent, name, "Sprites/UI/ButtonPill_" + colour, 48, size.y / 110.0f, UiKit::CENTER,
                                 position, size);
  if (!icon.empty()) {
    Image* picture = UiKit::AddImage(face->gameObject(), "Icon", icon, {0, 0.5f}, {size.y * 0.55f, size.y * 0.04f},
                                     {size.y * 0.6f, size.y * 0.6f});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
  }
  // The caption moves right and narrows by the same amount to make room for the icon. On a 300 by
  // 112 button the shift is 33.6, so the width falls from 240 to 206.4.
  const float shift = icon.empty() ? 0.0f : size.y * 0.3f;
  UiKit::AddLabel(face->gameObject(), "Text", label, size.y * 0.4f, UiKit::CENTER, {shift, size.y * 0.045f},
                  {size.x * 0.8f - shift, size.y * 0.6f});
  return face->gameObject()->AddComponent<BaseButton>();
}

// A ring that swells to 1.25 and back without end, half a second each way. It starts hidden, and
// UpdateHints decides when it shows; it takes no presses, so the button under it still gets them.
GameObject* AddHint(GameObject* parent, const std::string& name, Vector2 position) {
  Image* ring = UiKit::AddImage(parent, name, "Sprites/UI/CircleTouch", UiKit::CENTER, position, {100, 100});
  ring->raycastTarget = false;
  ring->preserveAspect = true;
  Tweens::Scale(&ring->gameObject()->transform(), {1.25f, 1.25f, 1}, 0.5f)
      ->SetLoops(-1, LoopType::YOYO)
      .SetEase(Ease::IN_OUT_SINE);
  ring->gameObject()->SetActive(false);
  return ring->gameObject();
}
}  // namespace

ViewGarage* ViewGarage::Create(GameObject* parent) {
  // The purchase gate is kept in GarageKit, outside the view, so it is reset for each garage that
  // is built.
  GarageKit::ResetPurchaseGate();
  GameObject* root = UiKit::AddStretched(parent, "ViewGarage");
  // Stays inactive through the whole of Create. OnAwake adds listeners only to the buttons it
  // finds, so it must not run before the fields are assigned near the end.
  root->SetActive(false);
  Image* backdrop = root->AddComponent<Image>();
  backdrop->sprite = "Sprites/UI/GarageBackdrop";
  backdrop->color = Color::White();
  backdrop->raycastTarget = true;  // the home screen below takes no presses meanwhile

  // Car tab: carousel, name, buy area and upgrade rows.
  GameObject* viewCar = UiKit::AddStretched(root, "ViewCar");
  Text* name = UiKit::AddLabel(viewCar, "TextCarName", "", 46, UiKit::CENTER, {0, 216}, {640, 60});
  GameObject* carouselObject = UiKit::AddElement(viewCar, "Rect", UiKit::CENTER, {0, CAROUSEL_Y}, {1280, 340});
  Image* hit = carouselObject->AddComponent<Image>();
  hit->color = Color::FromRgb(0xffffff, 0.0f);  // a clear target so the carousel drags between cars
  auto* carousel = carouselObject->AddComponent<Carousel>();
  carousel->vertical = false;
  carousel->horizontal = true;
  GameObject* content = GameObject::Create("ListCar", carouselObject);
  RectTransform* contentRect = RectTransform::Of(content);
  // Anchor and pivot are both at the left middle, so the strip grows to the right when the layout
  // fits its width to the cars.
  contentRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  contentRect->pivot = {0, 0.5f};
  contentRect->sizeDelta = {1280, ItemCar::HEIGHT};
  contentRect->SetAnchoredPosition({0, 0});
  auto* layout = content->AddComponent<LayoutGroup>();
  layout->axis = LayoutGroup::Axis::HORIZONTAL;
  layout->fitContent = true;
  layout->childAlignment = TextAnchor::MIDDLE_LEFT;
  // Half of what the viewport leaves beside one item. With this padding at both ends, the first
  // and the last car can also reach the centre of the carousel.
  const float sidePadding = (1280.0f - ItemCar::WIDTH) / 2.0f;
  layout->padding = {sidePadding, sidePadding, 0, 0};
  carousel->content = contentRect;
  BaseButton* prev = UiKit::AddRoundButton(viewCar, "BtnPrevCar", "Sprites/UI/IconArrow", "Blue", UiKit::CENTER,
                                           {-560, CAROUSEL_Y}, {84, 84});
  // Mirrors the button's first child, so one arrow sprite serves both directions.
  prev->gameObject()->GetChild(0)->transform().localScale = {-1, 1, 1};
  BaseButton* next = UiKit::AddRoundButton(viewCar, "BtnNextCar", "Sprites/UI/IconArrow", "Blue", UiKit::CENTER,
                                           {560, CAROUSEL_Y}, {84, 84});

  GameObject* upgrades = UiKit::AddStretched(viewCar, "ViewUpgrade");
  // A step of 238 puts the row centres at -505, -267, -29 and 209. The loop index is also cast to
  // the part type, so the enum has to run from 0 in the order engine, suspension, tire, fuel, as
  // the field assignments below and the array in DisplayUpgradeView expect.
  const float rowStep = ItemCarUpgrade::WIDTH + 10.0f;
  ItemCarUpgrade* rows[4];
  for (int i = 0; i < 4; ++i)
    rows[i] = ItemCarUpgrade::Create(upgrades, static_cast<CarUpgradeType>(i),
                                     {-505.0f + rowStep * static_cast<float>(i), BOTTOM_ROW_Y});

  GameObject* buy = GarageKit::AddCard(viewCar, "ViewBuy", UiKit::CENTER, {-160, BOTTOM_ROW_Y}, {920, 218})->gameObject();
  Image* lock = UiKit::AddImage(buy, "Lock", "Sprites/UI/IconLock", {0, 0.5f}, {80, 0}, {110, 110});
  lock->preserveAspect = true;
  lock->raycastTarget = false;
  Text* des = UiKit::AddBodyText(buy, "TextDes", "", 28, {0, 0.5f}, {380, 0}, {440, 170});
  des->alignment = TextAnchor::MIDDLE_LEFT;
  Image* buyFace = UiKit::AddSliced(buy, "BtnBuyCar", "Sprites/UI/ButtonPill_Green", 48, 0.8f, {1, 0.5f}, {-150, -8},
                                    {250, 110});
  UiKit::AddLabel(buyFace->gameObject(), "Caption", "BUY", 30, UiKit::CENTER, {0, 22}, {200, 36});
  Text* price = GarageKit::AddPrice(buyFace->gameObject(), "Price", GarageKit::ICON_COIN, 32, UiKit::CENTER, {0, -14},
                                    {210, 44});
  // Fully clear and deaf to presses: while it is shown over a car that costs too much, the button
  // still works and OnBuyCarClick can offer the coin shop.
  GameObject* fadeBuy = UiKit::AddImage(buyFace->gameObject(), "FadeDisable", "", UiKit::CENTER, {0, 0}, {250, 110})->gameObject();
  fadeBuy->GetComponent<Image>()->color = Color::FromRgb(0xffffff, 0.0f);
  fadeBuy->GetComponent<Image>()->raycastTarget = false;
  auto* buyButton = buyFace->gameObject()->AddComponent<BaseButton>();

  // Paint and driver tabs.
  ViewPaintCar* paint = ViewPaintCar::Create(root);
  ViewSelectCharacter* character = ViewSelectCharacter::Create(root);

  // Race buttons (car tab only).
  GameObject* front = UiKit::AddStretched(root, "ViewGarageInFrontUI");
  // The two double-coin buttons share one place, as do the plain and the gem race button below.
  // DisplayUpgradeView picks which of each pair is seen.
  BaseButton* x2 = AddRaceButton(front, "BtnPlayX2Coin", "2X COINS", "Orange", "Sprites/UI/IconVideo",
                                 {PLAY_X, -186}, {280, 84});
  BaseButton* x2Free = AddRaceButton(front, "BtnPlayX2CoinFree", "2X FREE", "Yellow", "Sprites/UI/IconCoin",
                                     {PLAY_X, -186}, {280, 84});
  BaseButton* play = AddRaceButton(front, "BtnPlay", "RACE", "Green", "Sprites/UI/IconPlay", {PLAY_X, -292},
                                   {300, 112});
  // AddRaceButton adds the icon before the caption, so the caption is child 1 here. It is raised
  // to leave room for the level name. The gem button is made without an icon, so there the caption
  // is child 0.
  RectTransform::Of(play->gameObject()->GetChild(1))->SetAnchoredPosition({34, 16});
  Text* levelName = UiKit::AddLabel(front, "TextLevelName", "", 22, UiKit::CENTER, {PLAY_X + 34, -318}, {180, 28});
  levelName->outline = false;
  levelName->color = UiKit::INK;
  BaseButton* gemPlay = AddRaceButton(front, "BtnPlayDailyCupGem", "RACE", "Green", "", {PLAY_X, -292}, {300, 112});
  RectTransform::Of(gemPlay->gameObject()->GetChild(0))->SetAnchoredPosition({-40, 5});
  Text* gemPrice = GarageKit::AddPrice(gemPlay->gameObject(), "Price", GarageKit::ICON_GEM, 34, UiKit::CENTER,
                                       {70, 5}, {110, 48});
  // Both rings sit over the left part of their buttons, where the icons are.
  GameObject* hintPlay = AddHint(front, "CircleTouchBtnPlay", {PLAY_X - 88, -289});
  GameObject* hintX2Free = AddHint(front, "CircleTouchBtnPlayX2CoinFree", {PLAY_X - 93, -184});

  // Always in front while shown: back, tabs and the money.
  GameObject* left = UiKit::AddStretched(root, "ViewGarageLeftInFrontUI");
  Image* bar = UiKit::AddImage(left, "TopBar", "", {0.5f, 1}, {0, -52}, {1280, 104});
  bar->color = Color::FromRgb(0x2b2b3a, 0.35f);
  bar->raycastTarget = false;
  BaseButton* back = UiKit::AddRoundButton(left, "BtnBack", "Sprites/UI/IconArrow", "Red", {0, 1}, {62, -52}, {84, 84});
  back->gameObject()->GetChild(0)->transform().localScale = {-1, 1, 1};
  // Added before the tabs because they take their sprites from its spriteButtons: entry 1 is the
  // chosen look, entry 0 the plain one. The root is still inactive, so this does not wake the view
  // yet.
  auto* view = root->AddComponent<ViewGarage>();
  BaseButton* tabCar = AddTab(left, "BtnCar", "CAR", "Sprites/UI/IconGarage", -380, view->spriteButtons[1]);
  BaseButton* tabPaint = AddTab(left, "BtnPaint", "PAINT", "Sprites/UI/IconPaint", -170, view->spriteButtons[0]);
  BaseButton* tabChar = AddTab(left, "BtnChar", "DRIVER", "Sprites/UI/IconDriver", 40, view->spriteButtons[0]);
  Text* coin = AddCounter(left, "Coin", GarageKit::ICON_COIN, {-330, -52});
  Text* gem = AddCounter(left, "Gem", GarageKit::ICON_GEM, {-120, -52});

  view->btnBack = back;
  view->listCar = content;
  view->rect = carousel;
  view->btnPrevCar = prev;
  view->btnNextCar = next;
  view->textCarName = name;
  view->btnPlay = play;
  view->btnPlayX2CoinFree = x2Free;
  view->btnPlayX2Coin = x2;
  view->btnPlayDailyCupGem = gemPlay;
  view->textDailyCupGem = gemPrice;
  view->textLevelName = levelName;
  view->circleTouchBtnPlay = hintPlay;
  view->circleTouchBtnPlayX2CoinFree = hintX2Free;
  view->viewCar = viewCar;
  view->viewPaintCar = paint;
  view->viewCharacter = character;
  view->textCoin = coin;
  view->textDiamond = gem;
  view->viewGarageInFrontUI = front;
  view->viewGarageLeftInFrontUI = left;
  view->btnCar = tabCar;
  view->btnPaint = tabPaint;
  view->btnChar = tabChar;
  view->viewUpgrade = upgrades;
  view->itemCarUpgradeEngine = rows[0];
  view->itemCarUpgradeSuspension = rows[1];
  view->itemCarUpgradeTire = rows[2];
  view->itemCarUpgradeFuel = rows[3];
  view->viewBuy = buy;
  view->textPriceCoin = price;
  view->textDes = des;
  view->btnBuyCar = buyButton;
  view->btnBuyCarImage = buyFace;
  view->fadeDisableBtnBuy = fadeBuy;
  // The same resting place that Hide uses. The root is returned inactive, and Show is what
  // activates it.
  RectTransform::Of(root)->SetAnchoredPosition({0, HIDDEN_Y});
  return view;
}

// Runs at the first activation, inside Show's SetActive call. Display therefore fills the car list
// before Show goes on to scroll to the selected car. INSTANCE is set from this point, not from
// Create.
void ViewGarage::OnAwake() {
  INSTANCE = this;
  if (btnBack) btnBack->onClick.AddListener([this] { Hide(); });
  if (btnCar)
    btnCar->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::VIEW_GARAGE, EUIId::VIEW_GARAGE_BTN_CAR);
      SelectTab(TAB_CAR);
    });
  if (btnPaint)
    btnPaint->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::VIEW_GARAGE, EUIId::VIEW_GARAGE_BTN_PAINT_CAR);
      SelectTab(TAB_PAINT);
    });
  if (btnChar)
    btnChar->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::VIEW_GARAGE, EUIId::VIEW_GARAGE_BTN_CHAR);
      SelectTab(TAB_CHARACTER);
    });
  if (btnPlay)
    btnPlay->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::VIEW_GARAGE, EUIId::VIEW_GARAGE_BTN_RACE);
      OnPlayClick(false, false);
    });
  if (btnPlayX2Coin)
    btnPlayX2Coin->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::VIEW_GARAGE, EUIId::VIEW_GARAGE_BTN_RACE_DOUBLE_COIN);
      OnPlayClick(true, false);
    });
  if (btnPlayX2CoinFree)
    btnPlayX2CoinFree->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::VIEW_GARAGE, EUIId::VIEW_GARAGE_BTN_RACE_DOUBLE_COIN_FREE);
      OnPlayClick(true, true);
    });
  // No log call here, unlike the other race buttons: the handler logs the press itself, once the
  // gems are paid.
  if (btnPlayDailyCupGem) btnPlayDailyCupGem->onClick.AddListener([this] { OnPlayDailyCupGemClick(); });
  if (btnBuyCar) btnBuyCar->onClick.AddListener([this] { OnBuyCarClick(); });
  if (btnPrevCar) btnPrevCar->onClick.AddListener([this] { StepCar(-1); });
  if (btnNextCar) btnNextCar->onClick.AddListener([this] { StepCar(1); });
  // The carousel reports a position in listItemCar, not a car id; OnCarSelected does the
  // translation.
  if (rect) rect->onSelected.AddListener([this](int index) { OnCarSelected(index); });
  WriteMoney();
  Display();
}

// INSTANCE may already point to a newer garage, so it is cleared only when it is still this one.
void ViewGarage::OnDestroying() {
  if (INSTANCE == this) INSTANCE = nullptr;
}

// Each handler's parameter type decides which event it receives. The base class registers its own
// events first.
void ViewGarage::DeclareEvents(EventTable& events) {
  BaseBehaviour::DeclareEvents(events);
  events.On(&ViewGarage::OnUpdateCoinEvent);
  events.On(&ViewGarage::OnUpgradeCarEvent);
  events.On(&ViewGarage::OnNewCarEvent);
  events.On(&ViewGarage::EventLoadAssetBundleComplete);
}

// Rebuilds the carousel from the config. listItemCar is emptied together with the children it
// points to, before the early return, so no old pointers stay behind. Disabled cars get no item,
// so a position here can differ from the one in the config: with the second of four cars disabled,
// the third is at index 1.
void ViewGarage::Display() {
  UiKit::ClearChildren(listCar);
  listItemCar.clear();
  if (!listCar || !GameConfig::CONFIG) return;
  for (const CarConfig& config : GameConfig::CONFIG->listCarConfig) {
    if (!config.enable) continue;
    ItemCar* item = ItemCar::Create(listCar);
    item->Init(&config);
    listItemCar.push_back(item);
  }
  if (auto* layout = listCar->GetComponent<LayoutGroup>()) layout->Arrange();
  ScrollToSelectedCar();
}

// Returns null for a car that has no item, such as a disabled one, so callers must check.
ItemCar* ViewGarage::FindItemCar(int carId) const {
  for (ItemCar* item : listItemCar)
    if (item->CarId() == carId) return item;
  return nullptr;
}

// Brings the carousel to the car in use. If that car is not in the list, index 0 is taken, and
// OnCarSelected then makes that first car the selected one if it is owned.
void ViewGarage::ScrollToSelectedCar() {
  if (!rect || listItemCar.empty()) return;
  const int selected = GameData::DATA ? GameData::DATA->carData.selectedCarId : 0;
  int index = 0;
  for (size_t i = 0; i < listItemCar.size(); ++i)
    if (listItemCar[i]->CarId() == selected) index = static_cast<int>(i);
  // The items are laid out now so that the jump works with their current positions.
  if (auto* layout = listCar->GetComponent<LayoutGroup>()) layout->Arrange();
  rect->SnapTo(index, false, false);
  // Called directly, so the car's details are redrawn even when the carousel already stood on this
  // index and nothing moved.
  OnCarSelected(index);
}

void ViewGarage::StepCar(int step) {
  if (!rect || listItemCar.empty()) return;
  const int count = static_cast<int>(listItemCar.size());
  // Clamping stops the arrows at the ends instead of wrapping round. With five cars and index 4, a
  // step of 1 gives 4 again and the call does nothing.
  const int index = std::clamp(rect->Selected() + step, 0, count - 1);
  if (index != rect->Selected()) rect->SnapTo(index, true, true);
}

// Takes a position from the carousel or from ScrollToSelectedCar; one outside the list is ignored.
// An owned car becomes the selected car as soon as it is scrolled to. A locked one is only shown:
// carIdScrolled moves to it while selectedCarId stays on the earlier car, so the two can differ.
void ViewGarage::OnCarSelected(int index) {
  if (index < 0 || index >= static_cast<int>(listItemCar.size())) return;
  ItemCar* item = listItemCar[static_cast<size_t>(index)];
  const int carId = item->CarId();
  // The last test avoids selecting the same car again, since this method also runs on plain
  // redraws.
  if (GameData::DATA && GameData::DATA->carData.IsUnlockCar(carId) && GameData::DATA->carData.selectedCarId != carId)
    GameData::DATA->carData.SelectedCar(carId, true);
  carIdScrolled = carId;
  item->SayHello();
  DisplayCarInfo(carId);
  // Each arrow is off at its own end of the list; with a single car both are off.
  if (btnPrevCar) btnPrevCar->SetEnable(index > 0);
  if (btnNextCar) btnNextCar->SetEnable(index + 1 < static_cast<int>(listItemCar.size()));
}

// Redraws all that depends on the shown car. The buy area appears only for a car not owned and the
// upgrade rows only for an owned one, so they never share the bottom strip; HIDE_UI_GAME hides
// both.
void ViewGarage::DisplayCarInfo(int carId) {
  const CarConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(carId) : nullptr;
  if (!config || !GameData::DATA) return;
  DisplayUpgradeView(carId);
  const bool owned = GameData::DATA->carData.IsUnlockCar(carId);
  GarageKit::SetShown(viewBuy, !owned && !Constant::HIDE_UI_GAME);
  if (textCarName) textCarName->text = AppUtils::UpperCase(config->name);
  if (textDes) textDes->text = config->des;
  if (textPriceCoin) textPriceCoin->text = AppUtils::FormatNumber(static_cast<int64_t>(config->priceCoin));
  // Having exactly the price is enough, which matches the check in OnBuyCarClick. Sprite 0 is the
  // affordable look and sprite 1 the other.
  const bool affordable = GameData::DATA->coin >= config->priceCoin;
  GarageKit::SetShown(fadeDisableBtnBuy, !affordable);
  if (btnBuyCarImage) btnBuyCarImage->sprite = spriteBtnBuyCars[affordable ? 0 : 1];
  if (ItemCar* item = FindItemCar(carId)) item->RefreshLock();
}

// Fills the four rows and chooses the race buttons for an owned car. For a locked car it hides the
// rows and returns, so the race buttons keep their last state. The advert offer is drawn anew on
// each call, so it can move to another row after an upgrade or a change of coins.
void ViewGarage::DisplayUpgradeView(int carId) {
  const CarConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(carId) : nullptr;
  if (!config || !GameData::DATA) return;
  CarData& cars = GameData::DATA->carData;
  if (!cars.IsUnlockCar(carId)) {
    GarageKit::SetShown(viewUpgrade, false);
    return;
  }
  GarageKit::SetShown(viewUpgrade, !Constant::HIDE_UI_GAME);
  ItemCarData* data = cars.GetItemCarData(carId);
  // One row, drawn at random among the parts still cheap enough, may offer the advert upgrade.
  const int maxFree = RemoteConfig::CONFIG ? RemoteConfig::CONFIG->maxUpgradeToFreeUpgradeCar : 0;
  // A part qualifies while its level is below maxFree, and missing car data counts as level 0.
  // With maxFree 3 and levels 2, 5, 0 and 3, the candidates are 0 and 2. Without a remote config
  // the limit is 0 and no row qualifies.
  std::vector<int> candidates;
  for (int t = 0; t < 4; ++t)
    if ((data ? data->GetUpgrade(static_cast<CarUpgradeType>(t)) : 0) < maxFree) candidates.push_back(t);
  // An empty list gives -1, which equals no row index, so every row is then initialised without
  // the offer. The empty check also keeps the index arithmetic from starting at size 0.
  const int offer = candidates.empty() ? -1 : candidates[static_cast<size_t>(AppUtils::RandomInt(0, static_cast<int>(candidates.size()) - 1))];
  ItemCarUpgrade* rows[4] = {itemCarUpgradeEngine, itemCarUpgradeSuspension, itemCarUpgradeTire, itemCarUpgradeFuel};
  for (int t = 0; t < 4; ++t) {
    if (!rows[t]) continue;
    rows[t]->gameObject()->SetActive(true);
    rows[t]->Init(data, config, t == offer);
  }

  const int lastLevelUnlock = LevelData::DATA ? LevelData::DATA->lastLevelUnlock : 1;
  const int levelDoubleCoin = GameConfig::CONFIG->levelToShowDialogDoubleCoin;
  if (Common::mode != GameMode::DAILY_CUP) {
    GarageKit::SetShown(btnPlay, true);
    GarageKit::SetShown(btnPlayDailyCupGem, false);
    // The free double coin belongs to a single stage of progress. If levelDoubleCoin is 5, it
    // shows while the last unlocked level is 4; from 5 on the advert button takes the place,
    // provided a video can be shown.
    GarageKit::SetShown(btnPlayX2CoinFree, lastLevelUnlock == levelDoubleCoin - 1);
    GarageKit::SetShown(btnPlayX2Coin, AdsManager::CheckCanShowVideoReward() && lastLevelUnlock >= levelDoubleCoin);
    if (GarageKit::IsShown(btnPlayX2CoinFree)) GarageKit::SetShown(btnPlayX2Coin, false);
  } else {
    GarageKit::SetShown(btnPlayX2CoinFree, false);
    GarageKit::SetShown(btnPlayX2Coin, false);
    const DailyCupInfo* cup = Common::dailyCupInfo.get();
    if (!cup) return;
    const DailyCupItemData* entry =
        DailyCupData::DATA ? DailyCupData::DATA->GetDailyCupItemData(cup->id, cup->type) : nullptr;
    // A cup never raced has no entry yet: its first race is one of the free ones.
    const bool free = entry == nullptr || entry->IsPlayAble();
    GarageKit::SetShown(btnPlay, free);
    GarageKit::SetShown(btnPlayDailyCupGem, !free);
    if (textDailyCupGem) textDailyCupGem->text = AppUtils::FormatNumber(GameConfig::CONFIG->dailyCupConfig.gemPlayPrice);
  }
  // Has to come last, because the hints are worked out from which race buttons are shown.
  UpdateHints();
}

// Shows one tab and hides the other two. The race buttons go with the car tab, while the back
// button, the tabs and the money stay.
void ViewGarage::SelectTab(int tab) {
  ShowTabSprites(tab);
  GarageKit::SetShown(viewCar, tab == TAB_CAR);
  GarageKit::SetShown(viewGarageInFrontUI, tab == TAB_CAR);
  if (tab == TAB_PAINT) {
    if (viewPaintCar) {
      viewPaintCar->gameObject()->SetActive(true);
      // Paint opens on the selected car, not on the one scrolled to, so a locked car that was only
      // being looked at is not the one painted.
      viewPaintCar->Show(GameData::DATA ? GameData::DATA->carData.selectedCarId : 0, nullptr);
    }
  } else if (viewPaintCar) {
    viewPaintCar->Hide();
  }
  if (tab == TAB_CHARACTER) {
    if (viewCharacter) viewCharacter->Show(nullptr);
  } else if (viewCharacter) {
    viewCharacter->Hide();
  }
  // Coming back to the car tab returns the carousel to the selected car, even if a locked one was
  // in view before.
  if (tab == TAB_CAR) ScrollToSelectedCar();
}

void ViewGarage::ShowTabSprites(int tab) {
  // Skips the work when the tab has not changed. Show sets currentTabSelect to -1 beforehand so
  // that its own call gets past this test.
  if (tab == currentTabSelect) return;
  currentTabSelect = tab;
  // The loop index is compared with the tab number, so this order must follow the TAB_ constants.
  BaseButton* tabs[3] = {btnCar, btnPaint, btnChar};
  for (int t = 0; t < 3; ++t)
    if (tabs[t])
      if (auto* face = tabs[t]->GetComponent<Image>()) face->sprite = spriteButtons[t == tab ? 1 : 0];
}

// Buys the car in view, which is why it uses carIdScrolled: a locked car never becomes the
// selected one through scrolling. Too few coins leads to the shop dialog instead.
void ViewGarage::OnBuyCarClick() {
  const CarConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(carIdScrolled) : nullptr;
  if (!config || !GameData::DATA) return;
  CarData& cars = GameData::DATA->carData;
  if (cars.IsUnlockCar(config->id)) return;  // a second press after the purchase
  if (GameData::DATA->coin < config->priceCoin) {
    IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_COIN).Show();
    return;
  }
  // Tried only after the ownership and price checks, so a press that those turn away never reaches
  // the gate.
  if (!GarageKit::TryBeginPurchase()) return;
  // The price is negated because UpdateCoin takes a change, so a price of 5000 is passed as -5000.
  // The coins are taken before the car is given, and the reward dialog comes last.
  GameData::DATA->UpdateCoin(-static_cast<int64_t>(config->priceCoin), "BuyCar", "CarId_" + std::to_string(config->id),
                             true, true, true);
  // Bought cars race at once; the event lets the home screen and this view redraw.
  cars.BuyCar(config->id, true);
  IDialogGetReward().AddCar(config->id).Show();
}

// Starts the race in one of three ways. The free double sets x2Coin and goes straight on; the
// advert double waits for the reward callback; all else races with no doubling set here. That last
// case includes a press on the advert button when no video can be shown any more.
void ViewGarage::OnPlayClick(bool doubleCoin, bool doubleCoinFree) {
  if (doubleCoin && doubleCoinFree) {
    RaceReports::x2Coin = true;
    ChangeToRace();
    return;
  }
  if (doubleCoin && AdsManager::CheckCanShowVideoReward()) {
    // The advert finishes later, when this view may be gone, so the callback holds a Handle
    // instead of this. The flag is set either way, but the scene changes only if the view still
    // exists.
    Handle<ViewGarage> self(this);
    AttributionManager::ShowRewarded();
    AdsManager::ShowRewarded(
        [self] {
          AttributionManager::CompleteRewarded();
          RaceReports::x2Coin = true;
          if (self) self->ChangeToRace();
        },
        nullptr, WHERE_X2_COIN);
    return;
  }
  ChangeToRace();
}

// The gems must be paid before the press is logged and the race starts; when PayGems returns
// false, the player stays in the garage.
void ViewGarage::OnPlayDailyCupGemClick() {
  if (!GameData::DATA || !GameConfig::CONFIG) return;
  const int64_t price = GameConfig::CONFIG->dailyCupConfig.gemPlayPrice;
  if (!GarageKit::PayGems(price, "ViewGarage_BtnPlayDailyCupByGem", "Level_" + std::to_string(Common::currentLevel)))
    return;
  CSLogUIEvent::Send(EViewId::VIEW_GARAGE, EUIId::VIEW_GARAGE_BTN_RACE_GEM);
  ChangeToRace();
}

// Without a scene manager instance the game scene is loaded directly by its name, so the race
// starts either way.
void ViewGarage::ChangeToRace() {
  if (MySceneManager* scenes = MySceneManager::Instance())
    scenes->ChangeScene(EScene::GAME);
  else
    SceneManager::LoadScene(MySceneManager::SceneName(EScene::GAME));
}

// Opens the garage on the car tab and keeps action for Hide to run. Activation comes before the
// scrolling because the first one builds the car list. The panel stays off-screen until the money
// and the car are drawn, and only then moves to the centre.
void ViewGarage::Show(std::function<void()> action) {
  hideAction = std::move(action);
  shown = true;
  gameObject()->SetActive(true);
  GarageKit::SetShown(viewGarageInFrontUI, true);
  GarageKit::SetShown(viewGarageLeftInFrontUI, true);
  RectTransform* panel = RectTransform::Of(gameObject());
  panel->SetAnchoredPosition({0, HIDDEN_Y});
  WriteMoney();
  ScrollToSelectedCar();
  panel->SetAnchoredPosition({0, 0});
  if (textLevelName) textLevelName->text = Common::currentLevelName;
  // Stops the routine of an earlier Show, so that two never tick side by side.
  if (hintRoutine) StopRoutine(hintRoutine);
  hintRoutine = StartRoutine(HintEverySecond([this] { UpdateHints(); }));
  currentTabSelect = -1;
  SelectTab(TAB_CAR);
}

// Moves the panel away but leaves the root active. Clearing shown keeps coin events from redrawing
// the car meanwhile.
void ViewGarage::Hide() {
  shown = false;
  RectTransform::Of(gameObject())->SetAnchoredPosition({0, HIDDEN_Y});
  GarageKit::SetShown(viewGarageInFrontUI, false);
  GarageKit::SetShown(viewGarageLeftInFrontUI, false);
  if (hideAction) {
    // Taken out and cleared before the call, so it runs once, and an action that calls Show again
    // can store a new callback without losing it.
    auto action = std::move(hideAction);
    hideAction = nullptr;
    action();
  }
}

// Shows at most one play hint. The first-upgrade hint comes before both; then the free double coin
// gets the ring, and the plain race button only when neither double-coin button is shown. It is
// also polled every second, so a change of showCircleTouch is picked up without an event.
void ViewGarage::UpdateHints() {
  if (ItemCarUpgrade::showCircleTouch) {
    GarageKit::SetShown(circleTouchBtnPlay, false);
    GarageKit::SetShown(circleTouchBtnPlayX2CoinFree, false);
    return;
  }
  GarageKit::SetShown(circleTouchBtnPlay, GarageKit::IsShown(btnPlay) && !GarageKit::IsShown(btnPlayX2Coin) && !GarageKit::IsShown(btnPlayX2CoinFree));
  GarageKit::SetShown(circleTouchBtnPlayX2CoinFree, GarageKit::IsShown(btnPlayX2CoinFree));
}

// Both amounts are written together, so one call serves any change of coins or gems. Without game
// data the counters keep their text.
void ViewGarage::WriteMoney() {
  if (!GameData::DATA) return;
  if (textCoin) textCoin->text = AppUtils::FormatNumber(GameData::DATA->coin);
  if (textDiamond) textDiamond->text = AppUtils::FormatNumber(GameData::DATA->gem);
}

// The counters follow the money even while the garage is hidden. The car's details wait, since
// Show redraws them anyway.
void ViewGarage::OnUpdateCoinEvent(const UpdateDataEvent&) {
  WriteMoney();
  // Affordability follows the money.
  if (shown) DisplayCarInfo(carIdScrolled);
}

// An upgrade of another car needs no redraw, because its details are drawn afresh when it is
// scrolled to.
void ViewGarage::OnUpgradeCarEvent(const UpgradeCarEvent& e) {
  if (e.carId == carIdScrolled) DisplayCarInfo(carIdScrolled);
}

// After a purchase this redraw swaps the buy area for the upgrade rows, as the car now counts as
// owned.
void ViewGarage::OnNewCarEvent(const ChangeCarEvent& e) {
  if (e.carId == carIdScrolled) DisplayCarInfo(carIdScrolled);
}

// Makes all the car items again once the assets have loaded. The carousel then returns to the
// selected car, wherever it stood before.
void ViewGarage::EventLoadAssetBundleComplete(const LoadAssetBundleCompleteEvent&) { Display(); }
