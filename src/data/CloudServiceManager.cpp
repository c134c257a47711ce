/*
 * Fetches a JSON settings object over HTTP, holds it as the activated set and answers typed
 * lookups from it. One State record, reached through S(), carries the settings, the fetch flag,
 * the time of the last success and a generation number. A fetch runs from FetchDataAsync through
 * Activate to FinishFetch, which lets RemoteConfig read the new values through the getters. Each
 * getter passes a reader to Lookup, which tries the activated value, then the local default, and
 * the getter itself supplies def when both yield nothing.
 */
#include "data/CloudServiceManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "data/RemoteConfig.h"
#include "platform/MainThreadQueue.h"
#include "platform/net/HttpClient.h"

std::map<std::string, Json> CloudServiceManager::defaultConfig;

namespace {

struct State {
  Json activated = Json::object();
  std::string settingsUrl = CloudServiceManager::SETTINGS_URL_DEF;
  int64_t fetchTimeoutMs = CloudServiceManager::FETCH_TIMEOUT_MS;
  int64_t lastFetchMs = -1;  // wall clock of the last successful fetch
  bool fetching = false;
  uint64_t generation = 0;   // a Reset makes replies of older fetches stale
  std::vector<std::string> unreadable;
};

// The function-local static is built on first use, so a call made during start-up still finds a
// complete State.
State& S() {
  static State state;
  return state;
}

// Yields nothing rather than a rounded or clipped number: 3.0 and "3" read as 3, while 3.5, "3.5"
// and "3 coins" do not read.
std::optional<int64_t> ReadInteger(const Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const uint64_t number = value.get<uint64_t>();
      // Values above the signed maximum would turn negative in the cast below, so they count as
      // unreadable.
      if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
      return static_cast<int64_t>(number);
    }
    return value.get<int64_t>();
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // The 9.2e18 bound lies just under 2^63 (about 9.223e18); converting a double outside the
    // int64_t range is undefined behaviour.
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.2e18) {
      return static_cast<int64_t>(number);
    }
    return std::nullopt;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int64_t number = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so comparing ptr with the end rejects
    // text that merely starts with a number, such as "12ab".
    if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size()) return number;
  }
  return std::nullopt;
}

// Unlike ReadInteger, this does not accept booleans: a remote true read as a double counts as
// unreadable.
std::optional<double> ReadDouble(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    double number = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size()) return number;
  }
  return std::nullopt;
}

std::optional<std::string> ReadString(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // A remote null reads as nothing, so Lookup records the key and goes on to the local default.
  if (value.is_null()) return std::nullopt;
  return DumpJson(value);
}

// The activated value read by reader, else the local default, else nothing. A value that is
// there but unreadable is remembered for the caller's one log line.
template <class Reader>
auto Lookup(const std::string& key, Reader reader) -> decltype(reader(Json())) {
  State& state = S();
  auto found = state.activated.find(key);
  if (found != state.activated.end()) {
    if (auto value = reader(*found)) return value;
    // Each failed read adds the key again, so a key read twice appears twice until
    // TakeUnreadableKeys empties the list. An unreadable local default is not recorded.
    state.unreadable.push_back(key);
  }
  auto fallback = CloudServiceManager::defaultConfig.find(key);
  if (fallback != CloudServiceManager::defaultConfig.end()) return reader(fallback->second);
  return std::nullopt;
}

}  // namespace

void CloudServiceManager::InitRemoteConfig() {
  if (!Constant::LOAD_REMOTE_CONFIG) return;
  AppUtils::Log("InitRemoteConfig");
  FetchDataAsync();
}

