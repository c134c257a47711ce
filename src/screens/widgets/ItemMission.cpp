/*
 * Shows one mission slot and handles its claim and dismiss buttons. The row keeps only a slot
 * index; Draw fetches the slot's mission from the shared MissionData and sets every part from it,
 * or shows the empty view and asks for a refill. A tap on either button changes the slot in
 * MissionData first, and AfterSlotChange then redraws, with a flip if a mission is there to show.
 * While the flip runs, both buttons are ignored, because the row still shows the old mission until
 * the halfway point.
 */
#include "screens/widgets/ItemMission.h"

#include <string>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "modes/LevelData.h"
#include "modes/MissionData.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "screens/widgets/IconAmount.h"

namespace {
// Shared by the bar's back, its fill and its text, so that they stay aligned; the reward strip
// below takes its width from it too.
constexpr Vector2 BAR_SIZE{230, 30};

// Null until the mission data exists, so each caller checks the result before using it.
MissionData* Missions() { return MissionData::DATA.get(); }

// A reward part: its icon and amount, placed in the reward strip.
GameObject* AddRewardPart(GameObject* parent, const std::string& name, const std::string& sprite, Text** text) {
  // Every part starts at x 0 with an empty text; Draw spreads out the ones that are needed and
  // fills in their amounts.
  IconAmount v = IconAmount::Create(parent, name, sprite, "", 24, {0, 0.5f}, {0, 0}, {92, 36});
  *text = v.text;
  return v.root;
}
}  // namespace

const char* ItemMission::TypeIcon(int missionType) {
  // There is no default case: a value outside the enum, such as the -1 Draw passes for a mission
  // without config, falls through to the star below.
  switch (static_cast<MissionType>(missionType)) {
    case MissionType::RACE: return "Sprites/UI/IconMissionDrive";
    case MissionType::COLLECT_COIN: return "Sprites/UI/IconCoin";
    case MissionType::AIR_TIME: return "Sprites/UI/IconMissionAir";
    case MissionType::FLIP: return "Sprites/UI/IconMissionFlip";
  }
  return "Sprites/UI/IconStar";
}

