/*
 * Requests the standings of one daily cup and lists them. Prepare clears the old rows and shows
 * either the loading label or the offline text, Init sends the request, and OnRankFinishDailyCup
 * builds the rows when the answer arrives. The record's cup id links the request to the answer,
 * which may come after the dialog has moved on to another cup.
 */
#include "screens/dialogs/DialogRankDailyCup.h"

#include <string>

#include "core/AppUtils.h"
#include "data/GameData.h"
#include "modes/DailyCupInfo.h"
#include "online/CSGetRankFinishDailyCup.h"
#include "online/ConnectionManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/ItemRankDailyCup.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr float ROW_HEIGHT = 48.0f;
constexpr float ROW_GAP = 6.0f;

GameObject* BuildDialogRankDailyCup(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogRankDailyCup::TYPE_NAME, "DAILY CUP", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  auto* view = frame.root->AddComponent<DialogRankDailyCup>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnClose = frame.AddCloseButton();
  view->textName = UiKit::AddBodyText(body, "TextName", "", 30, {0.5f, 1}, {0, -30}, {640, 40});
  view->textName->bold = true;
  view->list = UiKit::AddElement(body, "List", {0.5f, 1}, {0, -62}, {700, 0});
  // The list has no height of its own; its top edge is the reference, and the rows are placed
  // below it with negative y values.
  RectTransform::Of(view->list)->pivot = {0.5f, 1};
  RectTransform::Of(view->list)->SetAnchoredPosition({0, -62});
  view->viewLoading = UiKit::AddLabel(body, "ViewLoading", "LOADING...", 34, UiKit::CENTER, {0, -30}, {400, 50})->gameObject();
  view->textEmpty = UiKit::AddBodyText(body, "TextEmpty", "", 28, UiKit::CENTER, {0, -30}, {600, 120});
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogRankDailyCup", BuildDialogRankDailyCup);

void DialogRankDailyCup::OnAwake() {
  if (btnClose) btnClose->onClick.AddListener([this] { ReportAndClose(IDialogRankDailyCup::ACTION_EXIT); });
}

void DialogRankDailyCup::DeclareMessages(EventTable& messages) {
  // The base class registers its own messages first; without this call they would be lost to this
  // override.
  BaseDialog::DeclareMessages(messages);
  messages.On(&DialogRankDailyCup::OnRankFinishDailyCup);
}

void DialogRankDailyCup::Prepare() {
  if (textName) textName->text = data->dailyCupInfo ? AppUtils::UpperCase(data->dailyCupInfo->name) : std::string();
  UiKit::ClearChildren(list);
  // Read once, so that exactly one of the loading label and the offline text is shown.
  const bool online = ConnectionManager::connected;
  if (viewLoading) viewLoading->SetActive(online);
  if (textEmpty) {
    textEmpty->text = "No connection to the game server.\nThe standings show once it is back.";
    textEmpty->gameObject()->SetActive(!online);
  }
}

void DialogRankDailyCup::Init() {
  // Without a cup there is no id to ask for, so nothing is sent.
  if (!data->dailyCupInfo) return;
  const std::string playerId = GameData::DATA ? GameData::DATA->playerId : std::string();
  SendMessage(CSGetRankFinishDailyCup(playerId, data->dailyCupInfo->id, NUM_TOP));
}

void DialogRankDailyCup::OnRankFinishDailyCup(const SCGetRankFinishDailyCup& answer) {
  // Drops an answer that comes without a record or belongs to another cup, such as a late one for
  // a cup opened earlier.
  if (!data || !data->dailyCupInfo || answer.cupId != data->dailyCupInfo->id) return;
  if (viewLoading) viewLoading->SetActive(false);
  UiKit::ClearChildren(list);
  // Holds pointers into the answer, so the list must not be kept beyond this call.
  std::vector<const RankItemInfo*> rows;
  for (const RankItemInfo& info : answer.listTop) rows.push_back(&info);
  // The player's own row goes last, after the top rows, and is left out when the answer has none.
  if (answer.myRank) rows.push_back(&*answer.myRank);
  float y = 0.0f;
  for (size_t i = 0; i < rows.size(); ++i) {
    GameObject* row = Resources::Instantiate(ItemRankDailyCup::TEMPLATE, list);
    // A row that could not be created is skipped before y moves on, so it leaves no gap.
    if (!row) continue;
    // Places the row by its centre: the first at -24, the second at -78, since each step is 48 + 6
    // = 54 units.
    RectTransform::Of(row)->SetAnchoredPosition({0, y - ROW_HEIGHT * 0.5f});
    auto* item = row->GetComponent<ItemRankDailyCup>();
    item->SetStripe(i % 2 == 1);
    item->InitData(data->dailyCupInfo->type, rows[i]);
    y -= ROW_HEIGHT + ROW_GAP;
  }
  if (textEmpty) {
    // Replaces the offline text from Prepare, and is shown only when the answer brought no rows at
    // all.
    textEmpty->text = "Nobody has finished this cup yet.\nBe the first!";
    textEmpty->gameObject()->SetActive(rows.empty());
  }
}

int DialogRankDailyCup::NumRow() const { return list ? list->childCount() : 0; }