void CloudServiceManager::FetchDataAsync() {
  State& state = S();
  if (state.fetching) {
    AppUtils::Log("CloudServiceManager: a fetch is already running");
    return;
  }
  AppUtils::Log("CloudServiceManager: fetching remote settings");
  // Set before either path below and cleared in FinishFetch, so the flag also covers the wait for
  // a posted completion.
  state.fetching = true;
  const int64_t now = AppUtils::CurrentTimeMiliseconds();
  // lastFetchMs is -1 until a fetch succeeds, so the first call goes to the network. With a
  // success at 5000, a call at 5999 reuses the values and one at 6000 sends a request.
  if (state.lastFetchMs >= 0 && now - state.lastFetchMs < MINIMUM_FETCH_INTERVAL_MS) {
    // Fresh enough: complete with the activated values, still on a later main-thread turn.
    const uint64_t generation = state.generation;
    // Posting keeps FinishFetch from running inside the caller's own FetchDataAsync call. The
    // captured generation drops the completion if a Reset comes in between.
    MainThreadQueue::Post([generation] {
      if (generation == S().generation) FinishFetch();
    });
    return;
  }
  const uint64_t generation = state.generation;
  HttpClient::Get(state.settingsUrl, state.fetchTimeoutMs, [generation](const HttpResponse& response) {
    State& current = S();
    // A stale reply must not call FinishFetch either: Reset already cleared the flag, and a newer
    // fetch may have set it again.
    if (generation != current.generation) return;
    if (!response.ok) {
      AppUtils::LogError("CloudServiceManager: fetching remote settings failed (" + response.error +
                         "); keeping the values activated before");
    } else if (Activate(response.body)) {
      // Stamped only after a successful activation, so a failed or unusable reply does not hold
      // back the next attempt.
      current.lastFetchMs = AppUtils::CurrentTimeMiliseconds();
    }
    FinishFetch();
  });
}

void CloudServiceManager::FinishFetch() {
  // Cleared before the load, so a fetch started from within LoadConfigFromRemote is not turned
  // away as already running.
  S().fetching = false;
  RemoteConfig::CONFIG->LoadConfigFromRemote();
}

bool CloudServiceManager::Activate(const std::string& text) {
  Json settings;
  std::string error;
  if (!ParseJson(text, settings, &error)) {
    AppUtils::LogError("CloudServiceManager: remote settings are not JSON (" + error +
                       "); keeping the values activated before");
    return false;
  }
  if (!settings.is_object()) {
    AppUtils::LogError(std::string("CloudServiceManager: remote settings are not a JSON object (found ") +
                       settings.type_name() + "); keeping the values activated before");
    return false;
  }
  // Reached only after both checks, so activated is always a JSON object and Lookup can search it
  // by key. The old object is replaced, not merged: keys missing from the new text are gone.
  S().activated = std::move(settings);
  return true;
}

std::string CloudServiceManager::GetStringValueConfig(const std::string& key, const std::string& def) {
  auto value = Lookup(key, ReadString);
  // An empty remote string counts as read, so def is returned without consulting defaultConfig.
  return value && !value->empty() ? *value : def;
}

int CloudServiceManager::GetIntValueConfig(const std::string& key, int def) {
  auto value = Lookup(key, ReadInteger);
  // The cut keeps the low 32 bits: 4294967301 (2^32 + 5) comes back as 5. Settings that may exceed
  // 32 bits belong in GetLongValueConfig.
  return value ? static_cast<int>(static_cast<int32_t>(*value)) : def;
}

int64_t CloudServiceManager::GetLongValueConfig(const std::string& key, int64_t def) {
  auto value = Lookup(key, ReadInteger);
  return value ? *value : def;
}

double CloudServiceManager::GetFloatValueConfig(const std::string& key, double def) {
  auto value = Lookup(key, ReadDouble);
  return value ? *value : def;
}

std::vector<std::string> CloudServiceManager::TakeUnreadableKeys() { return std::exchange(S().unreadable, {}); }

void CloudServiceManager::SetSettingsUrl(const std::string& url) { S().settingsUrl = url; }

const std::string& CloudServiceManager::SettingsUrl() { return S().settingsUrl; }

void CloudServiceManager::SetFetchTimeoutMs(int64_t timeoutMs) { S().fetchTimeoutMs = timeoutMs; }

bool CloudServiceManager::IsFetching() { return S().fetching; }

void CloudServiceManager::Reset() {
  State& state = S();
  // Worked out before the assignment below, which would set the counter back to 0 and let a reply
  // from an older fetch match again.
  const uint64_t generation = state.generation + 1;
  state = State();
  state.generation = generation;
  // defaultConfig lives outside State, so replacing the state does not empty it.
  defaultConfig.clear();
}
