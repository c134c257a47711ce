/*
 * Fills empty provider slots with the desktop implementations and derives the server addresses
 * they need. Install builds the overlay from a settings resource and both journals from one shared
 * recipe. The addresses are made by text replacement: the remote-settings address comes from the
 * socket address, and the analytics address from the remote-settings one.
 */
#include "services/DesktopServices.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/AppUtils.h"
#include "data/CloudServiceManager.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/services/AdOverlayProvider.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/SocialProvider.h"
#include "platform/storage/DataDir.h"
#include "services/AdOverlayCard.h"
#include "services/AdSdkManager.h"
#include "services/AttributionManager.h"
#include "services/SocialManager.h"

namespace {

// Timings from the resource "Services/AdOverlay" (seconds); a missing or bad value keeps its default.
AdOverlaySettings OverlaySettings() {
  AdOverlaySettings settings;
  auto text = Resources::LoadText("Services/AdOverlay");
  // A missing resource is normal and is not logged, unlike one that cannot be parsed.
  if (!text) return settings;
  Json json;
  std::string error;
  if (!ParseJson(*text, json, &error) || !json.is_object()) {
    AppUtils::LogError("AdOverlay settings are not a JSON object (" + error + "); using the defaults");
    return settings;
  }
  // Accepts numbers from zero up: 0 is taken, while -1, a string or an absent key leaves the
  // default.
  auto read = [&](const char* key, float& value) {
    auto found = json.find(key);
    if (found != json.end() && found->is_number() && found->get<double>() >= 0.0) value = found->get<float>();
  };
  read("initSeconds", settings.initSeconds);
  read("loadSeconds", settings.loadSeconds);
  read("rewardedSeconds", settings.rewardedSeconds);
  read("interstitialCloseSeconds", settings.interstitialCloseSeconds);
  read("cooldownSeconds", settings.cooldownSeconds);
  // Each run opens on another car, map or mode, not always on the first car.
  settings.firstSequence = static_cast<int>(std::random_device{}() % 997);
  return settings;
}

// The game server's analytics route, beside its remote settings.
std::string AnalyticsUrl() {
  std::string url = CloudServiceManager::SettingsUrl();
  const std::string tail = "/remote-config";
  // The length is compared first, since the unsigned subtraction would wrap around for an address
  // shorter than the tail. Only the ending is swapped, so the host and port stay as they are.
  if (url.size() >= tail.size() && url.compare(url.size() - tail.size(), tail.size(), tail) == 0)
    return url.substr(0, url.size() - tail.size()) + "/analytics";
  // An address with any other ending gives an empty upload address.
  return {};
}

// Both journals share one folder, so their base names must differ. The upload address is worked
// out here, when Install runs, from the settings address of that moment.
EventJournalSettings Journal(const std::string& baseName, const std::string& source) {
  EventJournalSettings settings;
  settings.folder = (std::filesystem::path(DataDir::Get()) / "analytics").string();
  settings.baseName = baseName;
  settings.source = source;
  settings.uploadUrl = AnalyticsUrl();
  return settings;
}

}  // namespace

// Each slot is tested on its own, so a provider installed earlier is kept and a second call
// changes nothing.
void DesktopServices::Install() {
  if (!AdSdkManager::Provider())
    AdSdkManager::SetProvider(std::make_shared<AdOverlayProvider>(OverlaySettings(), AdOverlayCard::Factory()));
  if (!CloudServiceManager::GetAnalyticsProvider())
    CloudServiceManager::SetAnalyticsProvider(std::make_shared<LocalAnalytics>(Journal("analytics", "analytics")));
  if (!AttributionManager::Provider())
    AttributionManager::SetProvider(std::make_shared<LocalAttribution>(Journal("attribution", "attribution")));
  if (!SocialManager::Provider()) SocialManager::SetProvider(std::make_shared<UnavailableSocial>());
}

std::string DesktopServices::SettingsUrlFor(const std::string& serverUrl) {
  const size_t scheme = serverUrl.find("://");
  // Rejects text without "://" and text that starts with it, which has no scheme name.
  if (scheme == std::string::npos || scheme == 0) return {};
  const size_t hostStart = scheme + 3;
  const size_t pathStart = serverUrl.find_first_of("/?#", hostStart);
  // Cuts at the first slash, question mark or hash after the host. With none of them pathStart is
  // npos and the whole text is kept.
  const std::string origin = serverUrl.substr(0, pathStart);
  // Nothing follows the "://", so there is no host.
  if (origin.size() == hostStart) return {};
  std::string base = origin.substr(0, scheme);
  // A socket address may be written with the WebSocket scheme; the settings are plain HTTP.
  if (base == "ws") base = "http";
  else if (base == "wss") base = "https";
  return base + origin.substr(scheme) + "/remote-config";
}
