#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// HTTP over libcurl. Requests run on worker threads so the frame loop never waits for the
// network; their replies wait in a queue until the frame loop calls poll(), which runs each
// request's callback on the calling (main) thread. Only http and https are spoken, redirects
// included; the server's certificate and name are always verified.
class HttpClient {
 public:
  enum class Method { Get, Post };
  struct Request {
    Method method = Method::Get;
    std::string url;
    // 0 takes the default: the client's (setTimeouts) for send(), else the constants below.
    double timeoutSeconds = 0;         // the whole exchange
    double connectTimeoutSeconds = 0;  // reaching the server
    // Certificates (PEM) to trust instead of the system's; empty takes the client's
    // (setCaFile), else the system's. Tests point this at their own server's certificate.
    std::string caFile;
  };
  struct Response {
    long status = 0;    // the HTTP status, 0 when no reply arrived
    std::string body;   // the reply body as received (kept for error statuses too)
    std::string error;  // empty when a reply with a 2xx status arrived
    bool ok() const { return error.empty(); }
  };
  using Callback = std::function<void(const Response&)>;
  // Work that runs on a worker and ends in a reply (it usually calls perform()). `request` is the
  // request given to run() with the client's defaults filled in; `cancel` is set when the client
  // shuts down.
  using Work = std::function<Response(const Request& request, const std::atomic<bool>* cancel)>;

  static constexpr size_t kMaxBodyBytes = 32u << 20;
  static constexpr double kDefaultTimeoutSeconds = 20;
  static constexpr double kDefaultConnectTimeoutSeconds = 8;

  explicit HttpClient(int workers = 2);
  // Stops the workers: transfers under way are cut short and their callbacks never run.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A GET whose body is the text answered.
  void get(std::string url, Callback done);
  // A POST with an empty body.
  void post(std::string url, Callback done);
  void send(Request request, Callback done);
  // Runs `work` on a worker, then `done` with its reply on the polling thread, as for send(): for
  // callers with steps of their own to take beside the transfer on the worker.
  void run(Request request, Work work, Callback done);

  // Runs the callbacks of the requests that have finished, in the order they finished; answers
  // how many ran. Called by the frame loop once a frame.
  size_t poll();
  // Requests sent whose callback has not run yet.
  size_t pending() const;
  void setTimeouts(double totalSeconds, double connectSeconds);
  void setCaFile(std::string caFile);

  // One request, performed on the calling thread (for code that already runs on its own worker).
  // `cancel`, when given and set, cuts the transfer short.
  static Response perform(const Request& request, const std::atomic<bool>* cancel = nullptr);
  // Percent-encodes everything but the unreserved characters (letters, digits, - . _ ~), for
  // values placed in a query string.
  static std::string percentEncode(std::string_view text);

 private:
  struct Job {
    Request request;
    Work work;  // null: perform the request
    Callback done;
  };
  struct Finished {
    Response response;
    Callback done;
  };
  void workerLoop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Finished> finished_;
  size_t pending_ = 0;
  double timeoutSeconds_ = kDefaultTimeoutSeconds;
  double connectTimeoutSeconds_ = kDefaultConnectTimeoutSeconds;
  std::string caFile_;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace engine
