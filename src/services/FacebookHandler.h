#pragma once
#include <functional>
#include <memory>

#include "services/ISocialNetwork.h"
#include "services/SocialType.h"

class SocialProvider;

// The Facebook login service through its SDK: start-up and app-activation reports. On a
// platform without the service it says so once and does nothing.
class FacebookHandler : public SocialNetwork {
 public:
  explicit FacebookHandler(std::shared_ptr<SocialProvider> provider);

  SocialType type = SocialType::FACEBOOK;
  bool isFirstInit = false;  // the SDK has reported hiding or showing the game at least once
  std::function<void(bool)> callbackGetPermission;

  std::string AccessToken() const override;
  bool IsLoggedIn() const override;
  void SocialInit() override;
  void SocialLogin() override;
  void SocialLogout() override;
  void OnApplicationPause(bool pauseStatus) override;
  void CheckPublishPermission(std::function<void(bool)> callback) override;
  void Publish(const std::string& content, const std::string& link, std::function<void(bool)> callback) override;

  bool IsAvailable() const;

 private:
  void OnHideGame(bool isGameShown);
  std::shared_ptr<SocialProvider> provider;
  bool reportedUnavailable = false;
};

// The Google login service: nothing to do in this game.
class GoogleHandler : public SocialNetwork {
 public:
  std::string AccessToken() const override { return {}; }
  bool IsLoggedIn() const override { return false; }
  void SocialInit() override {}
  void SocialLogin() override {}
  void SocialLogout() override {}
  void OnApplicationPause(bool) override {}
  void CheckPublishPermission(std::function<void(bool)>) override {}
  void Publish(const std::string&, const std::string&, std::function<void(bool)>) override {}
};
