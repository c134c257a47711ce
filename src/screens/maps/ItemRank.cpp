/*
 * Builds a ranking row as a registered template and fills it with a player's data. Widths are
 * given as fractions of the parent, so the cells follow the row's size. The medal counts and the
 * adventure totals share the right-hand part, as do the rank number and the badge on the left;
 * InitData decides which of each pair is seen. It sets both the texts and the visibility on every
 * call, so a row can be filled again for another player.
 */
#include "screens/maps/ItemRank.h"

#include <cmath>
#include <string>

#include "data/GameData.h"
#include "online/CSGetRank.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/widgets/ItemRankCup.h"
#include "screens/widgets/UiKit.h"

namespace {
GameObject* Column(GameObject* row, const std::string& name, float from, float to, float inset = 4.0f) {
  GameObject* o = GameObject::Create(name, row);
  RectTransform* rt = RectTransform::Of(o);
  rt->SetAnchors({from, 0.0f}, {to, 1.0f});
  rt->sizeDelta = {-2 * inset, -2 * inset};
  rt->SetAnchoredPosition({0, 0});
  return o;
}

Text* Cell(GameObject* parent, const std::string& name, TextAnchor align, float size = 22.0f) {
  GameObject* cell = GameObject::Create(name, parent);
  RectTransform::Of(cell)->Stretch();
  return ItemRankCup::AddCellText(cell, align, true, size);
}

// A medal count: the small medal and its number.
Text* MedalCount(GameObject* view, const std::string& name, const std::string& medal, float from, float to) {
  // The box is split again at 0.45 of its own width, icon to the left and number to the right.
  GameObject* box = Column(view, name, from, to, 1.0f);
  Image* icon = ItemRankCup::AddCellIcon(Column(box, "Icon", 0.0f, 0.45f, 2.0f), "Picture", medal);
  icon->preserveAspect = true;
  return Cell(Column(box, "Count", 0.45f, 1.0f, 0.0f), "Text", TextAnchor::MIDDLE_LEFT);
}

GameObject* BuildItemRank(GameObject* parent) {
  GameObject* row = UiKit::AddElement(parent, ItemRank::TYPE_NAME, {0.5f, 1.0f}, {0, 0}, {326, 46});
  row->SetActive(false);
  auto* background = row->AddComponent<Image>();
  background->color = ItemRankCup::ROW_COLOR;
  background->raycastTarget = false;
  auto* item = row->AddComponent<ItemRank>();
  item->background = background;
  item->textRank = Cell(Column(row, "Rank", 0.0f, 0.13f), "TextRank", TextAnchor::MIDDLE_CENTER, 22.0f);
  // Takes the same column as the rank number, with a smaller inset to give the badge more room.
  item->imgMedal = ItemRankCup::AddCellIcon(Column(row, "Medal", 0.0f, 0.13f, 1.0f), "Icon", "Sprites/UI/RankBadge1");
  item->imgFlag = ItemRankCup::AddCellIcon(Column(row, "Flag", 0.14f, 0.24f, 9.0f), "Picture", "Flags/vn");
  item->textName = Cell(Column(row, "Name", 0.26f, 0.6f), "TextName", TextAnchor::MIDDLE_LEFT, 20.0f);
  item->viewCup = Column(row, "ViewCup", 0.6f, 1.0f, 0.0f);
  item->textGold = MedalCount(item->viewCup, "Gold", "Sprites/UI/Medal1", 0.0f, 0.34f);
  item->textSilver = MedalCount(item->viewCup, "Silver", "Sprites/UI/Medal2", 0.34f, 0.67f);
  item->textBronze = MedalCount(item->viewCup, "Bronze", "Sprites/UI/Medal3", 0.67f, 1.0f);
  item->viewAdventure = Column(row, "ViewAdventure", 0.6f, 0.98f, 0.0f);
  item->textDistance = Cell(Column(item->viewAdventure, "Distance", 0.0f, 0.6f), "TextDistance", TextAnchor::MIDDLE_RIGHT);
  item->textTime = Cell(Column(item->viewAdventure, "Time", 0.6f, 1.0f), "TextTime", TextAnchor::MIDDLE_RIGHT, 18.0f);
  item->textDistance->color = item->textTime->color = Color::FromRgb(0x2F6FD0);
  row->SetActive(true);
  return row;
}
}  // namespace

REGISTER_TEMPLATE(ItemRank::TEMPLATE, BuildItemRank);

std::string ItemRank::FlagCode(const std::string& countryCode) {
  // A missing or "unknown" country falls back to "vn", so the flag path never ends in an empty
  // name.
  return countryCode.empty() || countryCode == "unknown" ? "vn" : countryCode;
}

void ItemRank::InitData(int type, const RankItemInfo& row) {
  // Keeps a copy of the row, so the changed country code does not reach the caller's data.
  info = row;
  info.countryCode = FlagCode(row.countryCode);
  const bool adventure = type == CSGetRank::TYPE_ADVENTURE;
  if (viewCup) viewCup->SetActive(!adventure);
  if (viewAdventure) viewAdventure->SetActive(adventure);
  if (textGold) textGold->text = std::to_string(info.goldMedal);
  if (textSilver) textSilver->text = std::to_string(info.silverMedal);
  if (textBronze) textBronze->text = std::to_string(info.bronzeMedal);
  if (textDistance) textDistance->text = std::to_string(info.totalBestDistance) + "m";
  // The fraction is cut, not rounded: 75.9 shows as "75s".
  if (textTime) textTime->text = std::to_string(static_cast<int64_t>(std::trunc(info.totalBestTimePlay))) + "s";
  if (textRank) textRank->text = info.rank > 0 ? std::to_string(info.rank) : "--";
  if (textName) textName->text = info.name;
  if (imgFlag) imgFlag->sprite = "Flags/" + info.countryCode;

  // An empty player id never counts as the player's own, or rows without an id would light up
  // while the local id is empty too.
  const bool mine = GameData::DATA && !info.playerId.empty() && info.playerId == GameData::DATA->playerId;
  const int colours = static_cast<int>(std::size(ItemRankCup::RANK_COLORS));
  Color textColour = ItemRankCup::TEXT_COLOR;
  if (info.rank >= 1 && info.rank <= colours) textColour = ItemRankCup::RANK_COLORS[info.rank - 1];
  // Comes after the rank colour on purpose: the player's own row keeps its own colour even in a
  // top place.
  if (mine) textColour = ItemRankCup::MY_TEXT_COLOR;
  if (textRank) textRank->color = textColour;
  if (textName) textName->color = textColour;
  if (background) background->color = mine ? ItemRankCup::MY_ROW_COLOR : ItemRankCup::ROW_COLOR;
  const bool medal = info.rank >= 1 && info.rank <= 3;
  if (imgMedal) {
    imgMedal->gameObject()->SetActive(medal);
    if (medal) imgMedal->sprite = "Sprites/UI/RankBadge" + std::to_string(info.rank);
  }
  // Ranks 1 to 3 show the badge instead of the number; any other rank shows the number, or "--"
  // when it is zero or less.
  if (textRank) textRank->gameObject()->SetActive(!medal);
}
