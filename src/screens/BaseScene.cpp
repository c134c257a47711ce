/*
 * Sets the flag before the sequence runs, so a nested InitGame call returns at once.
 */
#include "screens/BaseScene.h"

#include "core/AppUtils.h"
#include "screens/StartSequence.h"

void BaseScene::InitGame() {
  if (initGame) return;
  initGame = true;
  AppUtils::Log("InitGame");
  StartSequence::Run();
}

void BaseScene::OnAwake() {
  InitGame();
  OnSceneAwake();
}
