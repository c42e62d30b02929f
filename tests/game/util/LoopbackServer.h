#pragma once
// A tiny HTTP server on 127.0.0.1 for web request tests, polled by the test (no thread): it
// answers each request with a fixed body, or holds connections open without answering.
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace test_support {

class LoopbackServer {
 public:
  enum class Mode { Answer, Hold };
  explicit LoopbackServer(Mode mode = Mode::Answer, std::string body = "hello from loopback",
                          int status = 200)
      : mode_(mode), body_(std::move(body)), status_(status) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~LoopbackServer() {
    for (auto& c : clients_) ::close(c.fd);
    ::close(listen_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // A port on 127.0.0.1 with nothing listening (bound, then closed).
  static int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }

  // Accepts, reads and answers whatever is ready; never blocks.
  void Poll() {
    for (;;) {
      int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK);
      if (fd < 0) break;
      clients_.push_back({fd, {}, false});
    }
    // An answered client that has hung up is closed at once and without a TIME_WAIT (linger
    // 0), so that long runs neither pile up descriptors nor crowd the ephemeral ports, which
    // would make the kernel's connect slower and slower.
    std::erase_if(clients_, [](Client& c) {
      if (!c.done) return false;
      char buf[256];
      const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
      if (n > 0) return false;
      const linger abort{1, 0};
      ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      ::close(c.fd);
      return true;
    });
    for (auto& c : clients_) {
      if (c.done) continue;
      char buf[4096];
      ssize_t n;
      while ((n = ::recv(c.fd, buf, sizeof buf, 0)) > 0) c.in.append(buf, size_t(n));
      if (c.in.find("\r\n\r\n") == std::string::npos || mode_ == Mode::Hold) continue;
      ++requests_;
      const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                " X\r\nContent-Length: " + std::to_string(body_.size()) +
                                "\r\nConnection: close\r\n\r\n" + body_;
      ::send(c.fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::shutdown(c.fd, SHUT_WR);
      c.done = true;
    }
  }

 private:
  struct Client {
    int fd;
    std::string in;
    bool done;
  };
  Mode mode_;
  std::string body_;
  int status_;
  int listen_ = -1;
  int port_ = 0;
  int requests_ = 0;
  std::vector<Client> clients_;
};

}  // namespace test_support
