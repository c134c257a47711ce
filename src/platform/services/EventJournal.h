#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Json.h"

// Where a journal writes and sends its events.
struct EventJournalSettings {
  std::string folder;                  // the data folder's subfolder for the files
  std::string baseName = "events";     // <baseName>.jsonl, rotated to <baseName>.1.jsonl ...
  int64_t maxFileBytes = 512 * 1024;   // rotate once the current file reaches this size
  int keepFiles = 3;                   // rotated files kept besides the current one
  std::string uploadUrl;               // POST target; empty: local file only
  std::string source = "analytics";    // the batch's "source" field
  size_t maxBacklog = 1000;            // events waiting for the server; the oldest drop beyond
  size_t batchSize = 50;               // events per request
  int64_t flushIntervalMs = 5000;      // a batch leaves at least this often while events wait
  int64_t requestTimeoutMs = 3000;
};

// An append-only log of events: each event one JSON line in a rotating file (written at once on
// the calling thread), and, when an upload URL is set, sent in batches as
// {"source": ..., "events": [...]} by a worker thread. A failed batch goes back to the backlog and
// is tried again later; nothing is ever reported to the player.
class EventJournal {
 public:
  explicit EventJournal(EventJournalSettings settings);
  ~EventJournal();
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

  // False when the file cannot be opened (the events then only go to the server).
  bool IsWritable() const { return writable; }
  void Append(const Json& event);
  // Sends what waits now and blocks until that attempt ended (tests, shutdown).
  void Flush();
  size_t Backlog() const;
  int64_t SentCount() const;
  std::string FilePath() const;

 private:
  void Rotate();
  void Worker();
  bool SendBatch(std::unique_lock<std::mutex>& lock);

  EventJournalSettings settings;
  std::ofstream file;
  int64_t fileBytes = 0;
  bool writable = false;

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable flushed;
  std::deque<std::string> backlog;
  int64_t sent = 0;
  int64_t flushRequests = 0;
  int64_t flushesDone = 0;
  bool stopping = false;
  std::thread worker;
};
