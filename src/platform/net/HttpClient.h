#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What an HTTP request brought back.
struct HttpResponse {
  bool ok = false;    // a 2xx answer arrived complete and in time
  long status = 0;    // HTTP status code; 0 when no answer arrived
  std::string body;   // the answer's bytes (also for a non-2xx answer)
  std::string error;  // why it is not ok, fit for one log line; empty when ok
};

// Text downloads over HTTP(S) with libcurl. Get runs the request on a worker thread and hands the
// response to the main thread through MainThreadQueue, so callbacks may touch game state. Only
// http and https URLs are followed; answers larger than MAX_BODY_BYTES are cut off as errors.
class HttpClient {
 public:
  static constexpr int64_t MAX_BODY_BYTES = 8 * 1024 * 1024;  // bytes

  using Callback = std::function<void(const HttpResponse&)>;
  // GET url; done runs on the main thread once the answer is in, the request failed, or
  // timeoutMs milliseconds (the whole request, connection included) have passed.
  static void Get(const std::string& url, int64_t timeoutMs, Callback done);
  // The same request on the calling thread, for tools and tests.
  static HttpResponse GetNow(const std::string& url, int64_t timeoutMs);
  // Requests started by Get whose callback has not been posted yet.
  static int Pending();
  // Blocks until every request started by Get has posted its callback (shutdown, tests); each
  // waits at most its own time-out.
  static void WaitIdle();
};
