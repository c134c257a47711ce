/*
 * Holds a copy of the latest successful notice; a failed reply leaves it.
 */
#include "online/SCGetTextNotify.h"

std::shared_ptr<SCGetTextNotify> SCGetTextNotify::sCGetTextNotify;

void SCGetTextNotify::Execute() {
  if (IsSuccess()) sCGetTextNotify = std::make_shared<SCGetTextNotify>(*this);
}
