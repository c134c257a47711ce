#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// Blocking HTTP transfers for worker threads (libcurl): binary downloads with progress and JSON
// posts. Only http and https URLs are followed.
struct HttpTransferResult {
  bool ok = false;     // a 2xx answer arrived complete and in time
  long status = 0;     // 0 when no answer arrived
  std::string body;    // the answer's bytes
  std::string error;   // one log line; empty when ok
};

class HttpTransfer {
 public:
  static constexpr int64_t MAX_DOWNLOAD_BYTES = 64 * 1024 * 1024;

  // GET url. progress (when given) goes from 0 to 1 as bytes arrive (stays 0 without a length);
  // a set cancel flag ends the transfer early with an error.
  static HttpTransferResult Get(const std::string& url, int64_t timeoutMs, std::atomic<float>* progress = nullptr,
                                const std::atomic<bool>* cancel = nullptr);
  // POST a JSON text to url.
  static HttpTransferResult PostJson(const std::string& url, const std::string& json, int64_t timeoutMs);
};
