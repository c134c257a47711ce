/*
 * Builds the shop panel in code and then drives it through the widget pointers that the builder
 * stores in the view. Prepare redraws the tiles, jumps to the tab named in the record and fills
 * the counters; a later UpdateDataEvent rewrites only the counters. The sections are stacked along
 * one running y that starts at 0 at the top of the content and grows more negative downwards.
 * SelectTab reads the section headers' positions back to work out how far to scroll, so the layout
 * and the scrolling have to agree on that coordinate system.
 */
#include "screens/dialogs/DialogShop.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "screens/widgets/IconAmount.h"
#include "services/ItemShop.h"

namespace {
constexpr Vector2 PANEL{1060, 650};
constexpr float TILE_GAP = 22.0f;
constexpr float HEADER_HEIGHT = 56.0f;
// Shared by the counters, the viewport, the content and the section headers, so their edges line
// up.
constexpr float VIEW_WIDTH = 940.0f;

struct TileSpec {
  const char* productId;
  const char* picture;
  const char* valueIcon;
};

// These products also have a tile in their own section further down. The same product id then has
// two entries in view->tiles, and Prepare draws both.
const TileSpec OFFERS[] = {{"coin_pack_4", "Sprites/UI/ShopCoins_4", "Sprites/UI/IconCoin"},
                           {"booster_speed_20", "Sprites/UI/IconBoosterSpeed", "Sprites/UI/IconBoosterSpeed"},
                           {"booster_fuel_20", "Sprites/UI/IconBoosterFuel", "Sprites/UI/IconBoosterFuel"}};
const TileSpec COINS[] = {{"coin_pack_1", "Sprites/UI/ShopCoins_1", "Sprites/UI/IconCoin"},
                          {"coin_pack_2", "Sprites/UI/ShopCoins_2", "Sprites/UI/IconCoin"},
                          {"coin_pack_3", "Sprites/UI/ShopCoins_3", "Sprites/UI/IconCoin"},
                          {"coin_pack_4", "Sprites/UI/ShopCoins_4", "Sprites/UI/IconCoin"}};
const TileSpec BOOSTERS[] = {{"booster_speed_5", "Sprites/UI/IconBoosterSpeed", "Sprites/UI/IconBoosterSpeed"},
                             {"booster_jump_5", "Sprites/UI/IconBoosterJump", "Sprites/UI/IconBoosterJump"},
                             {"booster_fuel_5", "Sprites/UI/IconBoosterFuel", "Sprites/UI/IconBoosterFuel"},
                             {"booster_speed_20", "Sprites/UI/IconBoosterSpeed", "Sprites/UI/IconBoosterSpeed"},
                             {"booster_jump_20", "Sprites/UI/IconBoosterJump", "Sprites/UI/IconBoosterJump"},
                             {"booster_fuel_20", "Sprites/UI/IconBoosterFuel", "Sprites/UI/IconBoosterFuel"}};

// A section: its anchor (the header) at y below the content's top, then rows of four tiles.
// Returns the y below it.
template <size_t N>
float AddSection(DialogShop* view, GameObject* content, int tab, const char* title, const TileSpec (&specs)[N], float y) {
  // The position is the header's centre, hence the half height: with y = 0 the centre lies at -28
  // and the top edge at 0. SelectTab undoes the same half height.
  GameObject* anchor = UiKit::AddElement(content, std::string("Section") + std::to_string(tab), {0, 1},
                                         {VIEW_WIDTH / 2, y - HEADER_HEIGHT / 2}, {VIEW_WIDTH, HEADER_HEIGHT});
  UiKit::AddLabel(anchor, "Title", title, 32, {0, 0.5f}, {160, 0}, {300, HEADER_HEIGHT});
  // SelectTab reads this slot without a null check, so each of the four tabs needs an anchor here.
  view->listOb[tab] = anchor;
  y -= HEADER_HEIGHT;
  // Four tiles have three gaps between them; the width left over is split evenly between the two
  // sides.
  const float rowWidth = 4 * ItemShop::SIZE.x + 3 * TILE_GAP;
  const float left = (VIEW_WIDTH - rowWidth) / 2;
  for (size_t i = 0; i < N; ++i) {
    // Column is i % 4 and row is i / 4, so tile 5 sits in column 1 of row 1. The row division must
    // stay in integers; casting i first would give fractional rows.
    const float x = left + static_cast<float>(i % 4) * (ItemShop::SIZE.x + TILE_GAP) + ItemShop::SIZE.x / 2;
    const float top = y - static_cast<float>(i / 4) * (ItemShop::SIZE.y + TILE_GAP);
    view->tiles.push_back(ItemShop::Create(content, specs[i].productId, specs[i].picture, specs[i].valueIcon,
                                           {x, top - ItemShop::SIZE.y / 2}));
  }
  // Rounds up to whole rows: 3 or 4 tiles take one row, 6 take two. The returned y includes a gap
  // below the last row, which keeps the next header clear of it.
  const size_t rows = (N + 3) / 4;
  return y - rows * (ItemShop::SIZE.y + TILE_GAP);
}

GameObject* BuildDialogShop(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogShop::TYPE_NAME, "SHOP", PANEL);
  auto* view = frame.root->AddComponent<DialogShop>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnClose = frame.AddCloseButton();
  GameObject* area = frame.content;

