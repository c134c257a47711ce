/*
 * Takes over the caller's pointer to the cup and hands the record to its ranking view, if one
 * exists.
 */
#include "screens/dialogs/IDialogRankDailyCup.h"

#include <utility>

#include "screens/dialogs/DialogRankDailyCup.h"

IDialogRankDailyCup::IDialogRankDailyCup(std::shared_ptr<DailyCupInfo> dailyCupInfo_, Callback callback)
    : DialogRecord(std::move(callback)), dailyCupInfo(std::move(dailyCupInfo_)) {}

void IDialogRankDailyCup::ShowDialog() {
  if (DialogRankDailyCup* view = DialogRankDailyCup::Instance()) view->ShowDialog(*this);
}
