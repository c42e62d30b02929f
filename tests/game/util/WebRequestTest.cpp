// Web requests of the behaviour hub against a server on the loopback address, polled between
// frames by the test itself. Every loop is bounded in frames and in wall-clock time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "game/util/CommonBehaviour.h"
#include "tests/game/util/LoopbackServer.h"

namespace {

using game::CommonBehaviour;
using game::WebRequest;
using test_support::LoopbackServer;

class WebRequestTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  std::optional<WebRequest> heard;
  uint64_t heardFrame = 0;

  CommonBehaviour::OnWebResponse Listen() {
    return [this](const WebRequest& r) {
      heard = r;
      heardFrame = engine.time().frameCount;
    };
  }
  // Frames until the listener heard back (at most 10 s of wall time).
  void RunUntilHeard(LoopbackServer* server) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = 0; frame < 20000 && !heard; ++frame) {
      if (server) server->Poll();
      engine.Tick(1 / 60.f);
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(heard) << "no answer within the time limit";
  }
};

TEST_F(WebRequestTest, ResponseReachesTheListenerOnALaterFrame) {
  LoopbackServer server;
  engine.Tick(1 / 60.f);
  const uint64_t asked = engine.time().frameCount;
  CommonBehaviour::CreateWebRequest(server.Url("/greeting"), Listen());
  EXPECT_FALSE(heard);
  RunUntilHeard(&server);
  EXPECT_GT(heardFrame, asked);
  EXPECT_EQ(heard->result, WebRequest::Result::Success);
  EXPECT_EQ(heard->responseCode, 200);
  EXPECT_EQ(heard->text, "hello from loopback");
  EXPECT_EQ(server.requests(), 1);
  const auto& lines = engine.log().Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find("CreateWebRequest: " + server.Url("/greeting")) != std::string::npos;
  }));
}

TEST_F(WebRequestTest, ErrorStatusIsAProtocolError) {
  LoopbackServer server(LoopbackServer::Mode::Answer, "missing", 404);
  CommonBehaviour::CreateWebRequest(server.Url(), Listen());
  RunUntilHeard(&server);
  EXPECT_EQ(heard->result, WebRequest::Result::ProtocolError);
  EXPECT_EQ(heard->responseCode, 404);
}

TEST_F(WebRequestTest, RefusedConnectionAndTimeoutReachTheListenerAsFailures) {
  CommonBehaviour::CreateWebRequest(
      "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/", Listen());
  RunUntilHeard(nullptr);
  EXPECT_EQ(heard->result, WebRequest::Result::ConnectionError);
  EXPECT_FALSE(heard->error.empty());

  heard.reset();
  LoopbackServer silent(LoopbackServer::Mode::Hold);
  CommonBehaviour::CreateWebRequest(silent.Url(), Listen(), 0.2f);
  RunUntilHeard(&silent);
  EXPECT_EQ(heard->result, WebRequest::Result::ConnectionError);
  EXPECT_NE(heard->error.find("timed out"), std::string::npos) << heard->error;
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                          "127.0.0.1/no-scheme", ""}) {
    heard.reset();
    engine.Tick(1 / 60.f);
    const uint64_t asked = engine.time().frameCount;
    CommonBehaviour::CreateWebRequest(url, Listen());
    engine.Tick(1 / 60.f);
    ASSERT_TRUE(heard) << url;
    EXPECT_EQ(heard->result, WebRequest::Result::Refused) << url;
    EXPECT_EQ(heardFrame, asked + 1);
  }
  EXPECT_TRUE(game::IsFetchableUrl("HTTPS://example.org/"));
  EXPECT_EQ(game::UrlForLog("http://user:secret@127.0.0.1:8/x?y@z"), "http://127.0.0.1:8/x?y@z");
}

// A poll with no time to spare still makes one step, so answers that arrive together are taken
// over several frames and every request is finished, time-outs included.
TEST_F(WebRequestTest, APollOutOfTimeStillFinishesEveryRequest) {
  LoopbackServer server;
  game::WebClient client;
  client.SetPollBudget(0);
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 6; ++i) requests.push_back(client.Get(server.Url("/" + std::to_string(i))));
  LoopbackServer silent(LoopbackServer::Mode::Hold);
  auto late = client.Get(silent.Url(), 0.3f);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int polls = 0;
  while (client.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    server.Poll();
    silent.Poll();
    client.Poll();
    ++polls;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_EQ(client.pending(), 0u);
  for (const auto& r : requests) {
    EXPECT_EQ(r->result, WebRequest::Result::Success) << r->url << ": " << r->error;
    EXPECT_EQ(r->text, "hello from loopback");
  }
  EXPECT_EQ(late->result, WebRequest::Result::ConnectionError);
  EXPECT_NE(late->error.find("timed out"), std::string::npos) << late->error;
  EXPECT_GE(polls, 7);  // at least one step each: the seven transfers were started one by one
}

TEST_F(WebRequestTest, ARequestGoesWithItsHub) {
  LoopbackServer server(LoopbackServer::Mode::Hold);
  CommonBehaviour::CreateWebRequest(server.Url(), Listen());
  engine.Tick(1 / 60.f);
  engine.Destroy(CommonBehaviour::GetInstance().gameObject());
  for (int i = 0; i < 10; ++i) {
    server.Poll();
    engine.Tick(1 / 60.f);
  }
  EXPECT_FALSE(heard);
}

}  // namespace
