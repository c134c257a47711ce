/*
 * Turns analytics and attribution calls into JSON objects and hands them to a journal, which does
 * the writing and sending. Each object stamps its events with the time and with a session id made
 * at construction.
 */
#include "platform/services/LocalAnalytics.h"

#include <openssl/rand.h>

#include <cstdio>
#include <utility>

#include "platform/MainThreadQueue.h"
#include "platform/WallClock.h"

namespace {
// A random id per run, so the server can tell runs apart without knowing the player.
std::string NewSession() {
  unsigned char bytes[8] = {0};
  RAND_bytes(bytes, sizeof(bytes));
  char text[17] = {0};
  // Each byte becomes two hex digits, and the next write replaces the terminator: 0x0a, 0xff gives
  // "0aff". Eight bytes fill 16 characters plus the final zero.
  for (int i = 0; i < 8; ++i) std::snprintf(text + i * 2, 3, "%02x", bytes[i]);
  return text;
}
}  // namespace

// The settings are copied, not moved, into the journal because hasServer still reads the URL
// afterwards.
LocalAnalytics::LocalAnalytics(EventJournalSettings settings)
    : journal(settings), session(NewSession()), hasServer(!settings.uploadUrl.empty()) {}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(bool, const std::string&)> done) {
  const bool available = journal.IsWritable() || hasServer;
  const std::string status = available ? "Available" : "UnavailableOther: cannot write " + journal.FilePath();
  // Captures values and not this object, so the queued call does not depend on its lifetime.
  MainThreadQueue::Post([done = std::move(done), available, status] {
    if (done) done(available, status);
  });
}

void LocalAnalytics::LogEvent(const std::string& name, const Json& params) {
  Json line = Json::object();
  line["time"] = WallClock::NowMs();
  line["session"] = session;
  line["name"] = name;
  // Params of another JSON type, null included, are replaced by an empty object.
  line["params"] = params.is_object() ? params : Json::object();
  journal.Append(line);
}

LocalAttribution::LocalAttribution(EventJournalSettings settings) : journal(std::move(settings)), session(NewSession()) {}

void LocalAttribution::Start(const AttributionSettings& settings) {
  attribution = settings;
  started = true;
}

void LocalAttribution::TrackEvent(const std::string& eventToken) {
  // Events tracked before Start are dropped, not queued.
  if (!started) return;
  Json line = Json::object();
  line["time"] = WallClock::NowMs();
  line["session"] = session;
  line["app"] = attribution.appToken;
  line["environment"] = attribution.environment;
  line["token"] = eventToken;
  journal.Append(line);
}
