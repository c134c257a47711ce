/*
 * Takes the daily-cup list from request to cards. Show sets the game mode, activates the view and
 * fetches; the answer arrives as a message, is dropped if the view is hidden, and otherwise waits
 * ANSWER_DELAY before the loading view gives way to the cards or the no-cup view.
 */
#include "screens/maps/ViewDailyCup.h"

#include "core/Common.h"
#include "data/GameData.h"
#include "online/CSGetListDailyCup.h"
#include "platform/ui/RectTransform.h"
#include "screens/maps/ItemMapDailyCup.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "screens/widgets/UiKit.h"

void ViewDailyCup::Show() {
  Common::mode = GameMode::DAILY_CUP;
  gameObject()->SetActive(true);
  Fetch();
}

void ViewDailyCup::Hide() { gameObject()->SetActive(false); }

void ViewDailyCup::Fetch() {
  if (viewLoading) viewLoading->SetActive(true);
  if (viewNoCupFound) viewNoCupFound->SetActive(false);
  if (list) list->SetActive(false);
  SendMessage(CSGetListDailyCup(GameData::DATA ? GameData::DATA->playerId : std::string()));
}

void ViewDailyCup::DeclareMessages(EventTable& messages) {
  BaseBehaviour::DeclareMessages(messages);
  messages.On(&ViewDailyCup::OnGetListDailyCup);
}

void ViewDailyCup::OnGetListDailyCup(const SCGetListDailyCup& answer) {
  // An answer without cups reads as no list: the no-cup view.
  if (answer.listDailyCupInfo.empty()) OnListDailyCup(std::nullopt);
  else OnListDailyCup(answer.listDailyCupInfo);
}

void ViewDailyCup::OnListDailyCup(std::optional<std::vector<DailyCupInfo>> cups) {
  if (!gameObject()->activeInHierarchy()) return;  // fetched again when shown
  StartRoutine(ShowAnswer(std::move(cups)));
}

// The list is taken by value because it has to outlive the wait.
Routine ViewDailyCup::ShowAnswer(std::optional<std::vector<DailyCupInfo>> cups) {
  co_await WaitForSeconds(ANSWER_DELAY);
  if (viewLoading) viewLoading->SetActive(false);
  if (!cups) {
    if (viewNoCupFound) viewNoCupFound->SetActive(true);
    co_return;
  }
  if (!list) co_return;
  UiKit::ClearChildren(list);
  list->SetActive(true);
  constexpr float GAP = 24.0f;
  float x = GAP + ItemMapDailyCup::CARD_WIDTH * 0.5f;
  for (const DailyCupInfo& cup : *cups) {
    ItemMapDailyCup::Create(list, std::make_shared<DailyCupInfo>(cup), x);
    x += ItemMapDailyCup::CARD_WIDTH + GAP;
  }
  // After the loop x is one step past the last centre, so this is the last card's right edge plus
  // GAP. With cards 200 wide, two give 572 - 100 = 472.
  RectTransform::Of(list)->sizeDelta = {x - ItemMapDailyCup::CARD_WIDTH * 0.5f, 0};
}

// Hidden cards count too: a no-cup answer leaves the earlier ones in the list.
int ViewDailyCup::NumCard() const { return list ? list->childCount() : 0; }
