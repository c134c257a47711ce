/*
 * Downloads a URL with curl, either on the calling thread (GetNow) or on one detached thread per
 * request (Get), which calls GetNow and posts the response to the main thread. A mutex-guarded
 * count tracks the running requests. It rises before the thread starts, and a worker lowers it
 * only after posting its callback, so WaitIdle returns with those callbacks queued but not
 * necessarily run.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/MainThreadQueue.h"

namespace {

// Never destroyed: a worker still running at exit must not find it gone.
struct Workers {
  std::mutex mutex;
  std::condition_variable idle;
  int pending = 0;
};

Workers& TheWorkers() {
  static Workers* workers = new Workers();
  return *workers;
}

// curl's global set-up must finish before any handle is made; call_once makes simultaneous first
// requests wait for it.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string body;
  bool tooLarge = false;
};

// curl calls this for each piece of the body. The size is checked before appending, so a body of
// exactly MAX_BODY_BYTES passes and one byte more stops the transfer.
size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  if (static_cast<int64_t>(sink->body.size() + bytes) > HttpClient::MAX_BODY_BYTES) {
    sink->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body.append(data, bytes);
  return bytes;
}

}  // namespace

HttpResponse HttpClient::GetNow(const std::string& url, int64_t timeoutMs) {
  InitCurlOnce();
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.error = "cannot start a request";
    return response;
  }
  Sink sink;
  char errorText[CURL_ERROR_SIZE] = {0};
  // curl takes 0 as no limit of ours, so zero and negative values become 1 ms.
  const long timeout = static_cast<long>(timeoutMs > 0 ? timeoutMs : 1);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, safe on threads
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "dunehop");
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);

  response.body = std::move(sink.body);
  // Tested before the curl code, because our own stop also shows up there, as a plain write error.
  if (sink.tooLarge) {
    response.error = "answer larger than " + std::to_string(MAX_BODY_BYTES) + " bytes";
  } else if (code != CURLE_OK) {
    // curl does not fill the buffer for every failure; the general text for the code covers the
    // rest.
    response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  } else if (response.status < 200 || response.status >= 300) {
    response.error = "HTTP status " + std::to_string(response.status);
  } else {
    response.ok = true;
  }
  return response;
}

void HttpClient::Get(const std::string& url, int64_t timeoutMs, Callback done) {
  InitCurlOnce();
  Workers& workers = TheWorkers();
  {
    std::lock_guard<std::mutex> lock(workers.mutex);
    ++workers.pending;
  }
  // The closure below takes done with it and is lost if the thread cannot start, so a copy is kept
  // for reporting that.
  Callback fallback = done;
  auto work = [url, timeoutMs, done = std::move(done)]() mutable {
    HttpResponse response = GetNow(url, timeoutMs);
    if (done) {
      MainThreadQueue::Post([done = std::move(done), response = std::move(response)] { done(response); });
    }
    Workers& finished = TheWorkers();
    std::lock_guard<std::mutex> lock(finished.mutex);
    --finished.pending;
    finished.idle.notify_all();
  };
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::exception& e) {
    {
      std::lock_guard<std::mutex> lock(workers.mutex);
      // No worker will lower the count for this request, and WaitIdle would otherwise block
      // forever.
      --workers.pending;
    }
    HttpResponse failed;
    failed.error = std::string("cannot start a worker: ") + e.what();
    if (fallback) MainThreadQueue::Post([fallback = std::move(fallback), failed] { fallback(failed); });
  }
}

int HttpClient::Pending() {
  Workers& workers = TheWorkers();
  std::lock_guard<std::mutex> lock(workers.mutex);
  return workers.pending;
}

void HttpClient::WaitIdle() {
  Workers& workers = TheWorkers();
  std::unique_lock<std::mutex> lock(workers.mutex);
  // The condition is rechecked on each wake-up, and with nothing pending the call returns at once.
  workers.idle.wait(lock, [&workers] { return workers.pending == 0; });
}
