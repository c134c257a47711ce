/*
 * Shows one reward chest and handles taps on it. Create builds all the parts once, and DisplayBox
 * then switches them on or off from the stored BoxItemData, so the widget keeps no copy of the
 * progress. OnTap starts a timer, opens a dialog, opens the chest or explains the chest in a
 * bubble, depending on that record. Whatever changes the record, be it a tap, an unlock event or
 * the end of a countdown, is followed by another DisplayBox.
 */
#include "screens/widgets/ItemBox.h"

#include "data/BoxConfig.h"
#include "data/MyClock.h"
#include "modes/BoxData.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/IDialogBoxInfo.h"
#include "screens/dialogs/IDialogOpenBox.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "sound/ESound.h"

namespace {
// The sprite name contains the enum's numeric value, so renumbering ChestType changes the
// pictures.
std::string ChestSprite(ChestType type) { return "Sprites/Items/Chest_" + std::to_string(static_cast<int>(type)); }

// Null when BoxData is not loaded, and callers have to expect that. With create false it asks only
// for an existing record.
BoxItemData* Record(BoxType type, bool create) {
  return BoxData::DATA ? BoxData::DATA->GetBoxItemData(static_cast<int>(type), create) : nullptr;
}
}  // namespace

std::string ItemBox::HelpText(BoxType type) {
  switch (type) {
    case BoxType::COLLECT_STAR: return "Collect stars on adventure maps to fill this chest";
    case BoxType::TIMER: return "A free chest opens when its time is up";
    case BoxType::WIN_SOME_RACE: return "Win cup races to fill this chest";
    case BoxType::TIMER_AFTER_WIN_RACE: return "Win a cup race to earn a chest";
    default: return "";
  }
}

ItemBox* ItemBox::Create(GameObject* parent, BoxType type, ChestType look, Vector2 anchor, Vector2 position) {
  // The background is the button's own picture, so a press anywhere on the box reaches it.
  Image* back = UiKit::AddSliced(parent, "ItemBox" + std::to_string(static_cast<int>(type)), "Sprites/UI/BoxBack", 30,
                                 1.0f, anchor, position, SIZE);
  GameObject* root = back->gameObject();
  GameObject* filled = UiKit::AddElement(root, "BodyFilled", UiKit::CENTER, {0, 22}, {150, 142});
  Image* chest = UiKit::AddImage(filled, "Chest", ChestSprite(look), UiKit::CENTER, {0, 0}, {150, 142});
  chest->preserveAspect = true;
  chest->raycastTarget = false;
  GameObject* empty = UiKit::AddElement(root, "BodyEmpty", UiKit::CENTER, {0, 22}, {150, 142});
  Image* ghost = UiKit::AddImage(empty, "Chest", ChestSprite(look), UiKit::CENTER, {0, 0}, {150, 142});
  ghost->preserveAspect = true;
  ghost->raycastTarget = false;
  // The empty state reuses the chest picture as a dark, faint silhouette behind the plus sign.
  ghost->color = Color{0.15f, 0.17f, 0.28f, 0.35f};
  Image* plus = UiKit::AddImage(empty, "Add", "Sprites/UI/IconPlus", UiKit::CENTER, {0, 0}, {64, 64});
  plus->raycastTarget = false;

  GameObject* info = UiKit::AddElement(root, "ViewInfo", {0.5f, 0}, {0, 34}, {SIZE.x - 20, 48});
  Image* icon = UiKit::AddImage(info, "Icon", "Sprites/UI/IconStar", {0, 0.5f}, {30, 0}, {40, 40});
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Text* progress = UiKit::AddLabel(info, "Progress", "", 30, UiKit::CENTER, {16, 0}, {130, 44});
  Text* clockText = UiKit::AddLabel(info, "Clock", "", 28, UiKit::CENTER, {0, 0}, {SIZE.x - 24, 44});
  auto* clock = clockText->gameObject()->AddComponent<MyClock>();
  Text* open = UiKit::AddLabel(root, "TextOpen", "OPEN!", 36, {0.5f, 0}, {0, 34}, {SIZE.x - 20, 48});
  open->color = Color::FromRgb(0xffd84a);
  // Inside the box's light top strip, where it reads over the chest's lid.
  Text* tap = UiKit::AddLabel(root, "TapToUnlock", "TAP TO START", 21, {0.5f, 1}, {0, -34}, {SIZE.x - 24, 30});
  tap->color = Color::FromRgb(0xffd84a);

  // Added once the labels exist and have their colours, because BaseButton records its children's
  // graphics when it wakes.
  auto* button = root->AddComponent<BaseButton>();
  button->targetGraphic = back;
  // Silent on press, as OpenBox and SkipBox play their own click sound; a tap that only shows the
  // bubble makes none.
  button->sound = UiSound::NON;

  GameObject* bubble = UiKit::AddElement(root, "Bubble", {0.5f, 1}, {0, 56}, {300, 96});
  UiKit::AddSliced(bubble, "Back", "Sprites/UI/PanelInner", 24, 1.0f, UiKit::CENTER, {0, 0}, {300, 96})->raycastTarget =
      false;
  Text* help = UiKit::AddBodyText(bubble, "Text", "", 22, UiKit::CENTER, {0, 0}, {276, 84});
  bubble->SetActive(false);

  auto* view = root->AddComponent<ItemBox>();
  view->boxType = type;
  view->chestType = look;
  view->button = button;
  view->background = back;
  view->bodyFilled = filled;
  view->bodyEmpty = empty;
  view->tapToUnlock = tap->gameObject();
  view->viewInfo = info;
  view->textProgress = progress;
  view->iconProgress = icon;
  view->clock = clock;
  view->textOpen = open->gameObject();
  view->bubble = bubble;
  view->textBubble = help;
  // Wired here: a box made on a live screen has woken before its fields were set.
  Handle<ItemBox> self(view);
  button->onClick.AddListener([self] {
    if (self) self->OnTap();
  });
  // Must come after the fields are set, as it uses nearly all of them. It can leave the new box
  // inactive when there is no record or config for it.
  view->DisplayBox();
  return view;
}

