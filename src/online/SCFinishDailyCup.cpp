#include "online/SCFinishDailyCup.h"

#include "online/ServerOutbox.h"

// Any answer about a run means the server has read it: booked, already booked, or refused for
// good (closed cup, changed map); none of these gets better by sending it again.
void SCFinishDailyCup::Execute() {
  if (!runId.empty()) ServerOutbox::Remove(runId);
}
