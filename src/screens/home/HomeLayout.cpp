/*
 * Builds the home screen's interface in one pass and stores pointers to the controls and panels in
 * the HomeController it is given. The helpers in the unnamed namespace each make one kind of
 * element; HomeLayout::Build places them from the top bar down to the button row. No click
 * handlers are attached here. Hints, badges and the piggy bonus start inactive, so other code has
 * to switch them on. Objects whose components need fields at wake-up are kept inactive until those
 * fields are set.
 */
#include "screens/home/HomeLayout.h"

#include <string>
#include <vector>

#include "modes/CupController.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/ViewTest.h"
#include "screens/home/HomeController.h"
#include "screens/home/Tab.h"
#include "screens/home/ViewOnline.h"
#include "screens/maps/ViewAdventure.h"
#include "screens/maps/ViewDailyCup.h"
#include "screens/maps/ViewMapCup2.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/ItemBox.h"
#include "screens/widgets/UiKit.h"

namespace {
// Anchors are fractions of the parent with y pointing up, so offsets from a top anchor are
// negative and offsets from a right anchor are negative in x.
constexpr Vector2 TOP_LEFT{0, 1};
constexpr Vector2 TOP_RIGHT{1, 1};
constexpr Vector2 TOP{0.5f, 1};
constexpr Vector2 BOTTOM_LEFT{0, 0};
constexpr Vector2 BOTTOM_RIGHT{1, 0};
constexpr Vector2 BOTTOM{0.5f, 0};
// Neighbouring buttons in the row stand 104 units apart (62, 166, 270 and so on), which leaves 12
// units between them. A larger diameter needs a larger step.
constexpr float ROUND = 92.0f;  // the button row's round buttons
// Shrinks the 876 x 236 box row to about 631 x 170 canvas units.
constexpr float BOX_SCALE = 0.72f;

// A pulsing ring that points the player at a control.
GameObject* AddHint(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  Image* ring = UiKit::AddImage(parent, name, "Sprites/UI/HintRing", anchor, position, size);
  // The ring lies over the control it points at, so it must let touches through or the control
  // under it could not be pressed.
  ring->raycastTarget = false;
  auto* animator = ring->gameObject()->AddComponent<Animator>();
  AnimationClip pulse("Pulse", true);
  // Scale and alpha both end on the values they start with, so the pulse can repeat without a
  // jump. The ring is faintest, 0.55, at the moment it is largest, 1.12.
  pulse.Track("", AnimProperty::LOCAL_SCALE)
      .Key(0.0f, Vector3{0.92f, 0.92f, 1})
      .Key(0.5f, Vector3{1.12f, 1.12f, 1}, Ease::OUT_SINE)
      .Key(1.0f, Vector3{0.92f, 0.92f, 1}, Ease::IN_SINE);
  pulse.Track("", AnimProperty::ALPHA).Key(0.0f, 1.0f).Key(0.5f, 0.55f).Key(1.0f, 1.0f);
  animator->AddState(std::move(pulse));
  animator->Play("Pulse");
  // A hint is built hidden; whoever holds the returned object activates it when the player needs
  // guiding.
  ring->gameObject()->SetActive(false);
  return ring->gameObject();
}

// A counter in the top bar: the bar, its icon, the number and a plus that opens the shop.
BaseButton* AddCounter(GameObject* bar, const std::string& name, const std::string& icon, float x, float width,
                       Text** text, bool plus) {
  // The icon takes the bar's left end and the plus its right, so the label is narrower than the
  // bar: 190 - 110 = 80 for the coins, 112 - 70 = 42 for a booster. Without a plus the label also
  // moves from 2 to 12 units right of the middle, to balance the icon.
  Image* back = UiKit::AddSliced(bar, name, "Sprites/UI/CounterBar", 30, 0.5f, TOP_LEFT, {x, -42}, {width, 54});
  Image* picture = UiKit::AddImage(back->gameObject(), "Icon", icon, {0, 0.5f}, {6, 0}, {54, 54});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  *text = UiKit::AddLabel(back->gameObject(), "Text", "0", 28, UiKit::CENTER, {plus ? 2.0f : 12.0f, 0},
                          {width - (plus ? 110.0f : 70.0f), 40});
  // The plus is only a picture. It ignores touches, so a press on it counts as a press on the
  // whole bar.
  if (plus) {
    Image* add = UiKit::AddImage(back->gameObject(), "Plus", "Sprites/UI/ButtonRound_Green", {1, 0.5f}, {-6, 0}, {44, 44});
    add->raycastTarget = false;
    Image* sign = UiKit::AddImage(add->gameObject(), "Icon", "Sprites/UI/IconPlus", UiKit::CENTER, {0, 1}, {26, 26});
    sign->raycastTarget = false;
  }
  // The button sits on the bar itself, which makes the full width of the counter its touch area.
  return back->gameObject()->AddComponent<BaseButton>();
}

// A round button of the row with its caption under it.
BaseButton* AddRowButton(GameObject* parent, const std::string& name, const std::string& icon, const std::string& colour,
                         const std::string& caption, Vector2 anchor, Vector2 position) {
  // The caption is a child of the button, so it moves and hides with it. It is 120 wide against
  // the button's 92 and is centred 6 units below the button's lower edge.
  BaseButton* button = UiKit::AddRoundButton(parent, name, icon, colour, anchor, position, {ROUND, ROUND});
  UiKit::AddLabel(button->gameObject(), "Caption", caption, 20, {0.5f, 0}, {0, -6}, {120, 26});
  return button;
}

// A small red dot with an exclamation mark in a button's corner.
GameObject* AddBadge(GameObject* button, const std::string& name) {
  Image* dot = UiKit::AddImage(button, name, "Sprites/UI/BadgeAlert", TOP_RIGHT, {-10, -10}, {34, 34});
  dot->raycastTarget = false;
  // Hidden until the state it warns about is found.
  dot->gameObject()->SetActive(false);
  return dot->gameObject();
}

// Builds one tab: background, icon and caption first, then the Tab component with its id, its
// sprites and its button. The tab is not stored in the controller, so tabId is what tells one from
// another.
Tab* AddTab(GameObject* row, int id, const std::string& icon, const std::string& caption, float x) {
  Image* back = UiKit::AddSliced(row, "Tab" + std::to_string(id), "Sprites/UI/Tab", 30, 0.5f, UiKit::CENTER, {x, 0},
                                 {204, 62});
  Image* picture = UiKit::AddImage(back->gameObject(), "Icon", icon, {0, 0.5f}, {34, 2}, {46, 46});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  UiKit::AddLabel(back->gameObject(), "Text", caption, 24, UiKit::CENTER, {24, 2}, {132, 34});
  back->gameObject()->SetActive(false);  // the tab wakes with its fields set
  auto* tab = back->gameObject()->AddComponent<Tab>();
  tab->tabId = id;
  tab->imgBackground = back;
  // The order counts: the plain background first, the selected one second.
  tab->spriteBackgrounds = {"Sprites/UI/Tab", "Sprites/UI/TabSelected"};
  tab->btnClick = back->gameObject()->AddComponent<BaseButton>();
  tab->btnClick->useScale = false;
  // Must stay after the last field is set, btnClick included; activating earlier would wake the
  // tab with empty fields.
  back->gameObject()->SetActive(true);
  return tab;
}

// A panel of the tab band: stretched across the screen below the tab row.
GameObject* AddBandPanel(GameObject* parent, const std::string& name) {
  GameObject* panel = GameObject::Create(name, parent);
  RectTransform* rect = RectTransform::Of(panel);
  // Both anchors lie on the parent's top edge, from left to right, so a sizeDelta of 0 in x means
  // the full width of the parent. The top pivot makes the offset below count from the panel's own
  // top edge: it covers 150 to 430 units down, leaving 290 of the 720 for the bottom controls.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, HomeLayout::BAND_HEIGHT};
  rect->SetAnchoredPosition({0, -HomeLayout::BAND_TOP});
  return panel;
}

// A message panel in the band: an icon, a title and a line.
GameObject* AddNotice(GameObject* parent, const std::string& name, const std::string& icon, const std::string& title,
                      const std::string& line) {
  Image* frame = UiKit::AddSliced(parent, name, "Sprites/UI/PanelInner", 24, 0.5f, UiKit::CENTER, {0, 0}, {620, 220});
  Image* picture = UiKit::AddImage(frame->gameObject(), "Icon", icon, {0, 0.5f}, {100, 0}, {120, 120});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  UiKit::AddLabel(frame->gameObject(), "Title", title, 34, UiKit::CENTER, {70, 36}, {400, 46});
  UiKit::AddBodyText(frame->gameObject(), "Line", line, 24, UiKit::CENTER, {70, -30}, {400, 70});
  return frame->gameObject();
}
}  // namespace

