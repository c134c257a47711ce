/*
 * Collects the figures of a finished run and shows them if the dialog has an instance.
 */
#include "screens/dialogs/IDialogGameOver.h"

#include <utility>

#include "screens/dialogs/DialogGameOver.h"

// The three int64_t amounts stand side by side, so a mixed-up order would compile unnoticed.
IDialogGameOver::IDialogGameOver(int type_, int64_t coinCollected_, int64_t coinBonus_, int64_t totalStar_,
                                 int distance_, int bestDistance_, Callback callback)
    : DialogRecord(std::move(callback)),
      type(type_),
      coinCollected(coinCollected_),
      coinBonus(coinBonus_),
      totalStar(totalStar_),
      distance(distance_),
      bestDistance(bestDistance_) {}

void IDialogGameOver::ShowDialog() {
  if (DialogGameOver* view = DialogGameOver::Instance()) view->ShowDialog(*this);
}
