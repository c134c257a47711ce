// The analytics half of CloudServiceManager; the remote settings half lives with the settings.
#include <exception>
#include <utility>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "data/CloudServiceManager.h"
#include "platform/services/AnalyticsProvider.h"

namespace {
// Created on first use and returned by reference, so SetAnalyticsProvider can replace it.
std::shared_ptr<AnalyticsProvider>& Provider() {
  static std::shared_ptr<AnalyticsProvider> provider;
  return provider;
}

// Events are dropped, not queued, while logging is off, before the dependency check has succeeded
// or without a provider. They carry a name and an empty parameter object.
void Send(const std::string& name) {
  if (!Constant::LOG_ANALYTICS || !CloudServiceManager::servicesInitialized || !Provider()) return;
  Provider()->LogEvent(name, Json::object());
}
}  // namespace

void CloudServiceManager::SetAnalyticsProvider(std::shared_ptr<AnalyticsProvider> provider) {
  Provider() = std::move(provider);
}

AnalyticsProvider* CloudServiceManager::GetAnalyticsProvider() { return Provider().get(); }

// The answer of the dependency check decides whether analytics run. An exception thrown while
// starting is logged and goes no further, so the game continues without them.
void CloudServiceManager::InitCloudServices() {
  AppUtils::Log("CloudServiceManager: starting the analytics platform");
  try {
    if (!Provider()) {
      servicesInitialized = false;
      AppUtils::LogError("CloudServiceManager: no analytics platform; running without analytics and remote settings");
      return;
    }
    Provider()->CheckAndFixDependencies([](bool available, const std::string& status) {
      AppUtils::Log("CloudServiceManager: dependency status " + status);
      if (available) {
        // Set before EventLogin, because Send drops everything while it is false.
        servicesInitialized = true;
        EventLogin();
        InitRemoteConfig();
      } else {
        servicesInitialized = false;
        AppUtils::LogError("CloudServiceManager: could not resolve all dependencies: " + status);
      }
    });
  } catch (const std::exception& e) {
    AppUtils::LogError(std::string("CloudServiceManager: starting analytics failed: ") + e.what());
  }
}

void CloudServiceManager::EventLogin() { Send("login"); }

// Two events per advert: one named after the placement and one total. The placement "shop" gives
// "ShowInterstitial_shop" and "TotalShowInterstitial".
void CloudServiceManager::ShowInterstitial(const std::string& where) {
  Send("ShowInterstitial_" + where);
  Send("TotalShowInterstitial");
}

void CloudServiceManager::ShowRewarded(const std::string& where) {
  Send("ShowRewarded_" + where);
  Send("TotalShowRewarded");
}

// AdsManager calls this only after a successful result, while ShowRewarded is sent at the request,
// so the two totals can differ.
void CloudServiceManager::CompleteRewarded(const std::string& where) {
  Send("CompleteRewarded_" + where);
  Send("TotalCompleteRewarded");
}