// Expects a live controller and fills its pointers as it goes. BuildHome activates the controller
// before calling this, so code that runs at its wake-up cannot use these fields yet. The carParent
// and viewGarage fields are set by BuildHome, not here.
void HomeLayout::Build(GameObject* allView, HomeController& home) {
  GameObject* root = UiKit::AddStretched(allView, "ViewHomeRoot");

  // The car hops when touched: a clear button over where it stands.
  Image* carHit = UiKit::AddImage(root, "BtnCar", "", BOTTOM_LEFT, {640 - CAMERA_X * 90.0f, 200}, {300, 190});
  // Alpha 0 leaves a touch area with nothing to see. Its x is the screen position of world x = 0:
  // 640 for the middle of the reference width, less 2.3 m at 90 units a metre, gives 433. Moving
  // the camera or changing its size moves the car away from this area unless the sum follows.
  carHit->color = {0, 0, 0, 0};
  home.btnCar = carHit->gameObject()->AddComponent<BaseButton>();
  home.btnCar->useScale = false;
  home.btnCar->changeColor = false;

  // Holds the tab row, the panels and the bottom controls. The top bar hangs on root instead, so
  // hiding viewHome leaves the counters on screen.
  GameObject* viewHome = UiKit::AddStretched(root, "ViewHome");
  home.viewHome = viewHome;

  // ---- the top bar ----
  GameObject* topBar = GameObject::Create("ViewTopBar", root);
  RectTransform* barRect = RectTransform::Of(topBar);
  barRect->anchorMin = {0, 1};
  barRect->anchorMax = {1, 1};
  barRect->pivot = {0.5f, 1};
  barRect->sizeDelta = {0, 84};
  barRect->SetAnchoredPosition({0, 0});
  home.viewTopBar = topBar;
  Image* strip = UiKit::AddImage(topBar, "Strip", "", TOP, {0, -42}, {1280, 84});
  strip->color = {0.09f, 0.12f, 0.2f, 0.35f};
  strip->raycastTarget = false;
  // Replaces the fixed 1280 width with anchors on both sides, so the strip also spans screens
  // wider than the reference.
  RectTransform::Of(strip->gameObject())->SetAnchors({0, 1}, {1, 1});
  RectTransform::Of(strip->gameObject())->sizeDelta = {0, 84};

  Image* avatarFrame = UiKit::AddImage(topBar, "Avatar", "Sprites/UI/AvatarFrame", TOP_LEFT, {50, -44}, {80, 80});
  avatarFrame->raycastTarget = false;
  home.imgAvatar = UiKit::AddImage(avatarFrame->gameObject(), "ImgAvatar", "", UiKit::CENTER, {0, 0}, {64, 64});
  home.imgAvatar->raycastTarget = false;

  home.btnCoin = AddCounter(topBar, "BtnCoin", "Sprites/UI/IconCoin", 223, 190, &home.textCoin, true);
  home.btnGem = AddCounter(topBar, "BtnGem", "Sprites/UI/IconGem", 444, 170, &home.textDiamond, true);

  // The booster counters share a parent of their own, so they can be hidden together while coins
  // and gems stay.
  GameObject* boosters = UiKit::AddStretched(topBar, "ViewBooster");
  home.viewBooster = boosters;
  home.btnBoosterSpeed = AddCounter(boosters, "BtnBoosterSpeed", "Sprites/UI/IconBoosterSpeed", 626, 112,
                                    &home.textBoosterSpeed, false);
  home.btnBoosterJump = AddCounter(boosters, "BtnBoosterJump", "Sprites/UI/IconBoosterJump", 779, 112,
                                   &home.textBoosterJump, false);
  home.btnBoosterFuel = AddCounter(boosters, "BtnBoosterFuel", "Sprites/UI/IconBoosterFuel", 932, 112,
                                   &home.textBoosterFuel, false);

  home.btnInfo = UiKit::AddRoundButton(topBar, "BtnInfo", "Sprites/UI/IconInfo", "Blue", TOP_RIGHT, {-132, -42}, {66, 66});
  home.btnSetting =
      UiKit::AddRoundButton(topBar, "BtnSetting", "Sprites/UI/IconSettings", "Blue", TOP_RIGHT, {-52, -42}, {66, 66});

  // Six taps here open the developer panel (when the build allows it).
  Image* testHit = UiKit::AddImage(topBar, "BtnShowTest", "", TOP_RIGHT, {-230, -42}, {90, 70});
  testHit->color = {0, 0, 0, 0};
  home.btnShowTest = testHit->gameObject()->AddComponent<BaseButton>();
  home.btnShowTest->sound = 0;
  home.btnShowTest->useScale = false;
  home.btnShowTest->changeColor = false;
  // The developer panel counts the taps itself and stays hidden until the sixth.
  home.viewTest = ViewTest::Attach(home.btnShowTest, root)->panel;

  // ---- the tab row ----
  GameObject* tabs = UiKit::AddElement(viewHome, "Tabs", TOP, {0, -118}, {1100, 64});
  // Tabs are 204 wide and 216 apart, so the five reach from -534 to 534 inside the 1100 wide row.
  // The row ends 150 units down, exactly where the band begins.
  AddTab(tabs, Tab::TAB_CUP, "Sprites/UI/IconTabCup", "CUP", -432);
  AddTab(tabs, Tab::TAB_ADVENTURE, "Sprites/UI/IconTabAdventure", "ADVENTURE", -216);
  AddTab(tabs, Tab::TAB_ONLINE, "Sprites/UI/IconTabOnline", "ONLINE", 0);
  AddTab(tabs, Tab::TAB_RANK, "Sprites/UI/IconTrophy", "RANKING", 216);
  AddTab(tabs, Tab::TAB_SHOP, "Sprites/UI/IconShop", "SHOP", 432);
  // These rings repeat the x of the adventure and online tabs, -216 and 0; moving a tab means
  // moving its ring too.
  home.circleTouchAdventureMode = AddHint(tabs, "CircleTouchAdventureMode", UiKit::CENTER, {-216, 0}, {230, 90});
  home.circleTouchOnlineMode = AddHint(tabs, "CircleTouchOnlineMode", UiKit::CENTER, {0, 0}, {230, 90});

  // ---- the tab panels ----
  GameObject* cup = AddBandPanel(viewHome, "ViewCup");
  home.road = ViewMapCup2::Create(cup, CupController::NUM_LEVEL)->road;

  GameObject* adventure = AddBandPanel(viewHome, "ViewAdventurePanel");
  ViewAdventure::Create(adventure);

  GameObject* online = AddBandPanel(viewHome, "ViewOnlinePanel");
  GameObject* onlineRoot = UiKit::AddStretched(online, "ViewOnline");
  // Inactive before the component is added, so that ViewOnline wakes only once viewNoConnection
  // and viewDailyCup are set. The same is done for ViewDailyCup below.
  onlineRoot->SetActive(false);
  auto* viewOnline = onlineRoot->AddComponent<ViewOnline>();
  viewOnline->viewNoConnection = AddNotice(onlineRoot, "ViewNoConnection", "Sprites/UI/IconNoConnection",
                                           "NO CONNECTION", "Daily cups need the game server. Check your internet connection.");
  GameObject* cupsRoot = UiKit::AddStretched(onlineRoot, "ViewDailyCup");
  cupsRoot->SetActive(false);
  auto* dailyCup = cupsRoot->AddComponent<ViewDailyCup>();
  dailyCup->viewLoading = UiKit::AddLabel(cupsRoot, "ViewLoading", "LOADING...", 34, UiKit::CENTER, {0, 0}, {400, 50})->gameObject();
  dailyCup->viewNoCupFound = AddNotice(cupsRoot, "ViewNoCupFound", "Sprites/UI/IconTrophy", "NO CUP TODAY",
                                       "No daily cup is open right now. Come back later!");
  // The cards scroll sideways like the adventure maps.
  GameObject* viewport = UiKit::AddStretched(cupsRoot, "Viewport");
  Image* drag = viewport->AddComponent<Image>();
  // The clear image gives the viewport a surface to drag, also in the gaps between cards.
  drag->color = {0, 0, 0, 0};
  GameObject* list = UiKit::AddElement(viewport, "List", {0, 0.5f}, {0, 0}, {0, 0});
  RectTransform* listRect = RectTransform::Of(list);
  // The list is pinned to the viewport's left edge, fills its height and starts with zero width.
  // With the pivot on the left, any width it gains extends to the right.
  listRect->anchorMin = {0, 0};
  listRect->anchorMax = {0, 1};
  listRect->pivot = {0, 0.5f};
  listRect->sizeDelta = {0, 0};
  listRect->SetAnchoredPosition({0, 0});
  auto* cupScroll = viewport->AddComponent<ScrollRect>();
  cupScroll->content = listRect;
  cupScroll->vertical = false;
  cupScroll->movementType = ScrollRect::MovementType::CLAMPED;
  dailyCup->list = list;
  viewOnline->viewDailyCup = dailyCup;
  home.viewOnline = viewOnline;

  GameObject* rank = AddBandPanel(viewHome, "ViewRankPanel");
  GameObject* shop = AddBandPanel(viewHome, "ViewShopPanel");
  // Indexed by tab id, so the order has to match the ids in Tab. The rank and shop panels get no
  // content here but must keep their places.
  home.allView = {cup, adventure, online, rank, shop};

  // ---- the bottom: mode decorations, the button row ----
  GameObject* modeCup = UiKit::AddStretched(viewHome, "ViewModeCup");
  home.viewModeCup = modeCup;
  // PLAY and RACE have the same position and size in two separate parents, so only one of
  // viewModeCup and viewModeAdventure should be shown at a time.
  home.btnPlay = UiKit::AddPillButton(modeCup, "BtnPlay", "PLAY", "Green", BOTTOM_RIGHT, {-170, 74}, {300, 110});
  home.circleTouchBtnPlay = AddHint(modeCup, "CircleTouchBtnPlay", BOTTOM_RIGHT, {-170, 74}, {340, 150});
  // The box row of the cup tab, right above PLAY; drawn smaller than a box's own size so the
  // four fit between the road and the button.
  GameObject* boxes = UiKit::AddElement(modeCup, "ViewBoxes", BOTTOM_RIGHT, {-325, 220}, {876, 236});
  boxes->transform().localScale = {BOX_SCALE, BOX_SCALE, 1};
  ItemBox* afterWin = ItemBox::CreateRow(boxes);
  // The ring is a child of the box, so it shrinks with the row: 270 x 296 is drawn at about 194 x
  // 213.
  home.circleTouchBtnBoxTimerAfterWinRace =
      AddHint(afterWin->gameObject(), "CircleTouchBtnBoxTimerAfterWinRace", UiKit::CENTER, {0, 0}, {270, 296});

  GameObject* modeAdventure = UiKit::AddStretched(viewHome, "ViewModeAdventure");
  home.viewModeAdventure = modeAdventure;
  home.btnAdventure = UiKit::AddPillButton(modeAdventure, "BtnAdventure", "RACE", "Orange", BOTTOM_RIGHT, {-170, 74},
                                           {300, 110});

  // A button's lower edge is at 76 - 46 = 30, its caption is centred at 24 and, being 26 high,
  // ends 11 units above the screen edge.
  const float y = 76;  // the captions stay clear of the screen edge
  home.btnGarage = AddRowButton(viewHome, "BtnGarage", "Sprites/UI/IconGarage", "Orange", "GARAGE", BOTTOM_LEFT, {62, y});
  home.btnShop = AddRowButton(viewHome, "BtnShop", "Sprites/UI/IconShop", "Purple", "SHOP", BOTTOM_LEFT, {166, y});
  home.btnDailyMission =
      AddRowButton(viewHome, "BtnDailyMission", "Sprites/UI/IconMission", "Blue", "MISSIONS", BOTTOM_LEFT, {270, y});
  home.warningMission = AddBadge(home.btnDailyMission->gameObject(), "WarningMission");
  home.circleTouchBtnMission = AddHint(viewHome, "CircleTouchBtnMission", BOTTOM_LEFT, {270, y}, {130, 130});
  home.btnDailyReward =
      AddRowButton(viewHome, "BtnDailyReward", "Sprites/UI/IconCalendar", "Yellow", "DAILY", BOTTOM_LEFT, {374, y});
  home.btnPiggyBank = AddRowButton(viewHome, "BtnPiggyBank", "Sprites/UI/IconPiggy", "Red", "PIGGY", BOTTOM_LEFT, {478, y});
  home.viewPiggyBreakAble = AddBadge(home.btnPiggyBank->gameObject(), "ViewPiggyBreakAble");
  GameObject* bonus = UiKit::AddSliced(viewHome, "ViewPiggyBonusGem", "Sprites/UI/CounterBar", 30, 0.5f, BOTTOM_LEFT,
                                       {478, 150}, {150, 54})->gameObject();
  Image* bonusGem = UiKit::AddImage(bonus, "Icon", "Sprites/UI/IconGem", {0, 0.5f}, {8, 0}, {44, 44});
  bonusGem->raycastTarget = false;
  home.textPiggyBonusGem = UiKit::AddLabel(bonus, "Text", "+0", 28, UiKit::CENTER, {16, 0}, {90, 40});
  auto* pop = bonus->AddComponent<Animator>();
  // The state takes its name from the controller's constant, so whoever plays it by that name
  // finds it.
  AnimationClip show(HomeController::PIGGY_BONUS);
  show.Track("", AnimProperty::LOCAL_SCALE)
      .Key(0.0f, Vector3{0, 0, 1})
      .Key(0.5f, Vector3{1.1f, 1.1f, 1}, Ease::OUT_QUAD)
      .Key(0.7f, Vector3{1, 1, 1}, Ease::IN_OUT_QUAD)
      .Key(2.7f, Vector3{1, 1, 1});
  // The bonus pops up in 0.7 s, holds for 2 s and then deactivates its own object. To show it
  // again, the object has to be activated before the state is played.
  show.Track("", AnimProperty::ACTIVE).Key(0.0f, 1.0f).Key(2.7f, 0.0f);
  pop->AddState(std::move(show));
  bonus->SetActive(false);
  home.viewPiggyBonusGem = bonus;

  home.btnRank = AddRowButton(viewHome, "BtnRank", "Sprites/UI/IconTrophy", "Blue", "RANK", BOTTOM_LEFT, {582, y});
  home.btnHomeRewaded = UiKit::AddRoundButton(viewHome, "BtnHomeRewaded", "Sprites/UI/IconVideo", "Green", BOTTOM_LEFT,
                                              {686, y}, {ROUND, ROUND});
  // The caption says what the advert pays: "+10" and a gem, on the line of the other captions.
  home.textGemReward = UiKit::AddLabel(home.btnHomeRewaded->gameObject(), "TextGemReward", "+0", 20, {0.5f, 0},
                                       {-22, -6}, {80, 26});
  // Right alignment keeps the number against the gem whatever its length: the label ends 18 units
  // right of the button's middle and the gem begins at 19.
  home.textGemReward->alignment = TextAnchor::MIDDLE_RIGHT;
  UiKit::AddImage(home.btnHomeRewaded->gameObject(), "IconGem", "Sprites/UI/IconGem", {0.5f, 0}, {32, -6}, {26, 26})
      ->raycastTarget = false;
}
