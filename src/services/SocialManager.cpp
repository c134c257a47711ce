/*
 * Links the game to a login SDK and spreads its answers to the callback lists of one manager. A
 * provider has to be set before the manager wakes, because OnAwake hands the current one to the
 * handler it makes; InitSocial then starts the SDK. Login and init answers come back through
 * SocialManager::Instance(), looked up when they arrive, and go out to the listeners from there.
 * Pause events take the other direction, from the manager down to the handler.
 */
#include "services/SocialManager.h"

#include <exception>
#include <utility>

#include "core/AppUtils.h"
#include "platform/Time.h"
#include "platform/services/AppPause.h"
#include "platform/services/SocialProvider.h"

FacebookHandler::FacebookHandler(std::shared_ptr<SocialProvider> p) : provider(std::move(p)) {}

// A null provider counts as unavailable, so methods that test this first can use provider without
// a null check of their own.
bool FacebookHandler::IsAvailable() const { return provider && provider->IsAvailable(); }

std::string FacebookHandler::AccessToken() const { return IsAvailable() ? provider->AccessToken() : std::string(); }

bool FacebookHandler::IsLoggedIn() const { return IsAvailable() && provider->IsLoggedIn(); }

void FacebookHandler::SocialInit() {
  if (!IsAvailable()) {
    if (!reportedUnavailable)
      AppUtils::Log("SocialManager: no login service on this platform; login buttons stay hidden");
    reportedUnavailable = true;
    return;
  }
  // An SDK that is already up is only activated; onInitComplete is not called on this path.
  if (provider->IsInitialized()) {
    provider->ActivateApp();
    return;
  }
  provider->Init(
      [] {
        AppUtils::Log("FB Init completed");
        if (SocialManager* manager = SocialManager::Instance()) manager->DispathInitComplete(SocialType::FACEBOOK);
      },
      [this](bool isGameShown) { OnHideGame(isGameShown); });
}

void FacebookHandler::OnHideGame(bool isGameShown) {
  isFirstInit = true;
  provider->ActivateApp();
  // The SDK's own overlay covers the game: its clock stops until it is shown again.
  Time::timeScale = isGameShown ? 1.0f : 0.0f;
}

void FacebookHandler::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus || !IsAvailable()) return;
  if (provider->IsInitialized()) {
    provider->ActivateApp();
  } else if (isFirstInit) {
    std::shared_ptr<SocialProvider> sdk = provider;
    provider->Init([sdk] { sdk->ActivateApp(); }, [this](bool isGameShown) { OnHideGame(isGameShown); });
  }
}

void FacebookHandler::SocialLogin() {
  if (!IsAvailable()) {
    // Callers waiting on onLoginComplete still get an answer, and it comes before SocialLogin
    // returns.
    if (SocialManager* manager = SocialManager::Instance()) manager->SetOnLoginComplete(type, false);
    return;
  }
  provider->Login([](bool success) {
    if (SocialManager* manager = SocialManager::Instance()) {
      manager->SetOnLoginComplete(SocialType::FACEBOOK, success);
      // A login that succeeds without a token reports twice: onLoginComplete with true and an
      // empty token, then onAccessTokenNotFound.
      if (success && manager->facebook && manager->facebook->AccessToken().empty())
        manager->DispathAccessTokenNotFound(SocialType::FACEBOOK);
    }
  });
}

void FacebookHandler::SocialLogout() {
  if (!IsAvailable()) return;
  provider->Logout();
  if (SocialManager* manager = SocialManager::Instance())
    for (auto& callback : manager->onLogout)
      if (callback) callback(type);
}

void FacebookHandler::CheckPublishPermission(std::function<void(bool)> callback) {
  // The callback is moved out of the member before it runs, so one that calls this method again
  // does not have its new request wiped.
  callbackGetPermission = std::move(callback);
  // Publishing needs a logged-in user; no screen of the game asks for more.
  if (callbackGetPermission) std::exchange(callbackGetPermission, nullptr)(IsLoggedIn());
}

void FacebookHandler::Publish(const std::string&, const std::string&, std::function<void(bool)> callback) {
  // The game publishes nothing; a caller still hears back.
  if (callback) callback(false);
}

void SocialManager::SetProvider(std::shared_ptr<SocialProvider> p) { provider = std::move(p); }

void SocialManager::OnAwake() {
  facebook = std::make_unique<FacebookHandler>(provider);
  google = std::make_unique<GoogleHandler>();
  Handle<SocialManager> self(this);
  pauseListener = AppPause::Add([self](bool pauseStatus) {
    if (self) self->OnApplicationPause(pauseStatus);
  });
}

void SocialManager::OnDestroying() { AppPause::Remove(pauseListener); }

void SocialManager::InitSocial() {
  // Only exceptions thrown during the call are logged here; callbacks the SDK runs after Init has
  // returned are outside this try.
  try {
    SocialManager* manager = Instance();
    if (manager && manager->facebook) manager->facebook->SocialInit();
  } catch (const std::exception& e) {
    AppUtils::LogError(std::string("SocialManager: ") + e.what());
  }
}

bool SocialManager::IsLoginAvailable(SocialType type) {
  if (type == SocialType::GOOGLE) return false;
  SocialManager* manager = Instance();
  return manager && manager->facebook && manager->facebook->IsAvailable();
}

// Every type other than GOOGLE gets the facebook handler. The manager keeps ownership, and the
// result is null before OnAwake has run.
ISocialNetwork* SocialManager::GetSocialNetwork(SocialType type) {
  if (type == SocialType::GOOGLE) return google.get();
  return facebook.get();
}

void SocialManager::DispathInitComplete(SocialType type) {
  // Callbacks must not add to or remove from the list they are called from, since that can
  // invalidate the running loop.
  for (auto& callback : onInitComplete)
    if (callback) callback(type);
}

void SocialManager::DispathAccessTokenNotFound(SocialType type) {
  for (auto& callback : onAccessTokenNotFound)
    if (callback) callback(type);
}

void SocialManager::SetOnLoginComplete(SocialType type, bool success) {
  ISocialNetwork* handler = GetSocialNetwork(type);
  // The token is read whatever success says, so listeners must judge the login by success and not
  // by a filled token.
  const std::string token = handler ? handler->AccessToken() : std::string();
  for (auto& callback : onLoginComplete)
    if (callback) callback(type, handler != nullptr && success, token);
}

void SocialManager::OnApplicationPause(bool pauseStatus) {
  AppUtils::Log(std::string("SocialManager: pauseStatus=") + (pauseStatus ? "True" : "False"));
  if (facebook) facebook->OnApplicationPause(pauseStatus);
}
