/*
 * Runs GET requests through libcurl's socket interface without blocking the calling thread. Get
 * prepares a transfer and queues it; Poll later admits it, and Act lets libcurl work on one socket
 * or its timers. During such calls libcurl reports through OnSocket and OnTimer which descriptors
 * and deadline it wants watched, and the next Poll reads those records. FinishDone then writes the
 * outcome into the shared WebRequest and frees the transfer. Get and Poll share their state
 * without locks, so they belong on one thread.
 */
#include "game/util/WebRequest.h"

#include <curl/curl.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <type_traits>

namespace game {

namespace {

// However many clients are created, libcurl's global set-up runs once, before the first handle is
// made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Gives an empty string when there is no "://". The cast matters because tolower is undefined for
// negative char values.
std::string LowerScheme(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

// The body arrives in pieces, so each is appended. Returning anything but the number of bytes
// offered would make libcurl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

const char* WebResultName(WebRequest::Result result) {
  switch (result) {
    case WebRequest::Result::InProgress:
      return "InProgress";
    case WebRequest::Result::Success:
      return "Success";
    case WebRequest::Result::ConnectionError:
      return "ConnectionError";
    case WebRequest::Result::ProtocolError:
      return "ProtocolError";
    case WebRequest::Result::Refused:
      return "Refused";
  }
  return "?";
}

bool IsFetchableUrl(const std::string& url) {
  const std::string scheme = LowerScheme(url);
  return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3;
}

std::string UrlForLog(const std::string& url) {
  const size_t start = url.find("://");
  if (start == std::string::npos) return url;
  const size_t hostEnd = url.find_first_of("/?#", start + 3);
  // Looks for the last '@' before the path, query or fragment, since a password may itself hold
  // one and an '@' further on is not a separator. After the scheme, "u:p@h/x@y" becomes "h/x@y".
  const size_t at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
  if (at == std::string::npos || at < start + 3) return url;
  return url.substr(0, start + 3) + url.substr(at + 1);
}

// Must stay at one address while its handle lives, because libcurl holds pointers to it and to its
// error buffer. Moving the owning unique_ptr from waiting_ to transfers_ keeps that true.
struct WebClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;
  Clock::time_point asked;
  char error[CURL_ERROR_SIZE] = {};
};

static_assert(std::is_same_v<curl_socket_t, int>, "sockets are plain descriptors here");

WebClient::WebClient() {
  GlobalInit();
  multi_ = curl_multi_init();
  // With multi_ left null, Get turns every request into a refused one.
  if (!multi_) return;
  auto* multi = static_cast<CURLM*>(multi_);
  curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &WebClient::OnSocket);
  curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &WebClient::OnTimer);
  curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
}

// Each easy handle leaves the multi handle before it is freed, and the multi handle goes last.
// Waiting transfers were never added, so they only need freeing.
WebClient::~WebClient() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& t : transfers_) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
  }
  for (auto& t : waiting_) curl_easy_cleanup(t->easy);
  if (multi) curl_multi_cleanup(multi);
}

// Called by libcurl to say what it waits for; keeps at most one entry per descriptor by updating
// an existing one.
int WebClient::OnSocket(void*, int fd, int what, void* self, void*) {
  auto& sockets = static_cast<WebClient*>(self)->sockets_;
  auto it =
      std::find_if(sockets.begin(), sockets.end(), [fd](const Watched& w) { return w.fd == fd; });
  if (what == CURL_POLL_REMOVE) {
    if (it != sockets.end()) sockets.erase(it);
  } else if (it != sockets.end()) {
    it->what = what;
  } else {
    sockets.push_back({fd, what});
  }
  return 0;
}

