/*
 * Defines what a login service handler must offer, with a base class that supplies the user id
 * part. Handlers derive from SocialNetwork and implement the rest.
 */
#pragma once
#include <functional>
#include <string>

// A login service handler.
class ISocialNetwork {
 public:
  // Virtual, so a handler can be deleted through an interface pointer.
  virtual ~ISocialNetwork() = default;
  virtual std::string AccessToken() const = 0;
  virtual std::string UserId() const = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void SocialInit() = 0;
  virtual void SocialLogin() = 0;
  virtual void SocialLogout() = 0;
  virtual void OnApplicationPause(bool pauseStatus) = 0;
  virtual void CheckPublishPermission(std::function<void(bool)> callback) = 0;
  virtual void Publish(const std::string& content, const std::string& link, std::function<void(bool)> callback) = 0;
};

// Holds the user id; the rest is the handler's.
class SocialNetwork : public ISocialNetwork {
 public:
  std::string UserId() const override { return userId; }
  // Stored unchecked; UserId returns an empty string until this is called.
  void SetUserId(const std::string& value) override { userId = value; }

 protected:
  std::string userId;
};
