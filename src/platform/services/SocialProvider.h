#pragma once
#include <functional>
#include <string>

// A login service's SDK (the Facebook-style one): start-up, app activation reports, login state.
class SocialProvider {
 public:
  virtual ~SocialProvider() = default;
  // False when this platform has no such service: nothing that needs it is shown.
  virtual bool IsAvailable() const = 0;
  virtual bool IsInitialized() const = 0;
  // onInitComplete once started; onHideGame(isGameShown) when the SDK's own overlay hides or
  // shows the game. Both on the main thread.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
  virtual std::string AccessToken() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void Login(std::function<void(bool success)> done) = 0;
  virtual void Logout() = 0;
};

// The desktop: no login service. Every call is refused; Login reports failure.
class UnavailableSocial : public SocialProvider {
 public:
  bool IsAvailable() const override { return false; }
  bool IsInitialized() const override { return false; }
  void Init(std::function<void()>, std::function<void(bool)>) override {}
  void ActivateApp() override {}
  std::string AccessToken() const override { return {}; }
  bool IsLoggedIn() const override { return false; }
  void Login(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void Logout() override {}
};
