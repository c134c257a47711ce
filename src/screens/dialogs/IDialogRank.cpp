/*
 * Picks the leaderboard by number and opens it in the rank view, when that view exists.
 */
#include "screens/dialogs/IDialogRank.h"

#include <utility>

#include "screens/dialogs/DialogRank.h"

IDialogRank::IDialogRank(Callback callback) : DialogRecord(std::move(callback)) {}

IDialogRank& IDialogRank::SetType(int type) {
  currentType = type;
  return *this;
}

void IDialogRank::ShowDialog() {
  if (DialogRank* view = DialogRank::Instance()) view->ShowDialog(*this);
}