ItemMission* ItemMission::Create(GameObject* parent, int slot, Vector2 position) {
  GameObject* root = UiKit::AddElement(parent, "ItemMission" + std::to_string(slot), {0.5f, 1}, position, SIZE);
  // All that the flip squeezes hangs under content. The notify bubble is added to root instead, so
  // a flip leaves its scale alone.
  GameObject* content = UiKit::AddStretched(root, "Content");
  UiKit::AddSliced(content, "Back", "Sprites/UI/PanelInner", 24, 1.0f, UiKit::CENTER, {0, 0}, SIZE)->raycastTarget = false;

  Image* icon = UiKit::AddImage(content, "Icon", "Sprites/UI/IconStar", {0, 0.5f}, {58, 0}, {76, 76});
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  // Sits on the same spot as the plain icon; Draw turns on one of the two, depending on whether
  // the mission names a map.
  GameObject* mapView = UiKit::AddElement(content, "ViewIconMap", {0, 0.5f}, {58, 0}, {96, 96});
  Image* mapIcon = UiKit::AddImage(mapView, "IconMap", "Sprites/UI/IconMissionMap", UiKit::CENTER, {0, 8}, {72, 72});
  mapIcon->raycastTarget = false;
  Text* mapName = UiKit::AddLabel(mapView, "TextMapName", "", 18, {0.5f, 0}, {0, 6}, {108, 24});
  Image* car = UiKit::AddImage(mapView, "IconCar", "", {1, 1}, {-4, -14}, {64, 38});
  car->preserveAspect = true;
  car->raycastTarget = false;

  Text* name = UiKit::AddBodyText(content, "TextName", "", 24, {0, 0.5f}, {190, 6}, {160, 84});
  GameObject* bar = UiKit::AddElement(content, "Bar", {0, 0.5f}, {400, 16}, BAR_SIZE);
  Image* barBack = UiKit::AddSliced(bar, "Back", "Sprites/UI/BarBack", 12, 1.0f, UiKit::CENTER, {0, 0}, BAR_SIZE);
  barBack->raycastTarget = false;
  Image* fill = UiKit::AddSliced(bar, "Fill", "Sprites/UI/BarFill", 12, 1.0f, UiKit::CENTER, {0, 0}, BAR_SIZE);
  // The filled type is what lets Draw show progress through fillAmount alone, without resizing the
  // bar.
  fill->type = Image::Type::FILLED;
  fill->fillMethod = ImageFill::Method::HORIZONTAL;
  fill->raycastTarget = false;
  Text* progressText = UiKit::AddLabel(bar, "TextProgress", "", 22, UiKit::CENTER, {0, 0}, {BAR_SIZE.x, BAR_SIZE.y + 4});
  GameObject* reward = UiKit::AddElement(content, "ViewReward", {0, 0.5f}, {400, -26}, {BAR_SIZE.x + 40, 36});

  // The component has to exist before the reward parts are built, since AddRewardPart writes each
  // text pointer straight into its fields.
  auto* view = root->AddComponent<ItemMission>();
  view->rewardCoin = AddRewardPart(reward, "RewardCoin", "Sprites/UI/IconCoin", &view->textRewardCoin);
  view->rewardBoosterSpeed =
      AddRewardPart(reward, "RewardBoosterSpeed", "Sprites/UI/IconBoosterSpeed", &view->textRewardBoosterSpeed);
  view->rewardBoosterJump =
      AddRewardPart(reward, "RewardBoosterJump", "Sprites/UI/IconBoosterJump", &view->textRewardBoosterJump);
  view->rewardBoosterFuel =
      AddRewardPart(reward, "RewardBoosterFuel", "Sprites/UI/IconBoosterFuel", &view->textRewardBoosterFuel);

  Image* glow = UiKit::AddImage(content, "Claim", "Sprites/UI/Glow", {1, 0.5f}, {-110, 0}, {190, 190});
  glow->raycastTarget = false;
  BaseButton* claimButton = UiKit::AddPillButton(content, "BtnClaim", "CLAIM", "Green", {1, 0.5f}, {-110, 0}, {160, 58});
  // A child of the map view, so it disappears with it when the mission has no map.
  Image* claim2 = UiKit::AddImage(mapView, "Claim2", "Sprites/UI/IconCheck", {0, 1}, {10, -10}, {34, 34});
  claim2->raycastTarget = false;
  BaseButton* dismiss = UiKit::AddRoundButton(content, "BtnDismiss", "Sprites/UI/IconClose", "Red", {1, 1}, {-10, -10}, {40, 40});
  Image* circle = UiKit::AddImage(content, "CircleTouch", "Sprites/UI/TouchCircle", {1, 0.5f}, {-110, 0}, {90, 90});
  circle->raycastTarget = false;
  // Pulses between scale 1 and 1.25 without end, 0.6 s each way. The link ties the endless tween
  // to the circle's lifetime.
  Tweens::Scale(&circle->gameObject()->transform(), {1.25f, 1.25f, 1}, 0.6f)
      ->SetEase(Ease::IN_OUT_SINE)
      .SetLoops(-1, LoopType::YOYO)
      .SetLink(circle->gameObject());
  GameObject* none = UiKit::AddLabel(content, "NoMission", "No Mission", 34, UiKit::CENTER, {-80, 0}, {380, 60})->gameObject();
  GameObject* notify = UiKit::AddElement(root, "Notify", {1, 1}, {-110, 18}, {220, 44});
  UiKit::AddSliced(notify, "Back", "Sprites/UI/PanelInner", 18, 0.8f, UiKit::CENTER, {0, 0}, {220, 44})->color =
      Color::FromRgb(0xfff2c4);
  UiKit::AddBodyText(notify, "Text", "Not finished yet", 22, UiKit::CENTER, {0, 0}, {210, 40});
  notify->SetActive(false);

  view->index = slot;
  view->content = content;
  view->textName = name;
  view->textProgress = progressText;
  view->progress = fill;
  view->claim = glow->gameObject();
  view->claim2 = claim2->gameObject();
  view->noMission = none;
  view->btnClaim = claimButton;
  // Relies on the pill button having a child named "Text" that holds its label; Draw changes that
  // label between CLAIM and GO!.
  view->textClaim = claimButton->gameObject()->FindChild("Text")->GetComponent<Text>();
  view->icon = icon;
  view->notify = notify;
  view->btnClose = dismiss;
  view->viewIconMap = mapView;
  view->textMapName = mapName;
  view->iconCar = car->gameObject();
  view->circleTouch = circle->gameObject();
  view->viewReward = reward;
  return view;
}

