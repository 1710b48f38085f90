// Base: the score and ad-event reports to the maker's server.
//
// A report is one POST with an empty body, its data in the query, sent to the "reportHost"
// setting over TLS with the server's certificate verified. The network part runs on a worker of
// the engine's HTTP client; its reply waits in the client's queue until the frame loop drains it
// on the main thread, and only there reaches the handler, and only when the object that sent the
// report still exists.
//
// The static `id` (the user id of the last score report) is handed back to the main thread with
// the reply and set there, just before the handler runs: the driver and the scenes read statics
// on the main thread without a lock, so the worker never writes one.
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "engine/platform/settings.h"
#include "game/framework/Base.h"

namespace {

constexpr const char* kReportHostKey = "reportHost";
constexpr double kReportTimeoutSeconds = 15;
constexpr double kReportConnectSeconds = 8;

struct Report {
  const char* path;
  std::vector<std::pair<const char*, std::string>> query;  // in the order the server reads them
  std::string failedReply;                                 // the handler's text when it fails
  std::optional<std::string> userId;                       // becomes Base::id (score report)
};

// "?" then every pair followed by "&", the last one included; values percent-encoded.
std::string queryOf(const Report& report) {
  std::string query = "?";
  for (const auto& [key, value] : report.query)
    query += std::string(key) + "=" + engine::HttpClient::percentEncode(value) + "&";
  return query;
}

// The report address, or why there is none. Only https is used: the query carries a user id.
std::string reportUrl(const engine::Context& c, const Report& report, std::string* problem) {
  std::string host = c.settings ? c.settings->get(kReportHostKey) : std::string();
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (host.rfind("https://", 0) != 0 || host.size() == 8) {
    *problem = std::string("the setting ") + kReportHostKey + " must be an https address, not \"" +
               host + "\"";
    return "";
  }
  return host + report.path + queryOf(report);
}

using Deliver = void (*)(Base& sender, const std::string& txt);

void sendReport(engine::Context& c, engine::Ref<Base> sender, Report report, Deliver deliver) {
  engine::Log* log = c.log ? c.log : &engine::log();
  log->info("Task Run Start");
  if (!c.http) {
    log->warning("Task Run Error >- this engine has no HTTP client; the report is dropped");
    return;
  }
  engine::HttpClient::Request request;
  request.method = engine::HttpClient::Method::Post;
  request.timeoutSeconds = kReportTimeoutSeconds;
  request.connectTimeoutSeconds = kReportConnectSeconds;
  std::string problem;
  request.url = reportUrl(c, report, &problem);

  auto work = [log, problem](const engine::HttpClient::Request& r,
                             const std::atomic<bool>* cancel) {
    log->info("Task Run In Start");
    engine::HttpClient::Response response;
    if (problem.empty())
      response = engine::HttpClient::perform(r, cancel);
    else
      response.error = problem;
    if (!response.ok()) log->warning("Task Run Error >- " + response.error);
    log->info("Task Run In End");
    return response;
  };
  auto done = [log, sender, deliver, failedReply = std::move(report.failedReply),
               userId = std::move(report.userId)](const engine::HttpClient::Response& response) {
    if (userId) Base::id = *userId;
    const std::string& txt = response.ok() ? response.body : failedReply;
    log->info("Task Run End >- Callback");
    Base* live = sender.get();
    if (!live) return;
    // A handler that throws ends only itself, not the frame that drains the replies.
    try {
      deliver(*live, txt);
    } catch (const std::exception& e) {
      log->error("Task Run End >- the handler failed: " + std::string(e.what()));
    }
  };
  c.http->run(std::move(request), std::move(work), std::move(done));
}

}  // namespace

void Base::RankSend(const std::string& uid, const std::string& unm, int pint,
                    const std::string& rnknm) {
  Report report{
      "/Info/Rank.aspx",
      {{"p", std::to_string(pint)}, {"id", uid}, {"appid", appid}, {"un", unm}, {"rn", rnknm}},
      "",
      uid};
  sendReport(services(), engine::Ref<Base>(this), std::move(report),
             [](Base& b, const std::string& txt) {
               if (b._wcCallBack) b._wcCallBack(txt);
             });
}

void Base::AdmSend() {
  Report report{"/Info/Vidz.aspx", {{"appid", appid}}, "EXP", std::nullopt};
  sendReport(services(), engine::Ref<Base>(this), std::move(report),
             [](Base& b, const std::string& txt) {
               if (b._AdmwcCallBack) b._AdmwcCallBack(txt);
             });
}