// Fills the row with four boxes in array order, from left to right. The position passed to Create
// is a dummy, since Arrange sets the real one at the end. Returns the box earned by winning a race
// so that the caller can address it.
ItemBox* ItemBox::CreateRow(GameObject* row) {
  auto* layout = row->AddComponent<LayoutGroup>();
  layout->axis = LayoutGroup::Axis::HORIZONTAL;
  layout->spacing = 12;
  layout->childAlignment = TextAnchor::MIDDLE_RIGHT;
  const struct {
    BoxType type;
    ChestType look;
  } boxes[] = {{BoxType::TIMER_AFTER_WIN_RACE, ChestType::SILVER},
               {BoxType::WIN_SOME_RACE, ChestType::GOLDEN},
               {BoxType::COLLECT_STAR, ChestType::SILVER},
               {BoxType::TIMER, ChestType::CHEAP}};
  ItemBox* afterWin = nullptr;
  for (const auto& box : boxes) {
    ItemBox* view = Create(row, box.type, box.look, UiKit::CENTER, {0, 0});
    if (box.type == BoxType::TIMER_AFTER_WIN_RACE) afterWin = view;
  }
  layout->Arrange();
  return afterWin;
}

void ItemBox::DeclareEvents(EventTable& events) {
  BaseBehaviour::DeclareEvents(events);
  events.On(&ItemBox::OnBoxUnlock);
}

// The event reaches boxes of other types too, so only the matching one redraws.
void ItemBox::OnBoxUnlock(const BoxUnlockEvent& event) {
  if (event.boxType == static_cast<int>(boxType)) DisplayBox();
}

void ItemBox::DisplayBox() {
  BoxItemData* box = Record(boxType, false);
  // Only this type gets a record made on demand, because it has an empty state to show before any
  // chest is earned. The other types stay hidden without one.
  if (boxType == BoxType::TIMER_AFTER_WIN_RACE && !box) box = Record(boxType, true);
  const BoxConfig* config = box ? box->Config() : nullptr;
  if (!config) {
    gameObject()->SetActive(false);
    return;
  }
  // Needed because an earlier call may have hidden the box when it had no config.
  gameObject()->SetActive(true);
  const bool open = box->UnlockAble();
  const bool afterWin = boxType == BoxType::TIMER_AFTER_WIN_RACE;
  // Only the after-win box can look empty; the others show their chest even while it is still
  // locked.
  bodyFilled->SetActive(!afterWin || box->hasReward);
  bodyEmpty->SetActive(afterWin && !box->hasReward);
  tapToUnlock->SetActive(box->IsTabToUnlock());
  viewInfo->SetActive(!open);
  textOpen->SetActive(open);
  background->sprite = backgrounds[open ? 1 : 0];

  const bool timer = box->ShowsTimer();
  // Everything in the strip is switched off first and each case turns on what it needs. TIMER
  // matches none of the branches below and so shows just the clock.
  textProgress->gameObject()->SetActive(false);
  iconProgress->gameObject()->SetActive(false);
  clock->gameObject()->SetActive(timer);
  // Ends a countdown left from an earlier call before a new one may start below.
  clock->Stop();
  if (boxType == BoxType::COLLECT_STAR || boxType == BoxType::WIN_SOME_RACE) {
    const bool stars = boxType == BoxType::COLLECT_STAR;
    textProgress->gameObject()->SetActive(true);
    iconProgress->gameObject()->SetActive(true);
    iconProgress->sprite = stars ? "Sprites/UI/IconStar" : "Sprites/UI/IconTrophy";
    PlaceProgress(true);
    // Reads as collected over required: 7 stars of 20 give "7/20".
    textProgress->text = stars ? std::to_string(box->starCollected) + "/" + std::to_string(config->starRequired)
                               : std::to_string(box->numWinRace) + "/" + std::to_string(config->winSomeRaceRequired);
  } else if (afterWin && !box->hasReward) {
    PlaceProgress(false);
    textProgress->gameObject()->SetActive(true);
    textProgress->text = "WIN A RACE";
  } else if (afterWin && !box->startTimer) {
    PlaceProgress(false);
    textProgress->gameObject()->SetActive(true);
    textProgress->text = MyClock::ClockText(config->timePeriod);
  }
  if (timer) {
    clock->SetModeClock(true);
    clock->SetRemainTimeMode(true);
    // The countdown calls back into DisplayBox when it ends, which reads the record again and can
    // switch the box to its open look. The handle covers a box destroyed in the meantime.
    Handle<ItemBox> self(this);
    clock->RunDown(static_cast<float>(box->RemainSeconds()), [self] {
      if (self) self->DisplayBox();
    }, true);
  }
}

