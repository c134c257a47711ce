/*
 * Runs one libcurl transfer per call and blocks the calling thread until it ends. Get and PostJson
 * differ only in the arguments they hand to Perform, which sets up a fresh handle, runs it and
 * turns the outcome into a result. During the transfer curl calls Write and Progress, which share
 * a Sink on Perform's stack. Failures come back as text in the result.
 */
#include "platform/services/HttpTransfer.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// curl's global set-up has to happen before the first handle is made; call_once also covers two
// threads making their first request together.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The two pointers are borrowed from the caller and must stay valid until the transfer returns.
// Either may be null.
struct Sink {
  std::string body;
  bool tooLarge = false;
  std::atomic<float>* progress = nullptr;
  const std::atomic<bool>* cancel = nullptr;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  // curl delivers the body in pieces, so the limit is tested against the running sum. Returning
  // fewer bytes than offered makes curl abort.
  if (static_cast<int64_t>(sink->body.size() + bytes) > HttpTransfer::MAX_DOWNLOAD_BYTES) {
    sink->tooLarge = true;
    return 0;
  }
  sink->body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* sink = static_cast<Sink*>(user);
  // The total is 0 while the length is unknown, so the test also avoids dividing by zero. 512 of
  // 2048 bytes stores 0.25.
  if (sink->progress && total > 0) sink->progress->store(static_cast<float>(now) / static_cast<float>(total));
  return sink->cancel && sink->cancel->load() ? 1 : 0;  // non-zero aborts the transfer
}

HttpTransferResult Perform(const std::string& url, int64_t timeoutMs, const std::string* postJson,
                           std::atomic<float>* progress, const std::atomic<bool>* cancel) {
  InitCurlOnce();
  HttpTransferResult result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "cannot start a request";
    return result;
  }
  Sink sink;
  sink.progress = progress;
  sink.cancel = cancel;
  char errorText[CURL_ERROR_SIZE] = {0};
  // curl reads a timeout of 0 as no limit, so zero and negative values become 1 ms.
  const long timeout = static_cast<long>(timeoutMs > 0 ? timeoutMs : 1);
  curl_slist* headers = nullptr;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  // Keeps curl from using signals for its timeouts, which would not suit worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "dunehop");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  if (progress || cancel) {
    // curl leaves progress reports off by default; they are needed for cancelling as well.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
  }
  if (postJson) {
    headers = curl_slist_append(headers, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl does not copy this text, so the caller's string must outlive the transfer. The explicit
    // size means a zero byte does not cut it short.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postJson->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postJson->size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  result.body = std::move(sink.body);
  // Tested first because the abort in Write also gives a curl error, whose text would hide the
  // real cause.
  if (sink.tooLarge) {
    result.error = "answer larger than " + std::to_string(HttpTransfer::MAX_DOWNLOAD_BYTES) + " bytes";
  } else if (code != CURLE_OK) {
    // curl does not fill the buffer for every error; the general text for the code is the
    // fallback.
    result.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (result.status < 200 || result.status >= 300) {
    result.error = "HTTP " + std::to_string(result.status);
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace

HttpTransferResult HttpTransfer::Get(const std::string& url, int64_t timeoutMs, std::atomic<float>* progress,
                                     const std::atomic<bool>* cancel) {
  return Perform(url, timeoutMs, nullptr, progress, cancel);
}

HttpTransferResult HttpTransfer::PostJson(const std::string& url, const std::string& json, int64_t timeoutMs) {
  return Perform(url, timeoutMs, &json, nullptr, nullptr);
}
