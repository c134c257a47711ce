#include "screens/dialogs/IDialogGameOver.h"

#include <utility>

#include "screens/dialogs/DialogGameOver.h"

IDialogGameOver::IDialogGameOver(int type, int64_t coinCollected, int64_t coinBonus, int64_t totalStar, int distance,
                                 int bestDistance, Callback callback)
    : DialogRecord(std::move(callback)),
      type(type),
      coinCollected(coinCollected),
      coinBonus(coinBonus),
      totalStar(totalStar),
      distance(distance),
      bestDistance(bestDistance) {}

void IDialogGameOver::ShowDialog() {
  if (DialogGameOver* view = DialogGameOver::Instance()) view->ShowDialog(*this);
}
