#pragma once
#include <functional>
#include <string>

#include "platform/Json.h"

// The analytics platform: a readiness check, then named events.
class AnalyticsProvider {
 public:
  virtual ~AnalyticsProvider() = default;
  // Checks (and repairs where it can) what the platform needs; done(available, status) runs
  // later on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(bool available, const std::string& status)> done) = 0;
  virtual void LogEvent(const std::string& name, const Json& params) = 0;
};

// The attribution service: started with its settings, then events by token.
struct AttributionSettings {
  std::string appToken;
  std::string environment = "production";
  bool suppressLog = true;
};

class AttributionProvider {
 public:
  virtual ~AttributionProvider() = default;
  virtual void Start(const AttributionSettings& settings) = 0;
  virtual void TrackEvent(const std::string& eventToken) = 0;
};
