#pragma once
#include <string>
#include <vector>

#include "platform/Json.h"

// A message that must reach the server even across a crash or a network cut.
class OutboxEntry {
 public:
  std::string id;    // the message's own id (runId, updateId): the server books it once
  std::string name;  // wire name
  Json body = Json::object();
};

JSON_FIELDS(OutboxEntry, id, name, body)

// The messages waiting for the server's acknowledgement, in the save database under
// PREF_SERVER_OUTBOX, oldest first. Every change is on disk when the call returns.
class ServerOutbox {
 public:
  static constexpr const char* PREF_SERVER_OUTBOX = "pref_server_outbox";
  // Entries above this many push the oldest out (logged): a server that never acknowledges
  // must not grow the save without end.
  static constexpr size_t MAX_ENTRIES = 64;

  static std::vector<OutboxEntry> Entries();
  // Adds entry; with onlyLatest, an earlier entry of the same name is replaced (a profile copy
  // supersedes the one before it). An entry with the same id is replaced in place.
  static void Put(const OutboxEntry& entry, bool onlyLatest);
  // True when an entry with that id was there.
  static bool Remove(const std::string& id);
  // An id no other run of this installation has: time, counter and random bits.
  static std::string NewId();
};