void ItemMission::OnAwake() {
  // This is the only place the buttons are wired, so a button that is still null when this runs
  // gets no listener.
  if (btnClaim) btnClaim->onClick.AddListener([this] { OnClaim(); });
  if (btnClose) btnClose->onClick.AddListener([this] { OnDismiss(); });
}

// Safe to repeat at any time: the mission is fetched again on each call, and both branches set the
// visibility of the shared parts, so nothing is left over from the mission drawn before.
void ItemMission::Draw() {
  MissionData* missions = Missions();
  itemData = missions ? missions->GetMissionItemData(index) : nullptr;
  if (!itemData) {
    noMission->SetActive(true);
    btnClose->gameObject()->SetActive(false);
    for (GameObject* o : {icon->gameObject(), viewIconMap, claim, claim2, circleTouch, viewReward,
                          textName->gameObject(), textProgress->gameObject()->parent(), btnClaim->gameObject()})
      o->SetActive(false);
    // An empty slot tries to get its next mission straight away. If one arrives, the second Draw
    // takes the filled path and undoes the hiding above; otherwise the "No Mission" view stays.
    if (missions && missions->RunAndGetNextMission(index, true)) Draw();
    return;
  }
  // Decides the row's whole look: a finished mission gets the glow and the green CLAIM button and
  // loses its dismiss button, while an unfinished one gets a grey GO! button and can be dismissed.
  const bool claimable = itemData->ClaimAble();
  noMission->SetActive(false);
  textName->gameObject()->SetActive(true);
  textProgress->gameObject()->parent()->SetActive(true);
  btnClaim->gameObject()->SetActive(true);
  viewReward->SetActive(true);
  textName->text = itemData->Name();
  textProgress->text = itemData->ProgressStr();
  progress->fillAmount = itemData->Progress();
  claim->SetActive(claimable);
  btnClose->gameObject()->SetActive(!claimable);
  textClaim->text = claimable ? "CLAIM" : "GO!";
  btnClaim->GetComponent<Image>()->sprite = claimable ? "Sprites/UI/ButtonPill_Green" : "Sprites/UI/ButtonPill_Grey";
  // A mission may come without a config. The pointer is then null, and the row falls back to the
  // star icon, no reward parts and no map.
  const MissionItemConfig* config = itemData->itemConfig ? &*itemData->itemConfig : nullptr;
  icon->sprite = TypeIcon(config ? config->type : -1);
  const int lastLevel = LevelData::DATA ? LevelData::DATA->lastLevelUnlock : 1;
  // The touch hint is for beginners: only the first slot shows it, only when there is something to
  // claim, and only while the last unlocked level is below 3.
  circleTouch->SetActive(index == 0 && claimable && lastLevel < 3);

  // The reward strip: the parts above 0, side by side.
  const MissionItemRewardConfig reward = config ? config->reward : MissionItemRewardConfig{};
  struct Part {
    GameObject* view;
    Text* text;
    int64_t amount;
  } parts[] = {{rewardCoin, textRewardCoin, reward.coin},
               {rewardBoosterSpeed, textRewardBoosterSpeed, reward.boosterSpeed},
               {rewardBoosterJump, textRewardBoosterJump, reward.boosterJump},
               {rewardBoosterFuel, textRewardBoosterFuel, reward.boosterFuel}};
  // x is the left edge of the next part, and each part is placed by its centre. With parts 92
  // wide, coin sits at 46 and moves x to 98 (92 + 6); the next booster sits at 144 and moves x to
  // 182 (92 - 8). A part with amount 0 is skipped and leaves no gap.
  float x = 0;
  for (const Part& part : parts) {
    part.view->SetActive(part.amount > 0);
    if (part.amount <= 0) continue;
    part.text->text = AppUtils::FormatSortNumber(part.amount);
    RectTransform* rt = RectTransform::Of(part.view);
    rt->SetAnchoredPosition({x + rt->sizeDelta.x / 2, 0});
    x += rt->sizeDelta.x + (part.view == rewardCoin ? 6 : -8);
  }

  // A negative id means the mission asks for no particular map or car; 0 is a valid id, hence the
  // >= 0 tests below.
  const int mapId = config ? config->requriedMapId : -1;
  const int carId = config ? config->requriedCarId : -1;
  icon->gameObject()->SetActive(mapId < 0);
  viewIconMap->SetActive(mapId >= 0);
  claim2->SetActive(mapId >= 0 && claimable);
  if (mapId >= 0) {
    const auto* level = GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(mapId) : nullptr;
    // Without a matching level config the name is made from the id, for example "Map 4".
    textMapName->text = level ? level->name : "Map " + std::to_string(mapId);
    iconCar->SetActive(carId >= 0);
    if (carId >= 0) iconCar->GetComponent<Image>()->sprite = "Sprites/Car/Skins/Car_" + std::to_string(carId) + "_0";
  }
}

