#include "game/util/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace game {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string LowerScheme(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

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
  const size_t at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
  if (at == std::string::npos || at < start + 3) return url;
  return url.substr(0, start + 3) + url.substr(at + 1);
}

struct WebClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;
  char error[CURL_ERROR_SIZE] = {};
};

WebClient::WebClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

WebClient::~WebClient() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& t : transfers_) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
  }
  if (multi) curl_multi_cleanup(multi);
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, float timeoutSeconds) {
  auto request = std::make_shared<WebRequest>();
  request->url = url;
  request->timeoutSeconds = timeoutSeconds;
  if (!IsFetchableUrl(url)) {
    request->error = "only http and https addresses are fetched";
    refused_.push_back(request);
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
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
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  const long ms = timeoutSeconds > 0 ? long(timeoutSeconds * 1000) : 0L;
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &request->text);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_.push_back(std::move(t));
  return request;
}

void WebClient::Poll() {
  for (auto& r : refused_) r->result = WebRequest::Result::Refused;
  refused_.clear();
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    Transfer* t = nullptr;
    curl_easy_getinfo(e, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    WebRequest& r = *t->request;
    if (msg->data.result == CURLE_OK) {
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.responseCode);
      if (r.responseCode >= 400) {
        r.result = WebRequest::Result::ProtocolError;
        r.error = "HTTP " + std::to_string(r.responseCode);
      } else {
        r.result = WebRequest::Result::Success;
      }
    } else {
      r.result = WebRequest::Result::ConnectionError;
      r.error = t->error[0] ? t->error : curl_easy_strerror(msg->data.result);
    }
    curl_multi_remove_handle(multi, e);
    curl_easy_cleanup(e);
    std::erase_if(transfers_, [t](const auto& owned) { return owned.get() == t; });
  }
}

}  // namespace game
