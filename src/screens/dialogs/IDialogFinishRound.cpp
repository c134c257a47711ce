/*
 * Packs a finished cup round into one record and shows it if the dialog has an instance.
 */
#include "screens/dialogs/IDialogFinishRound.h"

#include <utility>

#include "screens/dialogs/DialogFinishRound.h"

// The lists come by value and are moved in, but their entries stay shared with the caller, so
// later changes to a PlayerCup show up here too.
IDialogFinishRound::IDialogFinishRound(int level_, int round_, std::vector<std::shared_ptr<PlayerCup>> listRankRound_,
                                       std::vector<std::shared_ptr<PlayerCup>> listRankLevel_, bool isPassLevel_,
                                       bool isMyDead_, int64_t coinCollected_, Callback callback)
    : DialogRecord(std::move(callback)),
      level(level_),
      round(round_),
      isPassLevel(isPassLevel_),
      isMyDead(isMyDead_),
      listRankRound(std::move(listRankRound_)),
      listRankLevel(std::move(listRankLevel_)),
      coinCollected(coinCollected_) {}

void IDialogFinishRound::ShowDialog() {
  if (DialogFinishRound* view = DialogFinishRound::Instance()) view->ShowDialog(*this);
}