// Squeezes the content to zero width, redraws it there, where the change can't be seen, and widens
// it again, 0.3 s each way. The callbacks hold a Handle rather than a bare this, because the row
// may be destroyed before a tween ends.
void ItemMission::DrawFlip() {
  Transform* t = &content->transform();
  // Clears tweens still running on the content so that an older one doesn't fight over its scale.
  Tweens::Kill(content);
  flipping = true;
  Handle<ItemMission> self(this);
  Tweens::Scale(t, {0, 1, 1}, FLIP_SECONDS)->SetEase(Ease::IN_QUAD).SetLink(content).OnComplete([self, t] {
    if (!self) return;
    self->Draw();
    Tweens::Scale(t, {1, 1, 1}, FLIP_SECONDS)->SetEase(Ease::OUT_QUAD).SetLink(self->content).OnComplete([self] {
      if (self) self->flipping = false;
    });
  });
}

void ItemMission::OnClaim() {
  MissionData* missions = Missions();
  if (!missions || flipping) return;
  // Another row's refill may have reordered the list since this row drew.
  itemData = missions->GetMissionItemData(index);
  if (!itemData) return;
  // The button also takes taps while it reads GO!. Such a tap only shows the "Not finished yet"
  // bubble.
  if (!itemData->ClaimAble()) {
    notify->SetActive(true);
    // Restarting the timer gives a repeated tap the full 2 seconds; the older routine would
    // otherwise hide the bubble early.
    if (notifyRoutine) StopRoutine(notifyRoutine);
    notifyRoutine = StartRoutine(HideNotifyLater());
    return;
  }
  // Nothing paid means the slot is left as drawn, with no dialog and no flip.
  const auto paid = missions->ClaimReward(index);
  if (!paid) return;
  IDialogGetReward reward;
  // Only amounts above 0 become tiles in the dialog, and coins alone also get the double offer.
  if (paid->coin > 0) reward.AddItem(IDialogGetReward::TYPE_COIN, paid->coin).AcceptX2Coin(paid->coin);
  if (paid->boosterSpeed > 0) reward.AddItem(IDialogGetReward::TYPE_BOOSTER_SPEED, paid->boosterSpeed);
  if (paid->boosterJump > 0) reward.AddItem(IDialogGetReward::TYPE_BOOSTER_JUMP, paid->boosterJump);
  if (paid->boosterFuel > 0) reward.AddItem(IDialogGetReward::TYPE_BOOSTER_FUEL, paid->boosterFuel);
  reward.Show();
  // The slot is looked up again after the claim, because the mission there now decides between a
  // flip and the empty view.
  AfterSlotChange(missions->GetMissionItemData(index) != nullptr);
}

void ItemMission::OnDismiss() {
  MissionData* missions = Missions();
  if (!missions || flipping || !missions->GetMissionItemData(index)) return;
  // Moves the slot on without opening a reward dialog; a null result means there is no next
  // mission for it.
  AfterSlotChange(missions->ClaimAndGetNextMission(index, true) != nullptr);
}

void ItemMission::AfterSlotChange(bool hasNext) {
  if (hasNext) {
    DrawFlip();
  } else {
    // With no mission left there is nothing to flip to, so the empty view appears at once, and
    // Draw makes its own attempt to refill the slot.
    Draw();
  }
}

Routine ItemMission::HideNotifyLater() {
  co_await WaitForSeconds(NOTIFY_SECONDS);
  notify->SetActive(false);
  // Clearing the id tells OnClaim that no timer is running, so it won't try to stop a finished
  // routine.
  notifyRoutine = {};
}
