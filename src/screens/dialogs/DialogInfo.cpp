/*
 * Builds the player card and fills it with the profile's name, flag, wallet, career totals and
 * driver picture. Prepare does the filling, drawing on GameData for the player, LevelData and
 * LevelAdventureData for progress, and GameConfig for the cars and maps that can be counted.
 * Renaming opens a second dialog, whose callback rewrites only the name.
 */
#include "screens/dialogs/DialogInfo.h"

#include <string>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/LevelAdventureData.h"
#include "modes/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/IDialogEditName.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "screens/widgets/IconAmount.h"

namespace {
constexpr Vector2 PANEL{1060, 600};  // wide enough for two columns of statistics beside the card

// One line of the statistics: a label on the left, the value on the right.
Text* AddStat(GameObject* parent, const std::string& name, const std::string& label, const std::string& icon, int row,
              int column) {
  const Vector2 size{330, 40};
  // Columns sit 175 either side of the centre and rows go down in steps of 46 from y = 96. "Cars
  // owned", at row 3 and column 1, lands at (175, -42).
  const Vector2 at{column == 0 ? -175.0f : 175.0f, 96.0f - static_cast<float>(row) * 46.0f};
  GameObject* line = UiKit::AddElement(parent, name, UiKit::CENTER, at, size);
  if (!icon.empty()) UiKit::AddImage(line, "Icon", icon, {0, 0.5f}, {18, 0}, {34, 34})->raycastTarget = false;
  // 95 is half the caption's width, so with a centred pivot its left edge is at 44, clear of the
  // icon, which ends at 35.
  Text* caption = UiKit::AddBodyText(line, "Label", label, 22, {0, 0.5f}, {44 + 95, 0}, {190, 36});
  caption->alignment = TextAnchor::MIDDLE_LEFT;
  Text* value = UiKit::AddLabel(line, "Value", "0", 24, {1, 0.5f}, {-64, 0}, {110, 36});
  value->alignment = TextAnchor::MIDDLE_RIGHT;
  return value;
}

GameObject* BuildDialogInfo(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogInfo::TYPE_NAME, "PLAYER", PANEL);
  GameObject* body = frame.AddBody();
  // The view is added before its widgets exist, so each field is filled as its widget is built.
  // OnAwake uses btnClose and btnEditName without a null check and must run after that.
  auto* view = frame.root->AddComponent<DialogInfo>();
  // The card: driver, flag, name with its edit button, wallet.
  GameObject* card = UiKit::AddElement(body, "Card", {0, 0.5f}, {130, 10}, {220, 330});
  UiKit::AddSliced(card, "Back", "Sprites/UI/PanelInner", 24, 1.0f, UiKit::CENTER, {0, 0}, {220, 330})->raycastTarget = false;
  view->imgAvatar = UiKit::AddImage(card, "Avatar", "", {0.5f, 1}, {0, -76}, {110, 110});
  view->imgAvatar->preserveAspect = true;
  view->imgFlag = UiKit::AddImage(card, "Flag", "", {0.5f, 1}, {0, -160}, {64, 42});
  view->textName = UiKit::AddLabel(card, "TextName", "", 26, {0.5f, 1}, {0, -206}, {200, 36});
  view->btnEditName = UiKit::AddPillButton(card, "BtnEditName", "RENAME", "Blue", {0.5f, 0}, {0, 40}, {160, 56});
  GameObject* wallet = UiKit::AddElement(body, "Wallet", {0, 1}, {483, -20}, {400, 44});
  view->textCoin = IconAmount::Create(wallet, "Coin", "Sprites/UI/IconCoin", "0", 28, {0, 0.5f}, {90, 0}, {180, 44}).text;
  view->textGem = IconAmount::Create(wallet, "Gem", "Sprites/UI/IconGem", "0", 28, {0, 0.5f}, {290, 0}, {160, 44}).text;

  GameObject* stats = UiKit::AddElement(body, "Stats", {0, 0.5f}, {613, -20}, {700, 300});
  view->textTotalMaxDistance = AddStat(stats, "TotalMaxDistance", "Best distances", "Sprites/UI/IconTrophy", 0, 0);
  view->textTotalDistance = AddStat(stats, "TotalDistance", "Distance driven", "Sprites/UI/IconArrow", 1, 0);
  view->textFlips = AddStat(stats, "Flips", "Flips", "Sprites/UI/IconMissionFlip", 2, 0);
  view->textAirTime = AddStat(stats, "AirTime", "Air time", "Sprites/UI/IconMissionAir", 3, 0);
  view->textMapUnlocked = AddStat(stats, "MapUnlocked", "Maps open", "Sprites/UI/IconMissionMap", 4, 0);
  view->textGoldMedalCollected = AddStat(stats, "GoldMedal", "Gold medals", "Sprites/UI/RankBadge1", 0, 1);
  view->textSilverMedalCollected = AddStat(stats, "SilverMedal", "Silver medals", "Sprites/UI/RankBadge2", 1, 1);
  view->textBronzeMedalCollected = AddStat(stats, "BronzeMedal", "Bronze medals", "Sprites/UI/RankBadge3", 2, 1);
  view->textVerhicleUnlocked = AddStat(stats, "VehicleUnlocked", "Cars owned", "Sprites/UI/IconGarage", 3, 1);
  view->btnClose = frame.AddButton("BtnClose", "CLOSE", "Green");
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  return frame.root;
}

