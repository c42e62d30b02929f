// The behaviour hub: rebroadcast notifications, time loops, ring cursors.
#include "game/util/CommonBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/ApplicationPause.h"
#include "engine/core/Engine.h"
#include "game/util/Circular.h"
#include "game/util/ToolkitErrors.h"

namespace {

using game::CommonBehaviour;
using Loop = CommonBehaviour::TimeLoop;

class HubTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  std::vector<game::StaticEvent<>::Handle> updates, steps;
  std::vector<game::StaticEvent<bool>::Handle> pauses;
  ~HubTest() override {
    for (auto h : updates) CommonBehaviour::onUpdate.Remove(h);
    for (auto h : steps) CommonBehaviour::onFixedUpdate.Remove(h);
    for (auto h : pauses) CommonBehaviour::onApplicationPause.Remove(h);
  }
  void Tick(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
};

TEST_F(HubTest, HubIsMadeOnceAndRebroadcastsFramesStepsAndPauses) {
  CommonBehaviour& hub = CommonBehaviour::GetInstance();
  EXPECT_EQ(&CommonBehaviour::GetInstance(), &hub);
  EXPECT_EQ(hub.gameObject().name, "Common Object for Utility");
  int frames = 0, physicsSteps = 0;
  std::vector<bool> paused;
  updates.push_back(CommonBehaviour::onUpdate.Add([&] { ++frames; }));
  steps.push_back(CommonBehaviour::onFixedUpdate.Add([&] { ++physicsSteps; }));
  pauses.push_back(CommonBehaviour::onApplicationPause.Add([&](bool p) { paused.push_back(p); }));
  Tick(3, 0.05f);  // the hub starts on the first frame
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(physicsSteps, 7);  // 0.15 s of 0.02 s steps
  engine.System<eng::ApplicationPause>().SetPaused(true);
  engine.System<eng::ApplicationPause>().SetPaused(true);  // no change, no event
  engine.System<eng::ApplicationPause>().SetPaused(false);
  EXPECT_EQ(paused, std::vector<bool>({true, false}));

  // The hub goes with its scene; the next use makes a new one.
  engine.DestroySceneObjects();
  EXPECT_FALSE(CommonBehaviour::instance);
  EXPECT_NE(&CommonBehaviour::GetInstance(), nullptr);
}

TEST_F(HubTest, ListenersAddedFromOtherThreadsAreAllKept) {
  game::StaticEvent<> event;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) event.Add([] {});
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(event.size(), 800u);
}

TEST_F(HubTest, LoopFiresAtOnceThenAfterEachInterval) {
  auto loop = std::make_shared<Loop>(1, 2);
  std::vector<double> firings;
  loop->onTimeLoopEvent.Add([&] { firings.push_back(engine.time().time); });
  CommonBehaviour::CreateTimeLoop(loop);
  EXPECT_EQ(firings, std::vector<double>({0.0}));
  EXPECT_TRUE(CommonBehaviour::IsAnyLoopWithKey(1));
  EXPECT_EQ(CommonBehaviour::GetTimeLoop(1), loop);
  Tick(30, 0.15f);
  ASSERT_EQ(firings.size(), 3u);
  // The first frame after more than 2 s; the rest of the frame is dropped.
  EXPECT_NEAR(firings[1], 2.1, 1e-4);
  EXPECT_NEAR(firings[2], 4.2, 1e-4);

  // Cleared: the loop ends at its next due firing without firing.
  loop->SetRunning(false);
  Tick(30, 0.15f);
  EXPECT_EQ(firings.size(), 3u);
}

TEST_F(HubTest, LoopErrorsAndStopping) {
  CommonBehaviour::CreateTimeLoop(std::make_shared<Loop>(5, 1));
  EXPECT_THROW(CommonBehaviour::CreateTimeLoop(std::make_shared<Loop>(5, 3)),
               game::DuplicateKeyError);
  EXPECT_THROW(CommonBehaviour::GetTimeLoop(6), game::KeyNotFoundError);
  EXPECT_THROW(CommonBehaviour::StopTimeLoop(6), game::KeyNotFoundError);
  auto loop = CommonBehaviour::GetTimeLoop(5);
  int fired = 0;
  loop->onTimeLoopEvent.Add([&] { ++fired; });
  CommonBehaviour::StopTimeLoop(5);
  EXPECT_FALSE(loop->running());
  EXPECT_FALSE(CommonBehaviour::IsAnyLoopWithKey(5));
  Tick(30);
  EXPECT_EQ(fired, 0);
  // A stopped id can be used again; so can the ids of a hub that went with its scene.
  CommonBehaviour::CreateTimeLoop(std::make_shared<Loop>(5, 1));
  engine.DestroySceneObjects();
  CommonBehaviour::CreateTimeLoop(std::make_shared<Loop>(5, 1));
  EXPECT_TRUE(CommonBehaviour::IsAnyLoopWithKey(5));
}

TEST_F(HubTest, ZeroIntervalFiresWheneverTimeMovesAndListenerErrorsStayInTheRoutine) {
  auto loop = std::make_shared<Loop>(9, 0);
  int fired = 0;
  loop->onTimeLoopEvent.Add([&] {
    if (++fired == 4) throw std::runtime_error("listener failed");
  });
  CommonBehaviour::CreateTimeLoop(loop);
  engine.time().timeScale = 0;
  Tick(3);
  EXPECT_EQ(fired, 1);
  engine.time().timeScale = 1;
  EXPECT_NO_THROW(Tick(5));
  EXPECT_EQ(fired, 4);  // the throwing firing ended the loop, not the frame
}

TEST(CircularTest, CursorsWrapBothWays) {
  game::CircularList<std::string> list{"a", "b", "c"};
  EXPECT_EQ(list.GetCurrent(), "a");
  EXPECT_EQ(list.Next(), "b");
  EXPECT_EQ(list.Next(), "c");
  EXPECT_EQ(list.Next(), "a");
  EXPECT_EQ(list.Previous(), "c");

  game::CircularArray<std::string> array(std::vector<std::string>{"a", "b", "c"});
  EXPECT_EQ(array.Previous(), "c");
  game::CircularArray<int> fresh{1, 2, 3};
  EXPECT_EQ(fresh.Next(), 1);

  // Removing does not move the cursor, so the next step may skip an element.
  game::CircularList<std::string> skip{"a", "b", "c", "d"};
  skip.Next();  // b
  EXPECT_TRUE(skip.Remove("a"));
  EXPECT_FALSE(skip.Remove("zz"));
  EXPECT_EQ(skip.GetCurrent(), "c");
  EXPECT_EQ(skip.Next(), "d");
  skip.Remove("b");
  skip.Remove("c");
  EXPECT_EQ(skip.Count(), 1);
  EXPECT_THROW(skip.GetCurrent(), game::EmptyRingError);  // the cursor is past the end
  EXPECT_EQ(skip.Previous(), "d");
  skip.Add("e");
  EXPECT_EQ(skip.Next(), "e");
}

TEST(CircularTest, EmptyRingsRaiseInsteadOfReadingNothing) {
  game::CircularList<int> list;
  game::CircularArray<int> array(std::vector<int>{});
  EXPECT_THROW(list.Next(), game::EmptyRingError);
  EXPECT_THROW(list.Previous(), game::EmptyRingError);
  EXPECT_THROW(list.GetCurrent(), game::EmptyRingError);
  EXPECT_THROW(array.Next(), game::EmptyRingError);
  EXPECT_THROW(array.Previous(), game::EmptyRingError);
}

}  // namespace
