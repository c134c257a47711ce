/*
 * Builds a daily cup's card in code, fills it from a shared DailyCupInfo and the player's stored
 * results, and keeps its state up to date. Create builds the objects and ends with SetData, which
 * writes the fixed content and hands over to DisplayState. That method shows the view for waiting,
 * running or finished and starts the matching countdown, whose callback runs it again, so the card
 * moves from one state to the next without outside help. A click on the card leaves the chosen cup
 * in Common for the garage to follow.
 */
#include "screens/maps/ItemMapDailyCup.h"

#include <cstdio>
#include <string>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/MyClock.h"
#include "modes/DailyCupData.h"
#include "modes/LevelData.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/IDialogNotify.h"
#include "screens/dialogs/IDialogRankDailyCup.h"
#include "screens/home/HomeController.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
// A caption and a value on one line of the card.
Text* Line(GameObject* parent, const std::string& name, const std::string& caption, float y) {
  // The line is anchored to the parent's bottom centre, so y counts upwards from the lower edge.
  GameObject* line = UiKit::AddElement(parent, name, {0.5f, 0}, {0, y}, {270, 28});
  Text* c = UiKit::AddBodyText(line, "Caption", caption, 20, {0, 0.5f}, {70, 0}, {140, 26});
  c->alignment = TextAnchor::MIDDLE_LEFT;
  c->wrap = false;
  return UiKit::AddLabel(line, "Value", "--", 22, {1, 0.5f}, {-60, 0}, {120, 28});
}

MyClock* Clock(GameObject* parent, const std::string& name, const std::string& caption) {
  UiKit::AddBodyText(parent, "Caption", caption, 18, UiKit::CENTER, {-50, 0}, {130, 24})->wrap = false;
  Text* text = UiKit::AddLabel(parent, name, "", 22, UiKit::CENTER, {62, 0}, {120, 28});
  return text->gameObject()->AddComponent<MyClock>();
}
}  // namespace

