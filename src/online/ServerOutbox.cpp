/*
 * Keeps unacknowledged messages as one JSON list in SecurePrefs. Put and Remove each load the
 * whole list, change it and store it back, so no copy in memory can go stale. An entry stays until
 * Remove is called with its id, a newer one supersedes it, or the size limit pushes it out.
 */
#include "online/ServerOutbox.h"

#include <algorithm>
#include <atomic>
#include <random>

#include "core/AppUtils.h"
#include "data/SavedRecord.h"
#include "platform/WallClock.h"

namespace {

std::vector<OutboxEntry> Load() {
  std::vector<OutboxEntry> entries;
  const std::string text = SecurePrefs::GetString(ServerOutbox::PREF_SERVER_OUTBOX);
  if (text.empty()) return entries;
  std::string problem;
  if (!FromJsonText(text, entries, &problem)) {
    // The text is copied aside first, because the next Store overwrites this key.
    const std::string copy = SavedRecord::KeepUnreadable(ServerOutbox::PREF_SERVER_OUTBOX, text);
    AppUtils::LogError("ServerOutbox: unreadable outbox (" + problem + "), kept under " + copy);
  }
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [](const OutboxEntry& e) { return e.id.empty() || e.name.empty(); }),
                entries.end());
  return entries;
}

void Store(const std::vector<OutboxEntry>& entries) {
  SecurePrefs::SetString(ServerOutbox::PREF_SERVER_OUTBOX, ToJsonText(entries));
}

}  // namespace

std::vector<OutboxEntry> ServerOutbox::Entries() { return Load(); }

void ServerOutbox::Put(const OutboxEntry& entry, bool onlyLatest) {
  std::vector<OutboxEntry> entries = Load();
  auto same = std::find_if(entries.begin(), entries.end(), [&](const OutboxEntry& e) { return e.id == entry.id; });
  // A known id keeps its place in the queue, and the list does not grow, so the limit needs no
  // check here.
  if (same != entries.end()) {
    *same = entry;
  } else {
    if (onlyLatest)
      entries.erase(std::remove_if(entries.begin(), entries.end(),
                                   [&](const OutboxEntry& e) { return e.name == entry.name; }),
                    entries.end());
    entries.push_back(entry);
    // A 65th entry drops the one at the front, the oldest, leaving 64.
    while (entries.size() > MAX_ENTRIES) {
      AppUtils::LogError("ServerOutbox: full, dropped " + entries.front().name + " " + entries.front().id);
      entries.erase(entries.begin());
    }
  }
  Store(entries);
}

bool ServerOutbox::Remove(const std::string& id) {
  std::vector<OutboxEntry> entries = Load();
  auto it = std::find_if(entries.begin(), entries.end(), [&](const OutboxEntry& e) { return e.id == id; });
  if (it == entries.end()) return false;
  entries.erase(it);
  Store(entries);
  return true;
}

std::string ServerOutbox::NewId() {
  static std::atomic<uint32_t> counter{0};
  // Drawn once per process; the counter separates ids made within the same millisecond. The
  // longest id is 16 + 1 + 8 + 1 + 12 = 38 characters, which fits the buffer.
  static const uint64_t salt = std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32);
  char text[64];
  snprintf(text, sizeof text, "%llx-%x-%llx", static_cast<unsigned long long>(WallClock::NowMs()),
           counter.fetch_add(1), static_cast<unsigned long long>(salt & 0xffffffffffffULL));
  return text;
}
