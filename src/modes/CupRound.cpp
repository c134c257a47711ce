/*
 * Maps a finishing place to standings points; an unfinished racer's -1 scores 0.
 */
#include "modes/CupRound.h"

int CupRound::CalcScore() const {
  switch (rank) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    default: return 0;
  }
}