ItemMapDailyCup* ItemMapDailyCup::Create(GameObject* parent, std::shared_ptr<DailyCupInfo> info, float x) {
  GameObject* card = UiKit::AddElement(parent, "ItemMapDailyCup" + std::to_string(info ? info->id : 0), {0, 0.5f},
                                       {x, 0}, {CARD_WIDTH, CARD_HEIGHT});
  // The card stays inactive until it is complete, because OnAwake adds listeners only to buttons
  // that exist; waking here, with the button fields still null, would leave the card deaf to
  // clicks.
  card->SetActive(false);
  auto* item = card->AddComponent<ItemMapDailyCup>();
  Image* frame = UiKit::AddSliced(card, "Frame", "Sprites/UI/PanelInner", 24, 0.5f, UiKit::CENTER, {0, 0},
                                  {CARD_WIDTH, CARD_HEIGHT});
  item->btnMap = frame->gameObject()->AddComponent<BaseButton>();
  item->btnMap->useScale = false;
  GameObject* face = frame->gameObject();
  item->imgBackground = UiKit::AddImage(face, "Background", "", {0.5f, 1}, {0, -62}, {CARD_WIDTH - 16, 108});
  item->imgBackground->raycastTarget = false;
  item->textName = UiKit::AddLabel(face, "TextName", "", 26, {0.5f, 1}, {0, -26}, {CARD_WIDTH - 90, 34});
  item->textDifficult = UiKit::AddLabel(face, "TextDifficult", "", 16, {0.5f, 1}, {0, -100}, {CARD_WIDTH - 40, 22});
  item->iconCar = UiKit::AddImage(face, "IconCar", "", {1, 1}, {-40, -30}, {64, 40});
  item->iconCar->raycastTarget = false;
  Image* cup = UiKit::AddImage(face, "IconDailyCup", "Sprites/UI/IconTrophy", {1, 1}, {-36, -30}, {44, 44});
  cup->preserveAspect = true;
  cup->raycastTarget = false;
  item->iconDailyCup = cup->gameObject();

  // A view of zero height on the card's bottom edge, so the line inside it still measures its 96
  // from the card's bottom. The distance view is built the same way and uses the same place, since
  // SetData shows one kind at a time.
  item->viewTime = UiKit::AddElement(face, "ViewTime", {0.5f, 0}, {0, 0}, {CARD_WIDTH, 0});
  item->textBestTime = Line(item->viewTime, "BestTime", "Best time", 96);
  item->viewDistance = UiKit::AddElement(face, "ViewDistance", {0.5f, 0}, {0, 0}, {CARD_WIDTH, 0});
  item->textBestDistance = Line(item->viewDistance, "BestDistance", "Best distance", 96);
  item->textNumPlayer = Line(face, "NumPlayer", "Players", 68);

  item->viewRunning = UiKit::AddElement(face, "ViewRunning", {0.5f, 0}, {0, 30}, {CARD_WIDTH - 20, 34});
  item->viewTimeExpired = UiKit::AddElement(item->viewRunning, "ViewTimeExpired", UiKit::CENTER, {-40, 0}, {200, 34});
  item->clockTimeExpired = Clock(item->viewTimeExpired, "ClockTimeExpired", "Ends in");
  item->btnRank = UiKit::AddRoundButton(item->viewRunning, "BtnRank", "Sprites/UI/IconTrophy", "Yellow", {1, 0.5f}, {-30, 4},
                                        {52, 52});
  // The waiting, running and finished views lie on the same spot; DisplayState keeps at most one
  // of them on.
  item->viewWaiting = UiKit::AddElement(face, "ViewWaiting", {0.5f, 0}, {0, 30}, {CARD_WIDTH - 20, 34});
  item->clockTimeWaiting = Clock(item->viewWaiting, "ClockTimeWaiting", "Starts in");
  item->viewFinish = UiKit::AddElement(face, "ViewFinish", {0.5f, 0}, {0, 30}, {CARD_WIDTH - 20, 34});
  UiKit::AddLabel(item->viewFinish, "Text", "FINISHED", 24, UiKit::CENTER, {-40, 0}, {180, 30});
  item->btnRank2 = UiKit::AddRoundButton(item->viewFinish, "BtnRank2", "Sprites/UI/IconTrophy", "Yellow", {1, 0.5f},
                                         {-30, 4}, {52, 52});
  card->SetActive(true);
  // The pointer is moved only here, after its id has been used for the card's name. A null cup is
  // accepted, but SetData then returns before filling anything.
  item->SetData(std::move(info));
  return item;
}

void ItemMapDailyCup::OnAwake() {
  if (btnMap) btnMap->onClick.AddListener([this] { OnMapClick(); });
  if (btnRank) btnRank->onClick.AddListener([this] { OnRankClick(); });
  if (btnRank2) btnRank2->onClick.AddListener([this] { OnRankClick(); });
}