  // What the player holds.
  GameObject* counters = UiKit::AddElement(area, "Counters", {0.5f, 1}, {0, -30}, {VIEW_WIDTH, 48});
  // icons, widths and texts are parallel arrays: entry i of each describes the same counter, so
  // they must be reordered or extended together with the loop's limit of 5.
  const char* icons[] = {"Sprites/UI/IconCoin", "Sprites/UI/IconGem", "Sprites/UI/IconBoosterSpeed",
                         "Sprites/UI/IconBoosterJump", "Sprites/UI/IconBoosterFuel"};
  const float widths[] = {220, 160, 120, 120, 120};
  Text** texts[] = {&view->textCoin, &view->textGem, &view->textBoosterSpeed, &view->textBoosterJump,
                    &view->textBoosterFuel};
  // x is the left edge of the next counter, measured from the middle of the row. It starts at
  // -440, so the first counter is centred at -330 and the second begins at -200.
  float x = -VIEW_WIDTH / 2 + 30;
  for (int i = 0; i < 5; ++i) {
    IconAmount counter = IconAmount::Create(counters, std::string("Counter") + std::to_string(i), icons[i], "0",
                                                28, UiKit::CENTER, {x + widths[i] / 2, 0}, {widths[i], 44});
    *texts[i] = counter.text;
    x += widths[i] + 20;
  }

  // The tabs.
  const char* labels[] = {"OFFERS", "COINS", "GEMS", "BOOSTERS"};
  // The order is the tab index that OnAwake passes to SelectTab, so it has to match the order of
  // listOb.
  const char* names[] = {"BtnTabOffer", "BtnTabCoin", "BtnTabDiamond", "BtnTabBooster"};
  // Subtracting 1.5 centres the four buttons: they land at -339, -113, 113 and 339, with 20 units
  // between neighbours.
  for (int t = 0; t < 4; ++t)
    view->tabs[t] = UiKit::AddPillButton(area, names[t], labels[t], "Blue", {0.5f, 1},
                                         {(static_cast<float>(t) - 1.5f) * 226, -96}, {206, 64});

  // The scrolling list.
  const float viewTop = 136;
  // The list takes the height left under the counters and tabs, less a margin of 10 at the bottom.
  const Vector2 viewSize{VIEW_WIDTH, frame.ContentSize().y - viewTop - 10};
  GameObject* viewport = UiKit::AddElement(area, "ScrollView", {0.5f, 1}, {0, -viewTop - viewSize.y / 2}, viewSize);
  viewport->AddComponent<RectMask>();
  // An almost transparent surface over the whole viewport, so that a drag starting between two
  // tiles has something to hit.
  Image* hit = viewport->AddComponent<Image>();
  hit->color = Color{0, 0, 0, 0.06f};
  // The height of 100 is provisional; it is replaced once all the sections have been placed.
  GameObject* content = UiKit::AddElement(viewport, "Content", {0.5f, 1}, {0, 0}, {VIEW_WIDTH, 100});
  RectTransform* crt = RectTransform::Of(content);
  // With the pivot on the top edge the content grows downwards when its height is set, and an
  // anchored y of 0 means scrolled to the top. SelectTab depends on both.
  crt->pivot = {0.5f, 1};
  crt->SetAnchoredPosition({0, 0});

