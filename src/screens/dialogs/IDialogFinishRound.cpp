#include "screens/dialogs/IDialogFinishRound.h"

#include <utility>

#include "screens/dialogs/DialogFinishRound.h"

IDialogFinishRound::IDialogFinishRound(int level, int round, std::vector<std::shared_ptr<PlayerCup>> listRankRound,
                                       std::vector<std::shared_ptr<PlayerCup>> listRankLevel, bool isPassLevel,
                                       bool isMyDead, int64_t coinCollected, Callback callback)
    : DialogRecord(std::move(callback)),
      level(level),
      round(round),
      isPassLevel(isPassLevel),
      isMyDead(isMyDead),
      listRankRound(std::move(listRankRound)),
      listRankLevel(std::move(listRankLevel)),
      coinCollected(coinCollected) {}

void IDialogFinishRound::ShowDialog() {
  if (DialogFinishRound* view = DialogFinishRound::Instance()) view->ShowDialog(*this);
}
