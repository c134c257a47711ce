/*
 * Writes each event to a file on the calling thread and, with an upload URL, also queues its text
 * for a worker thread that posts batches. The file, its byte count and the writable flag are used
 * without the mutex, because the worker does not touch them. The mutex guards the backlog, the
 * counters and the stop flag. One condition variable wakes the worker and the other wakes callers
 * blocked in Flush.
 */
#include "platform/services/EventJournal.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/services/HttpTransfer.h"

namespace fs = std::filesystem;

EventJournal::EventJournal(EventJournalSettings s) : settings(std::move(s)) {
  std::error_code ec;
  fs::create_directories(settings.folder, ec);
  file.open(FilePath(), std::ios::app | std::ios::binary);
  writable = file.is_open();
  // The file is opened for appending, so the size left by an earlier run counts towards the
  // rotation limit.
  if (writable) fileBytes = static_cast<int64_t>(fs::file_size(FilePath(), ec));
  if (!settings.uploadUrl.empty()) worker = std::thread([this] { Worker(); });
}

// The stop flag is set under the mutex so the worker cannot miss it between testing its condition
// and going to sleep. Events still in the backlog are not sent; call Flush first if they should
// be.
EventJournal::~EventJournal() {
  {
    std::lock_guard<std::mutex> guard(mutex);
    stopping = true;
  }
  wake.notify_all();
  if (worker.joinable()) worker.join();
}

std::string EventJournal::FilePath() const { return (fs::path(settings.folder) / (settings.baseName + ".jsonl")).string(); }

void EventJournal::Rotate() {
  file.close();
  std::error_code ec;
  const fs::path folder(settings.folder);
  auto rotated = [&](int i) { return folder / (settings.baseName + "." + std::to_string(i) + ".jsonl"); };
  // Works from the oldest file down so that no rename hits a file still needed. With keepFiles 3:
  // .3 is removed, .2 becomes .3, .1 becomes .2 and the current file becomes .1.
  fs::remove(rotated(settings.keepFiles), ec);
  for (int i = settings.keepFiles - 1; i >= 1; --i) fs::rename(rotated(i), rotated(i + 1), ec);
  if (settings.keepFiles >= 1) fs::rename(FilePath(), rotated(1), ec);
  else fs::remove(FilePath(), ec);
  file.open(FilePath(), std::ios::trunc | std::ios::binary);
  writable = file.is_open();
  fileBytes = 0;
}

void EventJournal::Append(const Json& event) {
  // Indent -1 keeps the event on one line, and the replace handler substitutes invalid UTF-8
  // instead of throwing.
  const std::string line = event.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (writable) {
    // The extra 1 is the newline. An empty file is not rotated, so an event larger than the limit
    // still gets written.
    if (fileBytes > 0 && fileBytes + static_cast<int64_t>(line.size()) + 1 > settings.maxFileBytes) Rotate();
    file << line << '\n';
    file.flush();
    fileBytes += static_cast<int64_t>(line.size()) + 1;
  }
  if (settings.uploadUrl.empty()) return;
  bool full = false;
  {
    std::lock_guard<std::mutex> guard(mutex);
    backlog.push_back(line);
    while (backlog.size() > settings.maxBacklog) backlog.pop_front();
    full = backlog.size() >= settings.batchSize;
  }
  if (full) wake.notify_all();
}

// Expects the lock held and returns with it held, but releases it during the request so Append
// does not wait for the network.
bool EventJournal::SendBatch(std::unique_lock<std::mutex>& lock) {
  const size_t count = std::min(settings.batchSize, backlog.size());
  std::string body = "{\"source\":" + Json(settings.source).dump() + ",\"events\":[";
  for (size_t i = 0; i < count; ++i) body += (i ? "," : "") + backlog[i];
  body += "]}";
  lock.unlock();
  const HttpTransferResult result = HttpTransfer::PostJson(settings.uploadUrl, body, settings.requestTimeoutMs);
  lock.lock();
  if (!result.ok) return false;
  // Events appended meanwhile went to the back; the oldest may have dropped: remove what was sent.
  const size_t remove = std::min(count, backlog.size());
  backlog.erase(backlog.begin(), backlog.begin() + static_cast<std::ptrdiff_t>(remove));
  sent += static_cast<int64_t>(count);
  return true;
}

void EventJournal::Worker() {
  std::unique_lock<std::mutex> lock(mutex);
  int64_t backoffMs = settings.flushIntervalMs;
  while (!stopping) {
    wake.wait_for(lock, std::chrono::milliseconds(backoffMs),
                  [this] { return stopping || flushRequests > flushesDone || backlog.size() >= settings.batchSize; });
    if (stopping) break;
    // Noted before sending: a Flush that arrives during the request gets a higher number and waits
    // for the next round.
    const int64_t flushTarget = flushRequests;
    bool ok = true;
    while (ok && !backlog.empty() && !stopping) ok = SendBatch(lock);
    // A server that is down is tried again less and less often, up to a minute apart.
    backoffMs = ok ? settings.flushIntervalMs : std::min<int64_t>(backoffMs * 2, 60000);
    flushesDone = flushTarget;
    flushed.notify_all();
  }
  // Releases callers still blocked in Flush when the worker ends.
  flushesDone = flushRequests;
  flushed.notify_all();
}

void EventJournal::Flush() {
  if (!worker.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex);
  // Each call takes its own number and waits until the worker has reached it; a failed attempt
  // counts too, so a dead server does not block the caller forever.
  const int64_t target = ++flushRequests;
  wake.notify_all();
  flushed.wait(lock, [&] { return flushesDone >= target; });
}

size_t EventJournal::Backlog() const {
  std::lock_guard<std::mutex> guard(mutex);
  return backlog.size();
}

int64_t EventJournal::SentCount() const {
  std::lock_guard<std::mutex> guard(mutex);
  return sent;
}