std::string N(int64_t v) { return AppUtils::FormatNumber(v); }
}  // namespace

// Must stay equal to the path in TEMPLATE_ATTRIBUTE.
REGISTER_TEMPLATE("Dialogs/DialogInfo", BuildDialogInfo);

void DialogInfo::OnAwake() {
  btnClose->onClick.AddListener([this] { Close(); });
  btnEditName->onClick.AddListener([this] {
    // The name dialog calls back later, when this one may already be gone, hence the Handle.
    Handle<DialogInfo> self(this);
    // The result code is ignored: WriteName rereads the profile, so if the name did not change the
    // same text is simply written again.
    IDialogEditName([self](int) {
      if (self) self->WriteName();
    }).Show();
  });
}

void DialogInfo::WriteName() {
  const GameData* profile = GameData::DATA.get();
  // With no profile or an empty name, the text already on the card stays.
  if (profile && !profile->name.empty()) textName->text = profile->name;
}

void DialogInfo::Prepare() {
  const GameData* profile = GameData::DATA.get();
  // Without a profile nothing is filled in, and the card keeps the texts it was built with.
  if (!profile) return;
  WriteName();
  if (!profile->countryCode.empty()) imgFlag->sprite = "Flags/" + profile->countryCode;
  // With no country code the flag object is hidden, so a sprite left from an earlier showing isn't
  // seen.
  imgFlag->gameObject()->SetActive(!profile->countryCode.empty());
  textCoin->text = N(profile->coin);
  textGem->text = N(profile->gem);
  textTotalMaxDistance->text = N(profile->statData.totalBestDistance) + "m";
  textTotalDistance->text = N(profile->statData.totalDistance) + "m";
  textFlips->text = N(profile->statData.numFlip);
  textAirTime->text = AppUtils::FormatTime(profile->statData.airTime, false);
  const LevelData* levels = LevelData::DATA.get();
  // Medal ranks run 1 for gold, 2 for silver and 3 for bronze; missing level data counts as none.
  textGoldMedalCollected->text = N(levels ? levels->GetTotalMedal(1) : 0);
  textSilverMedalCollected->text = N(levels ? levels->GetTotalMedal(2) : 0);
  textBronzeMedalCollected->text = N(levels ? levels->GetTotalMedal(3) : 0);

  const GameConfig* config = GameConfig::CONFIG.get();
  int owned = 0, enabled = 0, maps = 0, mapsOpen = 0;
  if (config) {
    for (const CarConfig& car : config->listCarConfig) {
      // A disabled car counts on neither side of the slash, even if the player has unlocked it, so
      // owned can't exceed enabled.
      if (!car.enable) continue;
      ++enabled;
      if (profile->carData.IsUnlockCar(car.id)) ++owned;
    }
    for (const auto& map : config->levelAdventureConfig.listLevelAdventureItemConfig) {
      ++maps;
      const LevelAdventureData* adventure = LevelAdventureData::DATA.get();
      // The decltype operand is not evaluated, so naming the iterator type doesn't touch a null
      // adventure. In that case found is a placeholder, and the test of adventure on the next line
      // keeps it from being compared.
      auto found = adventure ? adventure->dicLevel.find(map.level) : decltype(adventure->dicLevel)::const_iterator{};
      const bool bought = adventure && found != adventure->dicLevel.end() && found->second.unlock;
      // A map is open if it was unlocked in the adventure data or the cup progress is past its
      // threshold. The comparison is strict: a threshold of 5 needs lastLevelUnlock of at least 6.
      // A map that meets both conditions still counts once.
      if (bought || (levels && levels->lastLevelUnlock > map.levelCupToUnlock)) ++mapsOpen;
    }
  }
  // If no config is loaded, both loops are skipped and the two lines read 0/0.
  textVerhicleUnlocked->text = std::to_string(owned) + "/" + std::to_string(enabled);
  textMapUnlocked->text = std::to_string(mapsOpen) + "/" + std::to_string(maps);
  // The picture path is made from the id: character 2 gives
  // "Sprites/Character/Characters/Character2/Head".
  imgAvatar->sprite = "Sprites/Character/Characters/Character" +
                      std::to_string(profile->characterData.selectedCharacterId) + "/Head";
}
