/*
 * Runs HTTP transfers on a pool of worker threads and hands the replies back on whichever thread
 * calls poll(). get(), post() and send() all end in run(), which fills in defaults and queues a
 * job; workerLoop() takes it, performs it outside the lock and queues the reply with its callback.
 * One mutex guards both queues, the count of pending requests and the client's defaults.
 * `stopping_` has two uses: it ends the worker loops, and it is the cancel flag that transfers
 * under way look at.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <cmath>

namespace engine {

namespace {

// libcurl's global set-up is not thread-safe; it runs once, before the first transfer.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared between perform() and the two libcurl callbacks below. It lives on perform()'s
// stack, and libcurl passes its address back as `user`.
struct Transfer {
  std::string body;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // Checked before appending, so the body stays within the limit: exactly 33554432 bytes (32 <<
  // 20) still pass, one more aborts the transfer.
  if (transfer->body.size() + bytes > HttpClient::kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // makes libcurl abort with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// A nonzero answer makes libcurl give up with CURLE_ABORTED_BY_CALLBACK, which perform() reports
// as "cancelled".
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

// Rounded up so that a tiny timeout does not turn into 0, which libcurl reads as no limit set:
// 0.0004 s is 0.4 ms and gives 1. Zero or negative seconds take the fallback.
long toMilliseconds(double seconds, double fallback) {
  return static_cast<long>(std::ceil((seconds > 0 ? seconds : fallback) * 1000));
}

}  // namespace

HttpClient::Response HttpClient::perform(const Request& request, const std::atomic<bool>* cancel) {
  initCurlOnce();
  Response response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "cannot start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.cancel = cancel;
  // libcurl may write here for as long as the handle lives, so the buffer has to outlast the
  // cleanup. It starts empty, which later tells whether a detailed message was written.
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS,
                   static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  // Signals cannot be used for timeouts on worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                   toMilliseconds(request.timeoutSeconds, kDefaultTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   toMilliseconds(request.connectTimeoutSeconds, kDefaultConnectTimeoutSeconds));
  // Verification is never turned off; a test server is trusted through its own certificate.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "marrowfen");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // libcurl calls the progress callback only with NOPROGRESS off; without this line a transfer
  // could not be cancelled.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  if (request.method == Method::Post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // With no body given, libcurl would ask its read callback for the data, which by default reads
    // standard input.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
  }
  CURLcode rc = curl_easy_perform(curl);
  // Has to come before the cleanup, which frees the handle.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);
  response.body = std::move(transfer.body);
  // Tested first because the abort from onData() reaches `rc` as a mere write error. What had
  // arrived by then stays in `body` beside the error.
  if (transfer.tooLarge) {
    response.error = "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    response.error = "cancelled";
  } else if (rc != CURLE_OK) {
    response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
  } else if (response.status < 200 || response.status >= 300) {
    response.error = "HTTP status " + std::to_string(response.status);
  }
  return response;
}

std::string HttpClient::percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    // Unsigned, since a negative char would index outside kHex. In UTF-8 "é" is the bytes C3 A9
    // and becomes "%C3%A9"; a space becomes "%20".
    auto byte = static_cast<unsigned char>(c);
    bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                      (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                      byte == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

HttpClient::HttpClient(int workers) {
  initCurlOnce();
  if (workers < 1) workers = 1;
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock: otherwise a worker could find the wait condition false, miss the change
    // and sleep through the notify, and the join would hang.
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // Joining also waits for work given to run(), so work that ignores its `cancel` holds up the
  // destructor.
  for (auto& worker : workers_) worker.join();
}

void HttpClient::get(std::string url, Callback done) {
  Request request;
  request.url = std::move(url);
  send(std::move(request), std::move(done));
}

void HttpClient::post(std::string url, Callback done) {
  Request request;
  request.method = Method::Post;
  request.url = std::move(url);
  send(std::move(request), std::move(done));
}

void HttpClient::send(Request request, Callback done) {
  run(std::move(request), nullptr, std::move(done));
}

void HttpClient::run(Request request, Work work, Callback done) {
  {
    std::lock_guard lock(mutex_);
    // Defaults are settled when the request is queued, so a later setTimeouts() or setCaFile()
    // leaves it as it is.
    if (request.timeoutSeconds <= 0) request.timeoutSeconds = timeoutSeconds_;
    if (request.connectTimeoutSeconds <= 0) request.connectTimeoutSeconds = connectTimeoutSeconds_;
    if (request.caFile.empty()) request.caFile = caFile_;
    jobs_.push_back({std::move(request), std::move(work), std::move(done)});
    ++pending_;
  }
  wake_.notify_one();
}

void HttpClient::setTimeouts(double totalSeconds, double connectSeconds) {
  std::lock_guard lock(mutex_);
  timeoutSeconds_ = totalSeconds;
  connectTimeoutSeconds_ = connectSeconds;
}

void HttpClient::setCaFile(std::string caFile) {
  std::lock_guard lock(mutex_);
  caFile_ = std::move(caFile);
}

void HttpClient::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Response response;
    if (!job.work) {
      response = perform(job.request, &stopping_);
    } else {
      // An exception must not end the worker thread (and with it the program).
      try {
        response = job.work(job.request, &stopping_);
      } catch (const std::exception& e) {
        response.error = e.what();
      }
    }
    std::lock_guard lock(mutex_);
    finished_.push_back({std::move(response), std::move(job.done)});
  }
}

size_t HttpClient::poll() {
  std::deque<Finished> ready;
  {
    std::lock_guard lock(mutex_);
    // Takes the whole batch at once: replies that finish while the callbacks run wait for the next
    // poll(). The batch leaves the pending count here, ahead of its callbacks.
    ready.swap(finished_);
    pending_ -= ready.size();
  }
  // Callbacks run outside the lock: they may send further requests.
  for (auto& item : ready) {
    if (item.done) item.done(item.response);
  }
  return ready.size();
}

size_t HttpClient::pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

}  // namespace engine
