/*
 * Shows received rewards as a row or grid of tiles and lets the player claim them or double the
 * coins with an advert. Prepare rebuilds the tiles from data and places them, Init hides the
 * buttons, has them grow in and plays the sound, and OnClaim sends the tiles off and reports the
 * close. The tiles list links these steps: Prepare fills it and OnClaim hands it to RewardFlights.
 */
#include "screens/dialogs/DialogGetReward.h"

#include <string>

#include "core/AppUtilsCurve.h"
#include "data/CarConfig.h"
#include "data/GameConfig.h"
#include "data/GameDataLinks.h"
#include "platform/Resources.h"
#include "platform/ui/RectTransform.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/RewardFlights.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr float TILE_SPACING = 74.0f;

GameObject* BuildDialogGetReward(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogGetReward::TYPE_NAME, "REWARD", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  UiKit::AddBodyText(body, "Message", "You received", 30, {0.5f, 1.0f}, {0, -24}, {600, 44});
  GameObject* items = UiKit::AddElement(body, "Items", UiKit::CENTER, {0, -16}, {680, 180});
  BaseButton* ok = frame.AddButton("BtnOK", "CLAIM", "Green");
  BaseButton* x2 = DialogGameOver::AddIconButton(frame, "BtnX2Coin", "x2 COINS", "Orange", "Sprites/UI/IconVideo");
  auto* view = frame.root->AddComponent<DialogGetReward>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnOK = ok;
  view->btnX2Coin = x2;
  view->itemParent = items;
  // Nine slots centred on slot 4: slot 0 is at x = -296, slot 4 at 0 and slot 8 at 296.
  for (int p = 0; p < 9; ++p) view->listItemPos[p] = {static_cast<float>(p - 4) * TILE_SPACING, 0};
  return frame.root;
}

std::string CarName(int carId) {
  // An unknown id, or no loaded config, gives a plain name such as "Car 7" instead of failing.
  const CarConfig* car = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(carId) : nullptr;
  return car ? car->name : "Car " + std::to_string(carId);
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogGetReward", BuildDialogGetReward);

std::vector<int> DialogGetReward::TargetPositions(int n) {
  // Neighbours are two slots apart and the sets are symmetric about slot 4, so the row stays
  // centred. An empty result tells Prepare to use the two-row grid.
  switch (n) {
    case 1: return {4};
    case 2: return {3, 5};
    case 3: return {2, 4, 6};
    case 4: return {1, 3, 5, 7};
    case 5: return {0, 2, 4, 6, 8};
    default: return {};
  }
}

void DialogGetReward::OnAwake() {
  if (btnOK) btnOK->onClick.AddListener([this] { OnClaim(); });
  if (btnX2Coin)
    btnX2Coin->onClick.AddListener([this] {
      WatchForDouble(data->bonusCoin, EViewId::DIALOG_GET_REWARD, EUIId::DIALOG_GET_REWARD_BTN_X2_COIN, WHERE_X2,
                     "DialogGetReward_X2Coin");
    });
}

void DialogGetReward::Prepare() {
  // Prepare may run again on the same dialog, so the old tiles, the pointers to them and the coin
  // amount are all reset together.
  UiKit::ClearChildren(itemParent);
  tiles.clear();
  itemCoin = nullptr;
  currentCoin = 0;
  // Types and values are paired by index, and entries beyond the shorter list are ignored.
  for (size_t i = 0; i < data->types.size() && i < data->values.size(); ++i) {
    ItemGetReward* tile = ItemGetReward::Create(itemParent);
    tile->Set(data->types[i], AppUtils::FormatNumber(data->values[i]));
    if (data->types[i] == IDialogGetReward::TYPE_COIN) {
      // Remembers the coin tile and its amount; with several coin entries the last one is kept.
      itemCoin = tile;
      currentCoin = data->values[i];
    }
    tiles.push_back(tile);
  }
  for (int carId : data->carIds) {
    ItemGetReward* tile = ItemGetReward::Create(itemParent);
    tile->SetCarItem(carId, CarName(carId));
    tiles.push_back(tile);
  }
  const int n = static_cast<int>(tiles.size());
  const std::vector<int> targets = TargetPositions(n);
  const Vector3 origin = itemParent->transform().GetPosition();
  for (int k = 0; k < n; ++k) {
    ItemGetReward* tile = tiles[k];
    RectTransform* rt = RectTransform::Of(tile->gameObject());
    if (targets.empty()) {
      // Six or more: two rows, as many as fit.
      const int perRow = (n + 1) / 2;
      // Seven tiles give perRow = 4, so tile 5 falls in row 1, column 1. That row holds three,
      // which makes its x offset 0, and the shorter row is centred too.
      const int row = k / perRow, col = k % perRow;
      const int inRow = row == 0 ? perRow : n - perRow;
      rt->SetAnchoredPosition(
          {(static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.0f) * (ItemGetReward::SIZE.x * 0.8f),
           row == 0 ? 46.0f : -46.0f});
      tile->gameObject()->transform().localScale = {0.62f, 0.62f, 1};
      tile->Show(0.3f * static_cast<float>(k));
      continue;
    }
    const int p = targets[k];
    rt->SetAnchoredPosition(flyFrom);
    tile->Show(0.3f + 0.1f * static_cast<float>(k));
    // The curve's target is the parent's position plus the slot offset. The first of three tiles
    // uses slot 2, so it flies to origin.x - 148 at the angle for slot 2; angles go by slot, not
    // by tile number.
    const Vector2 to = listItemPos[p];
    AppUtilsCurve::DoCurve(&tile->gameObject()->transform(), {origin.x + to.x, origin.y + to.y, origin.z},
                           CURVE_ANGLES[p], FLY_SECONDS, 0.0f);
  }
  ShowX2Offer(data->acceptX2Coin);
  // Laid out after the x2 offer is decided, since that settles which buttons the row has.
  if (btnOK) DialogFrame::LayoutButtons(btnOK->gameObject()->parent());
  HideButtons();
}

void DialogGetReward::Init() {
  HideButtons();
  GrowButtons(1.0f);
  UiSound::Play(static_cast<int>(ESound::GET_REWARD));
}

void DialogGetReward::OnClaim() {
  // A refused claim stops here, before anything is logged, flown or reported.
  if (!TakeClaim()) return;
  CSLogUIEvent::Send(EViewId::DIALOG_GET_REWARD, EUIId::DIALOG_GET_REWARD_BTN_CLAIM);
  // The flights need the tiles, so they start before the dialog is closed.
  RewardFlights::ToHomeCounters(tiles);
  if (!data->types.empty()) GameDataLinks::PushUpdateData();
  // Only the first car received is announced, even when there are several.
  if (!data->carIds.empty()) GameDataLinks::PushChangeCar(data->carIds.front());
  ReportAndClose(IDialogGetReward::ACTION_CLOSE);
}