// Called before each text is shown, as the same label serves both layouts and keeps the last one
// it was given.
void ItemBox::PlaceProgress(bool besideIcon) {
  // Beside the icon the words move over; alone they take the whole strip, centred.
  RectTransform* rect = RectTransform::Of(textProgress->gameObject());
  rect->sizeDelta = besideIcon ? Vector2{130, 44} : Vector2{SIZE.x - 24, 44};
  rect->SetAnchoredPosition({besideIcon ? 16.0f : 0.0f, 0});
}

// The after-win box has its own steps: without a chest it shows the bubble, with one the first tap
// starts the timer, and while that runs a tap brings up the info dialog. Once the time is up it
// falls through to the common part below and opens like the other types.
void ItemBox::OnTap() {
  BoxItemData* box = Record(boxType, false);
  if (!box || !box->Config()) return;
  if (boxType == BoxType::TIMER_AFTER_WIN_RACE) {
    if (!box->hasReward) return ShowBubble();
    if (!box->startTimer) {
      box->StartTimer();
      DisplayBox();
      return;
    }
    if (!box->UnlockAble()) {
      // The dialog answers later, when this box may be gone. Any action other than open or skip
      // just redraws.
      Handle<ItemBox> self(this);
      IDialogBoxInfo(boxType, [self](int action) {
        if (!self) return;
        if (action == IDialogBoxInfo::ACTION_OPEN_COMPLETE) self->OpenBox();
        else if (action == IDialogBoxInfo::ACTION_SKIP) self->SkipBox();
        else self->DisplayBox();
      }).Show();
      return;
    }
  }
  if (!box->UnlockAble()) {
    CSLogUIEvent::Send(EViewId::VIEW_SELECT_MAP, EUIId::ITEM_BOX_STATE_LOCK);
    ShowBubble();
    return;
  }
  CSLogUIEvent::Send(EViewId::VIEW_SELECT_MAP, EUIId::ITEM_BOX_STATE_OPEN);
  OpenBox();
}

// The reward comes from BoxData; an empty result shows no dialog. The redraw happens either way,
// so the box reflects the record after the attempt.
void ItemBox::OpenBox() {
  UiSound::Play(static_cast<int>(ESound::BOX_CLICK));
  auto opened = BoxData::DATA ? BoxData::DATA->OpenBox(static_cast<int>(boxType)) : std::nullopt;
  if (opened) {
    IDialogOpenBox(chestType)
        .SetCoin(opened->coin)
        .AcceptX2Coin(opened->coin)
        .SetBoosterSpeed(opened->boosterSpeed)
        .SetBoosterJump(opened->boosterJump)
        .SetBoosterFuel(opened->boosterFuel)
        .Show();
  }
  DisplayBox();
}

// Changes the record without showing a reward dialog; the redraw then shows the state that
// results.
void ItemBox::SkipBox() {
  UiSound::Play(static_cast<int>(ESound::BOX_CLICK));
  if (BoxData::DATA) BoxData::DATA->SkipBox(static_cast<int>(boxType));
  DisplayBox();
}

// Can be called while the bubble is already up: it kills the running tween, grows again from scale
// 0 and restarts the hiding delay.
void ItemBox::ShowBubble() {
  textBubble->text = HelpText(boxType);
  bubble->SetActive(true);
  Tweens::Kill(bubble);
  bubble->transform().localScale = {0, 0, 1};
  Tweens::Scale(&bubble->transform(), {1, 1, 1}, BUBBLE_GROW_SECONDS)->SetEase(Ease::OUT_BACK).SetLink(bubble);
  // Without this the wait from an earlier tap would hide the bubble too soon.
  if (bubbleRoutine) StopRoutine(bubbleRoutine);
  bubbleRoutine = StartRoutine(HideBubbleLater());
}

Routine ItemBox::HideBubbleLater() {
  // The growing time is added so that the bubble stays at full size for the whole of
  // BUBBLE_STAY_SECONDS.
  co_await WaitForSeconds(BUBBLE_GROW_SECONDS + BUBBLE_STAY_SECONDS);
  if (bubble) bubble->SetActive(false);
  // Cleared so that the next ShowBubble does not try to stop a routine that has already finished.
  bubbleRoutine = {};
}
