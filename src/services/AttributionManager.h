#pragma once
#include <memory>
#include <string>

class AttributionProvider;

// The attribution logger: counts the start and the advert funnel by event token, for the
// marketing side. Sends nothing while the remote switch enableLogAttribution is off.
class AttributionManager {
 public:
  // Settings: the service's application token (12 characters) and one token per event (6).
  static inline std::string appToken = "dh7k2m9q4x1z";
  static inline std::string tokenLogin = "lg4n8q";
  static inline std::string tokenShowInterstitial = "si5w2k";
  static inline std::string tokenShowRewarded = "sr3v7p";
  static inline std::string tokenCompleteRewarded = "cr9d1t";

  // Starts the service (production, logging suppressed) and sends the login event.
  static void Init();
  static void Login();
  static void ShowInterstitial();
  static void ShowRewarded();
  static void CompleteRewarded();

  static void SetProvider(std::shared_ptr<AttributionProvider> provider);
  static AttributionProvider* Provider();
  static void Reset();  // not started (tests)

 private:
  static void Track(const std::string& token);
  static inline bool started = false;
};