  float y = 0;
  y = AddSection(view, content, IDialogShop::TAB_OFFER, "BEST VALUE", OFFERS, y);
  y = AddSection(view, content, IDialogShop::TAB_COIN, "COINS", COINS, y);
  // Gems are earned in play; the configuration sells none for money.
  {
    // This section has a text panel instead of product tiles, so it is laid out by hand. It must
    // lower y by the header, the panel and a gap, as AddSection does, or the boosters would
    // overlap it.
    GameObject* anchor = UiKit::AddElement(content, "Section2", {0, 1}, {VIEW_WIDTH / 2, y - HEADER_HEIGHT / 2},
                                           {VIEW_WIDTH, HEADER_HEIGHT});
    UiKit::AddLabel(anchor, "Title", "GEMS", 32, {0, 0.5f}, {160, 0}, {300, HEADER_HEIGHT});
    view->listOb[IDialogShop::TAB_GEM] = anchor;
    y -= HEADER_HEIGHT;
    const Vector2 size{4 * ItemShop::SIZE.x + 3 * TILE_GAP, 150};
    GameObject* tile = UiKit::AddElement(content, "GemInfo", {0, 1}, {VIEW_WIDTH / 2, y - size.y / 2}, size);
    UiKit::AddSliced(tile, "Back", "Sprites/UI/PanelInner", 24, 1.0f, UiKit::CENTER, {0, 0}, size)->raycastTarget = false;
    UiKit::AddImage(tile, "Picture", "Sprites/UI/IconGem", {0, 0.5f}, {90, 0}, {100, 100})->raycastTarget = false;
    // The sums put the text's left edge at 190, clear of the picture that ends at 140, and leave
    // 30 free on the right.
    UiKit::AddBodyText(tile, "Text",
                       "Gems are not sold for money in this game.\nWin cup races to fill the piggy bank, open chests "
                       "and finish missions to earn them.",
                       24, {0, 0.5f}, {180 + (size.x - 200) / 2, 0}, {size.x - 220, 130});
    y -= size.y + TILE_GAP;
  }
  y = AddSection(view, content, IDialogShop::TAB_BOOSTER, "BOOSTERS", BOOSTERS, y);
  // y is negative by now, so -y is the total height used; 10 more leaves room at the bottom.
  crt->sizeDelta = {VIEW_WIDTH, -y + 10};

  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->content = crt;
  scroll->horizontal = false;
  view->scrollView = scroll;
  view->contentPanel = crt;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogShop", BuildDialogShop);

void DialogShop::DeclareEvents(EventTable& events) {
  // The base class registers its own events first; leaving this call out would drop them.
  BaseDialog::DeclareEvents(events);
  events.On(&DialogShop::OnUpdateData);
}

void DialogShop::OnAwake() {
  btnClose->onClick.AddListener([this] { ReportAndClose(IDialogShop::ACTION_CLOSE); });
  // t is captured by value because the loop variable is gone by the time a button is pressed.
  for (int t = 0; t < 4; ++t) tabs[t]->onClick.AddListener([this, t] { SelectTab(t); });
}

void DialogShop::Prepare() {
  // No tab equals -1, so SelectTab repaints the buttons even when the dialog opens on the tab it
  // last showed.
  currentTabSelect = -1;
  for (ItemShop* tile : tiles) tile->Draw();
  // A tab outside the range opens the nearest one, so 7 opens tab 3; SelectTab alone would ignore
  // it and leave no tab chosen.
  SelectTab(std::clamp(data->tab, 0, 3));
  WriteCounters();
}

void DialogShop::OnUpdateData(const UpdateDataEvent&) { WriteCounters(); }

void DialogShop::WriteCounters() {
  const GameData* profile = GameData::DATA.get();
  // Without a profile the counters keep their previous text.
  if (!profile) return;
  textCoin->text = AppUtils::FormatNumber(profile->coin);
  textGem->text = AppUtils::FormatNumber(profile->gem);
  textBoosterSpeed->text = AppUtils::FormatNumber(static_cast<int64_t>(profile->itemData.boosterSpeed));
  textBoosterJump->text = AppUtils::FormatNumber(static_cast<int64_t>(profile->itemData.boosterJump));
  textBoosterFuel->text = AppUtils::FormatNumber(static_cast<int64_t>(profile->itemData.boosterFuel));
}

void DialogShop::SelectTab(int tab) {
  if (tab < 0 || tab > 3) return;
  // Only the repainting is skipped for the current tab. The scrolling below still runs, so
  // pressing the same tab again returns to its header.
  if (tab != currentTabSelect) {
    currentTabSelect = tab;
    for (int t = 0; t < 4; ++t) tabs[t]->GetComponent<Image>()->sprite = spriteButtons[t == tab ? 1 : 0];
  }
  // The section's header comes to the top of the view (as far as the list reaches).
  scrollView->StopMovement();
  RectTransform* anchor = RectTransform::Of(listOb[tab]);
  // Turns the header's centre into the distance from the content's top to the header's top edge: a
  // centre at -328 with a height of 56 gives 300.
  const float fromTop = -(anchor->AnchoredPosition().y + anchor->sizeDelta.y / 2);
  // sizeDelta is the real height only because the viewport is anchored to a point; with stretched
  // anchors it would be a difference from the parent.
  const float viewHeight = RectTransform::Of(scrollView->gameObject())->sizeDelta.y;
  // Content shorter than the view gives 0, so it cannot be scrolled at all.
  const float maxScroll = std::max(0.0f, contentPanel->sizeDelta.y - viewHeight);
  // A positive y moves the content up. With 1200 of content in a view of 400 the limit is 800, so
  // a header at 900 stops 100 below the top instead of leaving empty space under the list.
  contentPanel->SetAnchoredPosition({0, std::min(fromTop, maxScroll)});
}