void ItemMapDailyCup::SetData(std::shared_ptr<DailyCupInfo> info) {
  dailyCupInfo = std::move(info);
  if (!dailyCupInfo) return;
  const DailyCupInfo& cup = *dailyCupInfo;
  // Works on a copy, so a cup without a stored record needs no special path: the default-built
  // item is shown instead, and a best that is not above zero reads as "--".
  DailyCupItemData local;
  if (DailyCupData::DATA)
    if (DailyCupItemData* stored = DailyCupData::DATA->GetDailyCupItemData(cup.id, cup.type)) local = *stored;
  if (textBestTime) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2fs", static_cast<double>(local.bestTimePlay));
    textBestTime->text = local.bestTimePlay > 0.0f ? std::string(buffer) : "--";
  }
  if (textBestDistance)
    textBestDistance->text = local.bestDistance > 0 ? AppUtils::FormatNumber(local.bestDistance) + "m" : "--";
  if (textName) textName->text = cup.name;
  if (textDifficult) {
    textDifficult->text = "[" + AppUtils::UpperCase(cup.difficult) + "]";
    // An empty difficulty would leave bare brackets on the card, so the label is hidden.
    textDifficult->gameObject()->SetActive(!cup.difficult.empty());
  }
  if (imgBackground) imgBackground->sprite = "Sprites/MapIcons/MapRow" + std::to_string(cup.mapId);
  if (viewDistance) viewDistance->SetActive(cup.type == DailyCupInfo::TYPE_DISTANCE);
  if (viewTime) viewTime->SetActive(cup.type == DailyCupInfo::TYPE_TIME);
  if (textNumPlayer) textNumPlayer->text = AppUtils::FormatNumber(static_cast<int64_t>(cup.numPlayer));
  // A negative carRequired means that no particular car is needed; the trophy then takes the car
  // icon's place in the corner.
  const bool anyCar = cup.carRequired < 0;
  if (iconCar) {
    iconCar->gameObject()->SetActive(!anyCar);
    if (!anyCar) {
      iconCar->sprite = "Sprites/Car/CarIcons/IconCar" + std::to_string(cup.carRequired);
      iconCar->SetNativeSize();
      // Scales from the sprite's native size, which is why SetNativeSize comes first: a 160 x 100
      // picture becomes 64 x 40. Without that reset, every further SetData would shrink the icon
      // again.
      RectTransform::Of(iconCar->gameObject())->sizeDelta = RectTransform::Of(iconCar->gameObject())->sizeDelta * 0.4f;
    }
  }
  if (iconDailyCup) iconDailyCup->SetActive(anyCar);
  DisplayState();
}

void ItemMapDailyCup::DisplayState() {
  if (!dailyCupInfo) return;
  const int state = dailyCupInfo->GetState();
  const bool running = state == DailyCupInfo::STATE_RUNNING;
  if (viewRunning) viewRunning->SetActive(running);
  if (viewTimeExpired) viewTimeExpired->SetActive(running);
  if (viewWaiting) viewWaiting->SetActive(state == DailyCupInfo::STATE_WAITING);
  if (viewFinish) viewFinish->SetActive(state == DailyCupInfo::STATE_FINISH);
  if (btnRank) btnRank->gameObject()->SetActive(running);
  // The card can be clicked only while the cup runs, and OnMapClick tests this again, as the cup
  // may end before the card is redrawn.
  if (btnMap) btnMap->interactable = running;
  // The countdown keeps this callback, so it holds a Handle and tests it before use instead of
  // capturing a bare this, which could dangle once the card is destroyed.
  Handle<ItemMapDailyCup> self(this);
  auto again = [self] {
    if (self) self->DisplayState();
  };
  // The remaining time is divided by 1000 for the clock, so 90000 becomes 90. The callback reads
  // the state afresh instead of assuming which one comes next.
  if (running && clockTimeExpired) clockTimeExpired->RunDown(dailyCupInfo->TimeExpired() / 1000.0f, again, false);
  if (state == DailyCupInfo::STATE_WAITING && clockTimeWaiting)
    clockTimeWaiting->RunDown(dailyCupInfo->TimeWaiting() / 1000.0f, again, false);
}

void ItemMapDailyCup::OnMapClick() {
  if (!dailyCupInfo || !dailyCupInfo->IsRunning()) return;
  // The fallbacks keep the cup closed when nothing is loaded: level 1 is below 20, so the notice
  // appears.
  const int required = GameConfig::CONFIG ? GameConfig::CONFIG->dailyCupConfig.levelCupRequired : 20;
  const int last = LevelData::DATA ? LevelData::DATA->lastLevelUnlock : 1;
  if (last < required) {
    IDialogNotify("Unlock Level " + std::to_string(required) + " To Play Online Mode").Show();
    return;
  }
  Common::currentLevel = dailyCupInfo->id;
  Common::currentLevelName = dailyCupInfo->name;
  // Shares ownership of the cup, so it stays alive even if this card is destroyed after the garage
  // opens.
  Common::dailyCupInfo = dailyCupInfo;
  if (HomeController::INSTANCE) HomeController::INSTANCE->ShowGarage(true);
}

void ItemMapDailyCup::OnRankClick() {
  if (dailyCupInfo) IDialogRankDailyCup(dailyCupInfo).Show();
}
