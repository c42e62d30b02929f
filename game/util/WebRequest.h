#pragma once
// HTTP(S) GET requests on libcurl's multi interface, moved on by Poll() once a frame on the main
// thread: Poll never waits for the network and no thread of ours is started. Its work is
// bounded: once its time budget is spent, ready sockets, due timers and new transfers are left
// for the next Poll (each Poll makes at least one step, so everything gets done). Only http://
// and https:// addresses are fetched, redirects included; anything else is refused without
// touching the network.
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct WebRequest {
  enum class Result {
    InProgress,
    Success,          // a response with a status below 400
    ConnectionError,  // no response: refused, unreachable, timed out, reset
    ProtocolError,    // a response with status 400 or above
    Refused,          // not fetched: the address is not http or https
  };
  std::string url;
  float timeoutSeconds = 30;  // the whole transfer, real time
  Result result = Result::InProgress;
  long responseCode = 0;
  std::string text;   // the response body
  std::string error;  // why it failed; empty on success

  bool isDone() const { return result != Result::InProgress; }
  bool succeeded() const { return result == Result::Success; }
};
const char* WebResultName(WebRequest::Result result);

// True for http:// and https:// addresses (letters of the scheme in any case).
bool IsFetchableUrl(const std::string& url);
// The address without the user and password part, for logs.
std::string UrlForLog(const std::string& url);

class WebClient {
 public:
  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts a GET; the request is done after some later Poll (a refused address on the next).
  // The timeout counts from this call.
  std::shared_ptr<WebRequest> Get(const std::string& url, float timeoutSeconds = 30);
  // Moves transfers on without waiting, for about the budget at most, and finishes those that
  // are complete.
  void Poll();
  size_t pending() const { return transfers_.size() + waiting_.size(); }
  // Half a millisecond keeps a frame's web work under a millisecond however many answers
  // arrive at once (one step, such as opening or closing a connection, costs ~0.1 ms).
  static constexpr double kDefaultPollBudgetSeconds = 0.0005;
  void SetPollBudget(double seconds) { budget_ = seconds; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Transfer;
  struct Watched {
    int fd;
    int what;  // CURL_POLL_IN, _OUT or _INOUT
  };
  static int OnSocket(void* easy, int fd, int what, void* self, void* socketData);
  static int OnTimer(void* multi, long ms, void* self);
  bool MayWork();
  void Act(int fd, int events);
  void Admit(std::unique_ptr<Transfer> t);
  void FinishDone();

  void* multi_ = nullptr;                             // CURLM
  std::vector<std::unique_ptr<Transfer>> transfers_;  // handed to libcurl
  std::deque<std::unique_ptr<Transfer>> waiting_;     // not yet handed to libcurl
  std::vector<std::shared_ptr<WebRequest>> refused_;
  std::vector<Watched> sockets_;            // what libcurl waits for
  std::optional<Clock::time_point> timer_;  // when libcurl wants to be called without an event
  double budget_ = kDefaultPollBudgetSeconds;
  Clock::time_point pollStart_;
  bool steppedThisPoll_ = false;
  size_t rotation_ = 0;  // where the next Poll starts among the ready sockets
};

}  // namespace game
