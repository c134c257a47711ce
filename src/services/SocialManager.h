#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "services/FacebookHandler.h"
#include "services/SocialType.h"

class SocialProvider;

// The social layer: one handler per login service and the callback lists their results go
// through; follows the application's pause and resume.
class SocialManager : public Singleton<SocialManager> {
 public:
  static constexpr const char* TYPE_NAME = "SocialManager";

  std::unique_ptr<FacebookHandler> facebook;
  std::unique_ptr<GoogleHandler> google;
  std::vector<std::function<void(SocialType)>> onInitComplete;
  std::vector<std::function<void(SocialType, bool success, const std::string& accessToken)>> onLoginComplete;
  std::vector<std::function<void(SocialType)>> onAccessTokenNotFound;
  std::vector<std::function<void(SocialType)>> onLogout;

  static void InitSocial();
  // Whether a screen may offer the login of that service (hidden when false).
  static bool IsLoginAvailable(SocialType type);
  ISocialNetwork* GetSocialNetwork(SocialType type);
  void DispathInitComplete(SocialType type);
  void DispathAccessTokenNotFound(SocialType type);
  void SetOnLoginComplete(SocialType type, bool success);
  void OnApplicationPause(bool pauseStatus);

  // The login SDK for handlers made from now on (the desktop has none; tests install fakes).
  static void SetProvider(std::shared_ptr<SocialProvider> provider);
  static SocialProvider* Provider() { return provider.get(); }

 protected:
  void OnAwake() override;
  void OnDestroying() override;

 private:
  static inline std::shared_ptr<SocialProvider> provider;
  int pauseListener = 0;
};
