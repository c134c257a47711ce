#include "screens/maps/ViewDailyCup.h"

#include "core/Common.h"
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
  if (requestList) requestList();
}

void ViewDailyCup::OnListDailyCup(std::optional<std::vector<DailyCupInfo>> cups) {
  if (!gameObject()->activeInHierarchy()) return;  // fetched again when shown
  StartRoutine(ShowAnswer(std::move(cups)));
}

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
  for (const DailyCupInfo& cup : *cups)
    if (itemDailyCupTemplate) itemDailyCupTemplate(list, std::make_shared<DailyCupInfo>(cup));
}

int ViewDailyCup::NumCard() const { return list ? list->childCount() : 0; }