// A negative delay cancels the timer and 0 makes it due at once. Only the deadline is stored here;
// Poll makes the actual call.
int WebClient::OnTimer(void*, long ms, void* self) {
  auto& timer = static_cast<WebClient*>(self)->timer_;
  if (ms < 0)
    timer.reset();
  else
    timer = Clock::now() + std::chrono::milliseconds(ms);
  return 0;
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, float timeoutSeconds) {
  auto request = std::make_shared<WebRequest>();
  request->url = url;
  request->timeoutSeconds = timeoutSeconds;
  if (!IsFetchableUrl(url)) {
    request->error = "only http and https addresses are fetched";
    // The result stays InProgress until the next Poll, so a request never comes back from Get
    // already done.
    refused_.push_back(request);
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->asked = Clock::now();
  t->easy = curl_easy_init();
  if (!multi_ || !t->easy) {
    if (t->easy) curl_easy_cleanup(t->easy);
    request->error = "the web client could not start";
    refused_.push_back(request);
    return request;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  // The transfer shares ownership of the request, so this buffer outlives a caller that drops its
  // pointer early.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &request->text);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  waiting_.push_back(std::move(t));  // handed to libcurl by the next Poll with time to spare
  return request;
}

// The first step of a Poll is always made; later ones while the budget lasts.
bool WebClient::MayWork() {
  if (!steppedThisPoll_) return steppedThisPoll_ = true;
  return std::chrono::duration<double>(Clock::now() - pollStart_).count() < budget_;
}

void WebClient::Admit(std::unique_ptr<Transfer> t) {
  CURL* e = t->easy;
  if (t->request->timeoutSeconds > 0) {
    // What is left of the timeout, which counts from the request.
    const double waited = std::chrono::duration<double>(Clock::now() - t->asked).count();
    const double left = double(t->request->timeoutSeconds) - waited;
    // A timeout of 5 s after 1.2 s in the queue leaves 3800 ms. The minimum of 1 matters because
    // libcurl reads 0 as no limit, which would free an overdue request from its timeout.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, long(left * 1000)));
  } else {
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 0L);
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    t->request->result = WebRequest::Result::ConnectionError;
    t->request->error = "the web client could not start the transfer";
    // The handle is freed by hand because Transfer has no destructor to do it; the rest goes with
    // `t`.
    curl_easy_cleanup(e);
    return;
  }
  transfers_.push_back(std::move(t));
}

// One call into libcurl: a socket's events, or its timers when `fd` is CURL_SOCKET_TIMEOUT.
void WebClient::Act(int fd, int events) {
  int running = 0;
  // libcurl may call OnSocket and OnTimer from inside this call, so sockets_ and timer_ can change
  // here.
  curl_multi_socket_action(static_cast<CURLM*>(multi_), fd, events, &running);
  FinishDone();
}

void WebClient::FinishDone() {
  auto* multi = static_cast<CURLM*>(multi_);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    Transfer* t = nullptr;
    curl_easy_getinfo(e, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    WebRequest& r = *t->request;
    if (msg->data.result == CURLE_OK) {
      // Redirects are followed, so this is the status of the last response. 404 gives
      // ProtocolError, 204 gives Success.
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.responseCode);
      if (r.responseCode >= 400) {
        r.result = WebRequest::Result::ProtocolError;
        r.error = "HTTP " + std::to_string(r.responseCode);
      } else {
        r.result = WebRequest::Result::Success;
      }
    } else {
      r.result = WebRequest::Result::ConnectionError;
      // Prefers the detailed message libcurl wrote for this transfer and falls back on the general
      // text for the code.
      r.error = t->error[0] ? t->error : curl_easy_strerror(msg->data.result);
    }
    // Removing the handle invalidates `msg`, so its result is read before this. The Transfer is
    // erased last because the handle points into it until cleaned up.
    curl_multi_remove_handle(multi, e);
    curl_easy_cleanup(e);
    std::erase_if(transfers_, [t](const auto& owned) { return owned.get() == t; });
  }
}

void WebClient::Poll() {
  for (auto& r : refused_) r->result = WebRequest::Result::Refused;
  refused_.clear();
  if (transfers_.empty() && waiting_.empty()) return;
  pollStart_ = Clock::now();
  // Lets the first step through even with a budget of zero.
  steppedThisPoll_ = false;

  // Sockets with something to read or room to write, taken in turns so that a Poll cut short
  // by its budget does not always serve the same ones first.
  if (!sockets_.empty()) {
    // A separate copy, because Act can add or remove entries in sockets_ while this loop is
    // running.
    std::vector<pollfd> fds;
    fds.reserve(sockets_.size());
    for (const Watched& w : sockets_) {
      short events = 0;
      if (w.what & CURL_POLL_IN) events |= POLLIN;
      if (w.what & CURL_POLL_OUT) events |= POLLOUT;
      fds.push_back({w.fd, events, 0});
    }
    if (::poll(fds.data(), nfds_t(fds.size()), 0) > 0) {
      const size_t n = fds.size();
      // With 3 sockets and rotation_ at 4, the order is 1, 2, 0.
      const size_t from = rotation_++ % n;
      for (size_t k = 0; k < n; ++k) {
        const pollfd& p = fds[(from + k) % n];
        if (!p.revents) continue;
        // Asked only once a socket is known to be ready, so an idle one does not use up the
        // guaranteed first step.
        if (!MayWork()) break;
        int mask = 0;
        // A hang-up counts as readable, so that libcurl reads what remains and sees the end of the
        // stream.
        if (p.revents & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
        if (p.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
        if (p.revents & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
        Act(p.fd, mask);
      }
    }
  }
  // Timers that are due: time-outs, retries, transfers to start.
  if (timer_ && Clock::now() >= *timer_ && MayWork()) Act(CURL_SOCKET_TIMEOUT, 0);
  // New transfers, one at a time: each connects at once.
  while (!waiting_.empty() && MayWork()) {
    std::unique_ptr<Transfer> t = std::move(waiting_.front());
    waiting_.pop_front();
    Admit(std::move(t));
    // Sets the newly added transfer going now instead of leaving it to the timer check of a later
    // Poll.
    Act(CURL_SOCKET_TIMEOUT, 0);
  }
}

}  // namespace game
