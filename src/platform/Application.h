#pragma once
#include <string>

// What the running application can ask of the system around it.
class Application {
 public:
  // Opens a web address in the system browser. Only http and https addresses are handed on
  // (the address may come from outside, and other schemes could start local programs); false
  // for anything else, without an engine, or when the system refused.
  static bool OpenURL(const std::string& url);
  static bool IsWebAddress(const std::string& url);
};
