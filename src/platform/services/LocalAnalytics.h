#pragma once
#include <memory>
#include <string>

#include "platform/services/AnalyticsProvider.h"
#include "platform/services/EventJournal.h"

// Desktop analytics: every event one JSON line {"time", "session", "name", "params"} in a
// rotating file in the data folder, and batches posted to the game server when it answers.
// Ready once its file is writable or it has a server to send to.
class LocalAnalytics : public AnalyticsProvider {
 public:
  explicit LocalAnalytics(EventJournalSettings settings);
  void CheckAndFixDependencies(std::function<void(bool, const std::string&)> done) override;
  void LogEvent(const std::string& name, const Json& params) override;
  EventJournal& Journal() { return journal; }

 private:
  EventJournal journal;
  std::string session;
  bool hasServer;
};

// Desktop attribution: events by token as JSON lines {"time", "session", "app", "environment",
// "token"} in their own rotating file, sent the same way.
class LocalAttribution : public AttributionProvider {
 public:
  explicit LocalAttribution(EventJournalSettings settings);
  void Start(const AttributionSettings& settings) override;
  void TrackEvent(const std::string& eventToken) override;
  bool Started() const { return started; }
  EventJournal& Journal() { return journal; }

 private:
  EventJournal journal;
  AttributionSettings attribution;
  std::string session;
  bool started = false;
};
