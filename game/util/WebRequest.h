#pragma once
// HTTP(S) GET requests on libcurl's multi interface, moved on by Poll() once a frame on the main
// thread: Poll never waits for the network (the transfers' sockets are read as far as they are
// ready), and no thread of ours is started. Only http:// and https:// addresses are fetched,
// redirects included; anything else is refused without touching the network.
#include <memory>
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
  std::shared_ptr<WebRequest> Get(const std::string& url, float timeoutSeconds = 30);
  // Moves every transfer on without waiting and finishes those that are complete.
  void Poll();
  size_t pending() const { return transfers_.size(); }

 private:
  struct Transfer;
  void* multi_ = nullptr;  // CURLM
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::shared_ptr<WebRequest>> refused_;
};

}  // namespace game
