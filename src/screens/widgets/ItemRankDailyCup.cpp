/*
 * Builds a daily cup row in code and fills it with one racer's result. The builder, registered
 * under the template name, lays the cells out as fractions of the row and stores them in the
 * component's pointers, through which InitData later writes texts, pictures and colours. The time
 * and distance cells share one place, as do the rank number and the medal, and InitData decides
 * which of each pair is visible. SetStripe depends on the mine flag that InitData sets, so it
 * belongs after it.
 */
#include "screens/widgets/ItemRankDailyCup.h"

#include <cmath>

#include "data/GameData.h"
#include "modes/DailyCupInfo.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/widgets/ItemRankCup.h"
#include "screens/widgets/UiKit.h"

namespace {
// With the anchors apart, sizeDelta is added to the anchored span, so -2 * inset trims inset from
// each side. In the 700 x 48 row, 0.2 to 0.7 with inset 4 gives 350 - 8 = 342 by 40 units.
GameObject* Column(GameObject* row, const std::string& name, float from, float to, float inset = 4.0f) {
  GameObject* o = GameObject::Create(name, row);
  RectTransform* rt = RectTransform::Of(o);
  rt->SetAnchors({from, 0.0f}, {to, 1.0f});
  rt->sizeDelta = {-2 * inset, -2 * inset};
  rt->SetAnchoredPosition({0, 0});
  return o;
}

// The text sits on a child of the column, which lets InitData hide the whole rank column through
// the text's parent.
Text* RowText(GameObject* parent, const std::string& name, TextAnchor align, bool bold, float size = 24.0f) {
  GameObject* cell = GameObject::Create(name, parent);
  RectTransform::Of(cell)->Stretch();
  return ItemRankCup::AddCellText(cell, align, bold, size);
}

Image* RowIcon(GameObject* parent, const std::string& name, const std::string& sprite) {
  return ItemRankCup::AddCellIcon(parent, name, sprite);
}

GameObject* BuildItemRankDailyCup(GameObject* parent) {
  GameObject* row = UiKit::AddElement(parent, ItemRankDailyCup::TYPE_NAME, {0.5f, 1.0f}, {0, 0}, {700, 48});
  auto* background = row->AddComponent<Image>();
  background->color = ItemRankCup::ROW_COLOR;
  background->raycastTarget = false;

  GameObject* rankBox = Column(row, "Rank", 0.0f, 0.1f);
  Text* rank = RowText(rankBox, "TextRank", TextAnchor::MIDDLE_CENTER, true, 26.0f);
  Image* medal = RowIcon(Column(row, "Medal", 0.0f, 0.1f, 1.0f), "Icon", "Sprites/UI/RankBadge1");
  Image* flag = RowIcon(Column(row, "Flag", 0.11f, 0.18f, 8.0f), "Picture", "Flags/vn");
  Text* name = RowText(Column(row, "Name", 0.2f, 0.7f), "TextName", TextAnchor::MIDDLE_LEFT, true);

  GameObject* timeView = Column(row, "ViewTime", 0.7f, 0.98f);
  Text* time = RowText(timeView, "TextTime", TextAnchor::MIDDLE_RIGHT, true);
  GameObject* distanceView = Column(row, "ViewDistance", 0.7f, 0.98f);
  Text* distance = RowText(distanceView, "TextDistance", TextAnchor::MIDDLE_RIGHT, true);
  time->color = distance->color = Color::FromRgb(0x2F6FD0);

  auto* item = row->AddComponent<ItemRankDailyCup>();
  item->background = background;
  item->textRank = rank;
  item->imgMedal = medal;
  item->imgFlag = flag;
  item->textName = name;
  item->viewTime = timeView;
  item->textTime = time;
  item->viewDistance = distanceView;
  item->textDistance = distance;
  return row;
}
}  // namespace

REGISTER_TEMPLATE(ItemRankDailyCup::TEMPLATE, BuildItemRankDailyCup);

// A null info hides the row and returns early, so the old texts and the mine flag stay as they
// were.
void ItemRankDailyCup::InitData(int type, const RankItemInfo* info) {
  gameObject()->SetActive(info != nullptr);
  if (!info) return;
  if (viewTime) viewTime->SetActive(type == DailyCupInfo::TYPE_TIME);
  if (viewDistance) viewDistance->SetActive(type == DailyCupInfo::TYPE_DISTANCE);

  const int rank = info->rank;
  // A rank of 0 or less means no place yet, and rank, time and distance then all read "--".
  const bool ranked = rank > 0;
  if (textRank) textRank->text = ranked ? std::to_string(rank) : NO_VALUE;
  if (textTime)
    textTime->text = ranked ? std::to_string(static_cast<int64_t>(std::trunc(info->totalBestTimePlay))) + "s" : NO_VALUE;
  if (textDistance) textDistance->text = ranked ? std::to_string(info->totalBestDistance) + "m" : NO_VALUE;
  if (textName) textName->text = info->name;
  if (imgFlag) imgFlag->sprite = ItemRankCup::FlagPath(info->countryCode);

  // An entry without an id is never the player's own, even if the local id is empty too.
  mine = GameData::DATA && !info->playerId.empty() && info->playerId == GameData::DATA->playerId;
  const bool medal = rank >= 1 && rank <= 3;
  const Color ink = mine ? ItemRankCup::MY_TEXT_COLOR : ItemRankCup::TEXT_COLOR;
  if (background) background->color = mine ? ItemRankCup::MY_ROW_COLOR : ItemRankCup::ROW_COLOR;
  if (textRank) {
    // The medal test keeps rank - 1 within 0..2, the three entries of RANK_COLORS.
    textRank->color = medal ? ItemRankCup::RANK_COLORS[rank - 1] : ink;
    textRank->gameObject()->parent()->SetActive(!medal);
  }
  if (imgMedal) {
    // Place 2 shows RankBadge2. Other places leave the old picture, as the medal column is hidden
    // for them.
    if (medal) imgMedal->sprite = "Sprites/UI/RankBadge" + std::to_string(rank);
    imgMedal->gameObject()->parent()->SetActive(medal);
  }
  if (textName) textName->color = ink;
}

void ItemRankDailyCup::SetStripe(bool odd) {
  if (background && !mine) background->color = odd ? ItemRankCup::ROW_COLOR_ALT : ItemRankCup::ROW_COLOR;
}
