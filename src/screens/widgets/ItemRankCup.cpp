/*
 * Builds a ranking row and fills it for two lists: the result of one round, and the standing over
 * all rounds. BuildItemRankCup is the registered template and lays out the columns as shares of
 * the row's width. InitRankRound and InitRankLevel both go through ShowIdentity for rank, medal,
 * flag and name, then move the name and score columns and switch the others to suit their list.
 * SetStripe comes last, since it needs to know whose row this is and ShowIdentity resets the
 * background.
 */
#include "screens/widgets/ItemRankCup.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "modes/PlayerCup.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/widgets/UiKit.h"

namespace {
// Columns as fractions of the line's width, so one template fits both lists.
struct Span {
  // Left and right edge of a column, from 0 at the row's left side to 1 at its right.
  float from, to;
};
constexpr Span RANK{0.0f, 0.085f};
constexpr Span FLAG{0.09f, 0.155f};
constexpr Span NAME_ROUND{0.17f, 0.45f};
// The level list has no time or distance column, so the name may run across that space, up to
// where SCORE_LEVEL starts.
constexpr Span NAME_LEVEL{0.19f, 0.74f};
// One flag size for the wide round list and the narrow result list: sized as a share of a
// narrow line it came out tiny.
constexpr Vector2 FLAG_SIZE{34, 26};
constexpr Span TIME{0.45f, 0.61f};
constexpr Span DISTANCE{0.61f, 0.77f};
constexpr Span SCORE_ROUND{0.77f, 0.85f};
constexpr Span SCORE_LEVEL{0.74f, 0.98f};
constexpr Span COIN{0.85f, 1.0f};

GameObject* Column(GameObject* row, const std::string& name, Span span, float inset = 4.0f) {
  GameObject* o = GameObject::Create(name, row);
  RectTransform* rt = RectTransform::Of(o);
  rt->SetAnchors({span.from, 0.0f}, {span.to, 1.0f});
  // The anchors already stretch the cell over its span, so a negative sizeDelta shrinks it by the
  // inset on each side. In a 600 wide row, RANK covers 51 units, and an inset of 4 leaves 43.
  rt->sizeDelta = {-2 * inset, -2 * inset};
  rt->SetAnchoredPosition({0, 0});
  return o;
}

// Moves an existing cell to another span by the same rule as Column; the Init methods use it to
// switch one row between the two layouts.
void Place(GameObject* o, Span span, float inset = 4.0f) {
  RectTransform* rt = RectTransform::Of(o);
  rt->SetAnchors({span.from, 0.0f}, {span.to, 1.0f});
  rt->sizeDelta = {-2 * inset, -2 * inset};
  rt->SetAnchoredPosition({0, 0});
}

Text* RowText(GameObject* row, const std::string& name, Span span, TextAnchor align, bool bold) {
  return ItemRankCup::AddCellText(Column(row, name, span), align, bold, 22.0f);
}

Image* RowIcon(GameObject* parent, const std::string& name, const std::string& sprite) {
  return ItemRankCup::AddCellIcon(parent, name, sprite);
}

GameObject* BuildItemRankCup(GameObject* parent) {
  GameObject* row = UiKit::AddElement(parent, ItemRankCup::TYPE_NAME, {0.5f, 1.0f}, {0, 0}, {600, 44});
  auto* background = row->AddComponent<Image>();
  background->color = ItemRankCup::ROW_COLOR;
  background->raycastTarget = false;

  Text* rank = RowText(row, "TextRank", RANK, TextAnchor::MIDDLE_CENTER, true);
  rank->fontSize = 26.0f;
  // The medal shares its column with the rank number, and ShowIdentity shows one or the other.
  Image* medal = RowIcon(Column(row, "Medal", RANK, 1.0f), "Icon", "Sprites/UI/RankBadge1");
  GameObject* flagBox = Column(row, "Flag", FLAG, 7.0f);
  RectTransform* flagRt = RectTransform::Of(flagBox);
  // Both anchors are on the column's left edge, so the box keeps FLAG_SIZE whatever the row's
  // width, instead of stretching like the other cells. The pivot on its left side makes it grow to
  // the right from there.
  flagRt->SetAnchors({FLAG.from, 0.5f}, {FLAG.from, 0.5f});
  flagRt->pivot = {0.0f, 0.5f};
  flagRt->sizeDelta = FLAG_SIZE;
  flagRt->SetAnchoredPosition({2, 0});
  Image* flag = RowIcon(flagBox, "Picture", "");
  Text* country = RowText(flagBox, "TextCountry", {0, 1}, TextAnchor::MIDDLE_CENTER, true);
  // RowText leaves the usual inset of 4, too much for a box this small, so the code gets the whole
  // box.
  Place(country->gameObject(), {0, 1}, 0.0f);
  Text* name = RowText(row, "TextName", NAME_ROUND, TextAnchor::MIDDLE_LEFT, true);
  Text* time = RowText(row, "TextTime", TIME, TextAnchor::MIDDLE_RIGHT, false);
  Text* distance = RowText(row, "TextDistance", DISTANCE, TextAnchor::MIDDLE_RIGHT, false);
  Text* score = RowText(row, "TextScore", SCORE_ROUND, TextAnchor::MIDDLE_CENTER, true);
  score->color = Color::FromRgb(0x2F6FD0);

  GameObject* coinView = Column(row, "ViewCoin", COIN);
  Image* coinIcon = UiKit::AddImage(coinView, "Icon", "Sprites/UI/IconCoin", {0.0f, 0.5f}, {14, 0}, {28, 28});
  coinIcon->preserveAspect = true;
  coinIcon->raycastTarget = false;
  Text* coin = RowText(coinView, "TextCoin", {0, 1}, TextAnchor::MIDDLE_LEFT, true);
  RectTransform* coinRt = RectTransform::Of(coin->gameObject());
  coinRt->SetAnchors({0, 0}, {1, 1});
  // The coin icon is 28 wide and centred at 14, so it ends at 28; starting the text at 32 leaves a
  // gap of 4.
  coinRt->SetOffsetMin({32, 0});
  coinRt->SetOffsetMax({0, 0});
  // Lies over the coin column. The two don't show together, because InitRankRound gives a dead
  // player no prize.
  Image* dead = RowIcon(Column(row, "Dead", COIN, 3.0f), "Icon", "Sprites/UI/MarkerDead");

  auto* item = row->AddComponent<ItemRankCup>();
  item->background = background;
  item->textRank = rank;
  item->imgMedal = medal;
  item->imgFlag = flag;
  item->textCountry = country;
  item->textName = name;
  item->textTime = time;
  item->textDistance = distance;
  item->textScore = score;
  item->viewCoin = coinView;
  item->textCoin = coin;
  item->iconDead = dead;
  return row;
}

std::string Upper(std::string s) {
  // The cast to unsigned char is needed: toupper is undefined for negative values, which a plain
  // char can hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Draws either the picture or its code, never neither.
void ShowFlag(Image* flag, Text* country, const std::string& countryCode) {
  const std::string path = ItemRankCup::FlagPath(countryCode);
  // The picture is used only if the sprite cache has it; otherwise the upper-case country code
  // takes its place.
  const bool known = SpriteCache::Has(path);
  if (flag) {
    flag->sprite = known ? path : "";
    flag->gameObject()->SetActive(known);
  }
  if (country) {
    country->text = Upper(countryCode);
    country->gameObject()->SetActive(!known);
  }
}
}  // namespace

Text* ItemRankCup::AddCellText(GameObject* cell, TextAnchor align, bool bold, float fontSize) {
  auto* t = cell->AddComponent<Text>();
  t->fontSize = fontSize;
  t->bold = bold;
  t->color = TEXT_COLOR;
  t->alignment = align;
  // Text stays on one line and shrinks to fit its cell, down to size 12, so a long name doesn't
  // break the row's height.
  t->wrap = false;
  t->bestFit = true;
  t->bestFitMinSize = 12.0f;
  t->raycastTarget = false;
  return t;
}

Image* ItemRankCup::AddCellIcon(GameObject* parent, const std::string& name, const std::string& sprite) {
  auto* image = GameObject::Create(name, parent)->AddComponent<Image>();
  RectTransform::Of(image->gameObject())->Stretch();
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

REGISTER_TEMPLATE(ItemRankCup::TEMPLATE, BuildItemRankCup);

std::string ItemRankCup::FlagPath(const std::string& countryCode) {
  // A player without a known country gets this default flag. Other codes go into the path
  // unchanged, so their case has to match the picture's name; only the text shown in place of a
  // flag is upper-cased.
  if (countryCode.empty() || countryCode == "unknown") return "Flags/vn";
  return "Flags/" + countryCode;
}

std::string ItemRankCup::TwoDecimals(float value) {
  // Cut, not rounded: a 61.259 s run must not read as a faster 61.26 next to a 61.26 one.
  const double cut = std::trunc(static_cast<double>(value) * 100.0) / 100.0;
  char buf[32];
  // %.2f would round by itself, but the cut has already removed the further digits: 61.259 becomes
  // 6125.9, then 6125, and prints as 61.25.
  std::snprintf(buf, sizeof buf, "%.2f", cut);
  return buf;
}

void ItemRankCup::ShowIdentity(const PlayerCup& playerCup, int rank) {
  // Whoever is not a bot is taken as the player. The flag is kept because SetStripe must leave
  // this row's colour alone.
  mine = !playerCup.isBot;
  if (background) background->color = mine ? MY_ROW_COLOR : ROW_COLOR;
  const Color ink = mine ? MY_TEXT_COLOR : TEXT_COLOR;
  // This range also guards the RANK_COLORS lookup below. A rank of 0 or less means unranked and
  // leaves the number empty.
  const bool medal = rank >= 1 && rank <= 3;
  if (textRank) {
    // The number is filled in even when the medal hides it, because InitRankRound may bring it
    // back for a dead player.
    textRank->text = rank > 0 ? std::to_string(rank) : "";
    textRank->color = medal ? RANK_COLORS[rank - 1] : ink;
    textRank->gameObject()->SetActive(!medal);
  }
  if (imgMedal) {
    if (medal) imgMedal->sprite = "Sprites/UI/RankBadge" + std::to_string(rank);
    imgMedal->gameObject()->parent()->SetActive(medal);
  }
  ShowFlag(imgFlag, textCountry, playerCup.countryCode);
  if (textName) {
    textName->text = playerCup.name;
    textName->color = ink;
  }
}

void ItemRankCup::InitRankRound(int round, const PlayerCup& playerCup, int level) {
  const CupRound* cupRound = playerCup.GetCupRound(round);
  // Without a result for this round the row still fills: rank -1 gives no number and DNF as time,
  // the distance reads 0.00m and the score +0.
  const int rank = cupRound ? cupRound->rank : -1;
  const bool dead = cupRound && cupRound->state == RoundState::DEAD;
  ShowIdentity(playerCup, rank);
  if (textName) Place(textName->gameObject(), NAME_ROUND);
  if (textTime) {
    textTime->gameObject()->SetActive(true);
    textTime->text = rank > 0 && cupRound ? TwoDecimals(cupRound->timePlay) + "s" : DNF;
  }
  if (textDistance) {
    textDistance->gameObject()->SetActive(true);
    textDistance->text = TwoDecimals(cupRound ? cupRound->distance : 0.0f) + "m";
  }
  if (textScore) {
    Place(textScore->gameObject(), SCORE_ROUND);
    std::string score = "+";  // built in place: GCC 12 misreads a literal + to_string here
    score += std::to_string(cupRound ? cupRound->CalcScore() : 0);
    textScore->text = score;
  }
  // The dead get neither a medal nor a prize.
  int64_t prize = 0;
  if (!dead && rank >= 1 && GameConfig::CONFIG) {
    const std::vector<int64_t> bonus = GameConfig::CONFIG->GetCoinBonusFinishLevel(level);
    // Ranks count from 1 and the bonus list from 0, so rank 1 takes bonus[0]. A rank beyond the
    // end of the list wins nothing: with three entries, rank 4 keeps a prize of 0 and the coin
    // view stays hidden.
    if (static_cast<size_t>(rank) <= bonus.size()) prize = bonus[static_cast<size_t>(rank - 1)];
  }
  // Has to follow ShowIdentity, which goes by rank alone and may just have turned the medal on.
  // Here the medal goes off again and the plain number returns.
  if (dead && imgMedal) imgMedal->gameObject()->parent()->SetActive(false);
  if (dead && textRank) textRank->gameObject()->SetActive(true);
  if (iconDead) iconDead->gameObject()->parent()->SetActive(dead);
  if (viewCoin) viewCoin->SetActive(prize > 0);
  if (textCoin) textCoin->text = AppUtils::FormatNumber(prize);
}

void ItemRankCup::InitRankLevel(const PlayerCup& playerCup) {
  ShowIdentity(playerCup, playerCup.rank);
  if (textName) Place(textName->gameObject(), NAME_LEVEL);
  // Time, distance, prize and the dead marker belong to a single round, so they are switched off
  // in case the row showed one before.
  if (textTime) textTime->gameObject()->SetActive(false);
  if (textDistance) textDistance->gameObject()->SetActive(false);
  if (viewCoin) viewCoin->SetActive(false);
  if (iconDead) iconDead->gameObject()->parent()->SetActive(false);
  int points = 0;
  // The total adds up the score of each round the player has, so a player without rounds gets "0
  // PTS".
  for (const CupRound& r : playerCup.cupRounds) points += r.CalcScore();
  if (textScore) {
    Place(textScore->gameObject(), SCORE_LEVEL);
    textScore->text = std::to_string(points) + " PTS";
  }
}

void ItemRankCup::SetStripe(bool odd) {
  // Call this after an Init method: before it, mine may be out of date, and ShowIdentity would
  // paint over the stripe. The player's own row keeps its highlight.
  if (background && !mine) background->color = odd ? ROW_COLOR_ALT : ROW_COLOR;
}
