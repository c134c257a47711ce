#include "online/SCFinishDailyCup.h"

#include "online/ServerOutbox.h"

void SCFinishDailyCup::Execute() {
  if (IsSuccess() && !runId.empty()) ServerOutbox::Remove(runId);
}
