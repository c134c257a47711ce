/*
 * Shows seven reward days and collects the one that is due. Prepare asks DailyRewardData for the
 * state of each day and remembers the due tile in itemGetAble, which then decides the button's
 * label, the hint and what a press does. Collect takes the reward, ticks the tile and opens the
 * reward dialog; when that reports back, CloseLater waits a second and ends in Finish. The
 * finished flag makes the close happen once, whichever path gets there first.
 */
#include "screens/dialogs/DialogDailyReward.h"

#include <string>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "modes/DailyRewardData.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr Vector2 TILE{140, 118};
constexpr Vector2 BIG_TILE{220, 118};

ItemDailyReward* AddTile(GameObject* parent, int day, Vector2 position) {
  const Vector2 size = day == 7 ? BIG_TILE : TILE;
  GameObject* root = UiKit::AddElement(parent, "Day" + std::to_string(day), UiKit::CENTER, position, size);
  // The glow is a square 1.5 times the tile's width, 210 for an ordinary day and 330 for day 7, as
  // it turns behind a tile that is not square.
  Image* glow = UiKit::AddImage(root, "Glow", "Sprites/UI/Glow", UiKit::CENTER, {0, 0}, {size.x * 1.5f, size.x * 1.5f});
  glow->raycastTarget = false;
  Image* light = UiKit::AddSliced(root, "Light", "Sprites/UI/TileLight", 24, 1.0f, UiKit::CENTER, {0, 0},
                                  {size.x + 14, size.y + 14});
  light->raycastTarget = false;
  UiKit::AddSliced(root, "Back", "Sprites/UI/PanelInner", 24, 1.0f, UiKit::CENTER, {0, 0}, size)->raycastTarget = false;
  UiKit::AddLabel(root, "TextDay", "DAY " + std::to_string(day), 24, {0.5f, 1}, {0, -20}, {size.x - 16, 30});
  auto* tile = root->AddComponent<ItemDailyReward>();
  tile->day = day;
  tile->textValue = IconAmount::Create(root, "TextValue", day == 7 ? "Sprites/UI/IconCoins" : "Sprites/UI/IconCoin",
                                         "", 26, {0.5f, 0}, {0, 36}, {size.x - 14, 44});
  // Over the corner like a badge, clear of the day's title.
  Image* tick = UiKit::AddImage(root, "Tick", "Sprites/UI/IconCheck", {1, 1}, {0, 0}, {46, 46});
  tick->raycastTarget = false;
  tile->tick = tick->gameObject();
  tile->light = light->gameObject();
  tile->glow = glow->gameObject();
  Tweens::Rotate(&glow->gameObject()->transform(), -360, 9.0f)->SetEase(Ease::LINEAR).SetLoops(-1).SetLink(glow->gameObject());
  return tile;
}

GameObject* BuildDialogDailyReward(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogDailyReward::TYPE_NAME, "DAILY REWARD", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  auto* view = frame.root->AddComponent<DialogDailyReward>();
  // Tiles are 154 apart. Days 1 to 4 are centred at -231, -77, 77 and 231; days 5 and 6 at -271
  // and -117 in the lower row, leaving room for the wider day 7 at 150.
  const float step = TILE.x + 14;
  for (int day = 1; day <= 4; ++day)
    view->items[day - 1] = AddTile(body, day, {(static_cast<float>(day) - 2.5f) * step, 64});
  for (int day = 5; day <= 6; ++day)
    view->items[day - 1] = AddTile(body, day, {(static_cast<float>(day) - 6.5f) * step - 40, -70});
  view->items[6] = AddTile(body, 7, {step - 4, -70});
  view->btnCollect = frame.AddButton("BtnCollect", "COLLECT", "Green");
  view->textCollect =
      UiKit::AddBodyText(frame.content, "TextCollect", "Come back every day for bigger rewards!", 22, {0.5f, 0},
                         {0, 18}, {600, 28})->gameObject();
  view->textComeBack =
      UiKit::AddBodyText(frame.content, "TextComeBack", "Taken today. See you tomorrow!", 22, {0.5f, 0}, {0, 18},
                         {600, 28})->gameObject();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogDailyReward", BuildDialogDailyReward);

// The tick marks a taken day, light and glow mark the due one, and a day that can't be taken yet
// shows none of them.
void ItemDailyReward::SetState(int value) {
  state = value;
  tick->SetActive(value == STATE_GET);
  light->SetActive(value == STATE_GET_ABLE);
  glow->SetActive(value == STATE_GET_ABLE);
}

bool DialogDailyReward::HasDailyReward() { return DailyRewardData::HasDailyReward(); }

void DialogDailyReward::OnAwake() {
  btnCollect->onClick.AddListener([this] { Collect(); });
}

// Sets again whatever an earlier showing may have changed, including the button that Collect
// hides. Without configuration for a day its tile reads "-".
void DialogDailyReward::Prepare() {
  finished = false;
  itemGetAble = nullptr;
  for (ItemDailyReward* tile : items) {
    const DailyRewardConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetDailyRewardItemConfig(tile->day) : nullptr;
    tile->textValue.SetText(config ? AppUtils::FormatNumber(config->coin) : "-");
    // The state is stored as it comes, so the values of StateOfDay have to agree with the STATE
    // constants of ItemDailyReward.
    tile->SetState(DailyRewardData::StateOfDay(tile->day));
    if (tile->state == ItemDailyReward::STATE_GET_ABLE) itemGetAble = tile;
  }
  btnCollect->gameObject()->SetActive(true);
  btnCollect->gameObject()->GetComponentInChildren<Text>()->text = itemGetAble ? "COLLECT" : "OK";
  textCollect->SetActive(itemGetAble != nullptr);
  textComeBack->SetActive(itemGetAble == nullptr);
}

// Leaving by key still takes a due reward first. Finish then closes at once, and the reward
// dialog's callback finds finished set and starts no delayed close.
void DialogDailyReward::Update() {
  if (finished) return;
  if (Input::GetKeyDown(KeyCode::ESCAPE) || Input::GetKey(KeyCode::MENU)) {
    if (itemGetAble) Collect();
    Finish();
  }
}

// With nothing due the button reads "OK" and only closes the dialog.
void DialogDailyReward::Collect() {
  if (finished) return;
  if (!itemGetAble) {
    Finish();
    return;
  }
  // Taken before anything on screen changes, so a day without a result keeps its due tile and a
  // working button.
  const std::optional<int64_t> coins = DailyRewardData::Collect();
  if (!coins) return;  // no configuration for the day: stays untaken
  btnCollect->gameObject()->SetActive(false);
  itemGetAble->SetState(ItemDailyReward::STATE_GET);
  itemGetAble = nullptr;
  // The reward dialog can outlive this one, so its callback holds a handle and checks it before
  // touching any member.
  Handle<DialogDailyReward> self(this);
  IDialogGetReward([self](int) {
    if (self && !self->finished) self->StartRoutine(self->CloseLater());
  })
      .AddItem(IDialogGetReward::TYPE_COIN, *coins)
      .AcceptX2Coin(*coins)
      .Show();
}

// Finish checks the flag again, since a key press may have closed the dialog during the wait.
Routine DialogDailyReward::CloseLater() {
  co_await WaitForSeconds(1.0f);
  Finish();
}

void DialogDailyReward::Finish() {
  if (finished) return;
  finished = true;
  ReportAndClose(IDialogDailyReward::ACTION_CLOSE);
}
