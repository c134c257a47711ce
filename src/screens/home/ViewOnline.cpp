/*
 * Switches between the daily cup view and the no-connection panel, asking the connection check
 * afresh on Show and on each connection event it gets while active.
 */
#include "screens/home/ViewOnline.h"

#include "core/Common.h"
#include "platform/GameObject.h"
#include "screens/home/HomeController.h"
#include "screens/maps/ViewDailyCup.h"

void ViewOnline::DeclareEvents(EventTable& events) {
  BaseBehaviour::DeclareEvents(events);
  events.On(&ViewOnline::OnServerConnectionChange);
}

void ViewOnline::Show() {
  Common::mode = GameMode::DAILY_CUP;
  gameObject()->SetActive(true);
  CheckConnection();
}

void ViewOnline::Hide() { gameObject()->SetActive(false); }

void ViewOnline::CheckConnection() {
  // An unset check counts as offline, so the no-connection panel is shown.
  const bool connected = HomeController::checks.serverConnected && HomeController::checks.serverConnected();
  if (viewDailyCup) {
    if (connected) viewDailyCup->Show();
    else viewDailyCup->Hide();
  }
  if (viewNoConnection) viewNoConnection->SetActive(!connected);
}

void ViewOnline::OnServerConnectionChange(const ServerConnectionChangeEvent&) {
  // A hidden view ignores the change, since Show asks again.
  if (gameObject()->activeSelf()) CheckConnection();
}
