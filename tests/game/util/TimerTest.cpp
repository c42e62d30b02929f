// Scheduled callbacks on step routines of a host behaviour.
#include "game/util/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using Strings = std::vector<std::string>;

struct Host : eng::Behaviour {};

class TimerTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::SceneObject& object = engine.CreateObject("Host");
  Host& host = object.AddComponent<Host>();
  std::vector<std::string> ran;

  game::Timer::Task Record(std::string what) {
    return [this, what] { ran.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
  }
  // Ticks of 0.1 s.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(0.1f);
  }
};

TEST_F(TimerTest, ZeroDelayRunsOnTheNextFrameNeverInsideSchedule) {
  game::Timer::Schedule(host, 0, Record("now"));
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(game::Timer::behaviour.get(), &host);
  Tick();
  EXPECT_EQ(ran, Strings({"now@1"}));

  // Scheduled from inside a frame (by another callback): still a later frame.
  game::Timer::Schedule(host, 0, [this] { game::Timer::Schedule(host, 0, Record("nested")); });
  Tick(3);
  EXPECT_EQ(ran, Strings({"now@1", "nested@3"}));
}

TEST_F(TimerTest, ShorterDelaysRunFirstOnTheirFrame) {
  game::Timer::Schedule(host, 1.0f, Record("1s"));
  game::Timer::Schedule(host, 0.5f, Record("0.5s"));
  Tick(12);
  EXPECT_EQ(ran, Strings({"0.5s@5", "1s@10"}));
}

TEST_F(TimerTest, WaitCountsScaledTime) {
  game::Timer::Schedule(host, 0.2f, Record("later"));
  engine.time().timeScale = 0;
  Tick(50);
  EXPECT_TRUE(ran.empty());
  engine.time().timeScale = 0.5f;
  Tick(3);
  EXPECT_TRUE(ran.empty());
  Tick();
  EXPECT_EQ(ran, Strings({"later@54"}));
}

TEST_F(TimerTest, DeactivatingOrDestroyingTheHostDropsPendingRequests) {
  game::Timer::Schedule(host, 0.1f, Record("dropped"));
  object.SetActive(false);
  Tick();
  object.SetActive(true);
  Tick(5);
  EXPECT_TRUE(ran.empty());

  game::Timer::Schedule(host, 0.1f, Record("destroyed"));
  engine.Destroy(host);
  Tick(5);
  EXPECT_TRUE(ran.empty());
}

TEST_F(TimerTest, InactiveHostRefusesRequests) {
  object.SetActive(false);
  game::Timer::Schedule(host, 0, Record("refused"));
  object.SetActive(true);
  Tick(3);
  EXPECT_TRUE(ran.empty());
}

TEST_F(TimerTest, FailingCallbackEndsOnlyItsOwnRequest) {
  game::Timer::Schedule(host, 0.1f, [] { throw std::runtime_error("broken step"); });
  game::Timer::Schedule(host, 0.1f, Record("other"));
  Tick(2);
  EXPECT_EQ(ran, Strings({"other@1"}));
  bool logged = false;
  for (auto& line : engine.log().Lines()) logged |= line.find("broken step") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(TimerTest, DeScheduleOnlyRemembersTheHost) {
  Host& other = engine.CreateObject("Other").AddComponent<Host>();
  game::Timer::Schedule(host, 0.1f, Record("still runs"));
  game::Timer::deSchedule(other, 0.1f, [] {});
  EXPECT_EQ(game::Timer::behaviour.get(), &other);
  Tick(2);
  EXPECT_EQ(ran, Strings({"still runs@1"}));
}

}  // namespace
