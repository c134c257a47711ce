/*
 * Sends one token per event to the installed attribution provider. Init hands over the settings
 * and marks the service started; the event methods all go through Track, which silently drops
 * tokens sent before that, with the remote switch off or without a provider.
 */
#include "services/AttributionManager.h"

#include <utility>

#include "core/AppUtils.h"
#include "data/RemoteConfig.h"
#include "platform/services/AnalyticsProvider.h"

namespace {
// Returned by reference, so SetProvider can assign through it.
std::shared_ptr<AttributionProvider>& TheProvider() {
  static std::shared_ptr<AttributionProvider> provider;
  return provider;
}
}  // namespace

void AttributionManager::SetProvider(std::shared_ptr<AttributionProvider> provider) {
  TheProvider() = std::move(provider);
  // A new provider has not been started yet, so Track stays silent until Init runs again.
  started = false;
}

AttributionProvider* AttributionManager::Provider() { return TheProvider().get(); }

void AttributionManager::Reset() {
  started = false;
}

void AttributionManager::Init() {
  if (!RemoteConfig::CONFIG->enableLogAttribution) return;
  if (!TheProvider()) {
    AppUtils::Log("AttributionManager: no attribution service on this platform");
    return;
  }
  AttributionSettings settings;
  settings.appToken = appToken;
  settings.environment = "production";
  settings.suppressLog = true;
  TheProvider()->Start(settings);
  // Must come before Login, whose token Track would otherwise drop.
  started = true;
  Login();
}

void AttributionManager::Track(const std::string& token) {
  // The switch is read again for each event, so turning it off later stops the sending.
  if (!started || !RemoteConfig::CONFIG->enableLogAttribution || !TheProvider()) return;
  TheProvider()->TrackEvent(token);
}

void AttributionManager::Login() { Track(tokenLogin); }

void AttributionManager::ShowInterstitial() {
  Track(tokenShowInterstitial);
}

void AttributionManager::ShowRewarded() {
  Track(tokenShowRewarded);
}

void AttributionManager::CompleteRewarded() {
  Track(tokenCompleteRewarded);
}
