/*
 * Checks how a sequence places its items on one timeline and then plays them, including loops,
 * nesting and long frames. The tests build a sequence, advance the engine by hand and compare
 * either the values written by the items or the log of callbacks in events. Frames are mostly
 * quarter seconds, which are exact in binary, so many values can be compared for equality. A tween
 * handed to a sequence is from then on driven and controlled through that sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace eng {
namespace {

class TweenSequenceTest : public ::testing::Test {
 protected:
  void Frames(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) engine.Tick(dt);
  }
  // 0 -> 1 over the duration into out.
  static TweenHandle Into(float& out, float duration) {
    return Tween::Value(0.0f, 1.0f, duration, [&out](float v) { out = v; });
  }
  // A tween that logs its start and end.
  TweenHandle Named(const std::string& name, float duration) {
    return Tween::Value(0.0f, 1.0f, duration, [](float) {})
        .OnStart([this, name] { events.push_back(name + " start"); })
        .OnComplete([this, name] { events.push_back(name + " end"); });
  }
  std::function<void()> Note(const std::string& what) {
    return [this, what] { events.push_back(what); };
  }

  Engine engine;
  std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, AppendIntervalJoinAndInsertPlaceItems) {
  float a = -1, b = -1, c = -1, d = -1;
  // Resulting timeline: a over 0 to 1, a gap to 1.5, b over 1.5 to 2.5, c joined at b's start
  // until 2, and d over 0.25 to 0.75. Insert takes an absolute time and does not move the place
  // where the next Append goes.
  Sequence s = Tween::Sequence();
  s.Append(Into(a, 1))
      .AppendInterval(0.5f)
      .Append(Into(b, 1))
      .Join(Into(c, 0.5f))
      .Insert(0.25f, Into(d, 0.5f));
  EXPECT_EQ(s.Duration(), 2.5f);
  Frames(2);
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(d, 0.5f);
  EXPECT_EQ(b, -1);  // not reached: untouched
  EXPECT_EQ(c, -1);
  // Now at 1.75 s, which is 0.25 into both b and c; c lasts half as long, so it is at 0.5.
  Frames(5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0.25f);
  EXPECT_EQ(c, 0.5f);
  EXPECT_EQ(d, 1);
  Frames(3);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, CallbacksRunInTimeOrderOverOneLongFrameOrOnComplete) {
  const std::vector<std::string> expected = {"seq start", "A start", "C start", "C end",  "A end",
                                             "cb",        "B start", "B end",   "seq end"};
  // Both ways of reaching the end must fire the same events in timeline order: C lies inside A,
  // from 0.5 to 0.75, though it was added last. A jump to the end that visited items in the order
  // they were added would log C after B.
  for (bool viaComplete : {false, true}) {
    SCOPED_TRACE(viaComplete ? "Complete()" : "one long frame");
    events.clear();
    Sequence s = Tween::Sequence();
    s.Append(Named("A", 1))
        .AppendCallback(Note("cb"))
        .Append(Named("B", 1))
        .Insert(0.5f, Named("C", 0.25f))
        .OnStart(Note("seq start"))
        .OnComplete(Note("seq end"));
    if (viaComplete)
      s.Complete();
    else
      engine.Tick(10);
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(TweenSequenceTest, LoopsRewindOrPlayBackwards) {
  struct Case {
    LoopType type;
    std::vector<float> frames;
    float expected;
  };
  // Two tweens of one value: 0 -> 1 over [0, 1], then 1 -> 2 over [1, 2].
  const Case cases[] = {
      {LoopType::Yoyo, {0.5f}, 0.5f},
      {LoopType::Yoyo, {2.5f}, 1.5f},  // backwards through the second tween
      {LoopType::Yoyo, {3.5f}, 0.5f},  // the second tween is back at its start, the first plays
      {LoopType::Yoyo, {1.5f, 1.5f, 1.25f}, 0.25f},  // forwards again in the third loop
      {LoopType::Yoyo, std::vector<float>(10, 0.25f), 1.5f},
      {LoopType::Restart, {2.5f}, 0.5f},
      {LoopType::Restart, {1.5f, 1.0f}, 0.5f},
      {LoopType::Restart, {7.75f}, 1.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "yoyo " << (c.type == LoopType::Yoyo) << ", " << c.frames.size() << " frames");
    float v = 0;
    int firstStarts = 0;
    auto to = [&v](float end) {
      return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, 1.0f);
    };
    // The second tween reads its start only when the first has brought v to 1. Later loops must
    // reuse the stored starts, because v holds some other value by then.
    Sequence s = Tween::Sequence();
    s.Append(to(1).OnStart([&] { ++firstStarts; })).Append(to(2)).SetLoops(-1, c.type);
    for (float dt : c.frames) engine.Tick(dt);
    EXPECT_EQ(v, c.expected);
    EXPECT_EQ(firstStarts, 1);  // a nested tween reads its start value once
    // The loops are endless and the setters refer to this iteration's locals, so the sequence has
    // to end before they go out of scope.
    s.Kill();
  }
}

TEST_F(TweenSequenceTest, InsertedCallbacksRunEveryLoop) {
  Sequence s = Tween::Sequence();
  s.AppendCallback(Note("0")).AppendInterval(1).AppendCallback(Note("1")).SetLoops(3);
  s.OnComplete(Note("done"));
  // Passes the loop ends at 1 and 2 in one frame. The callback at the end of a loop runs before
  // the one at the start of the next, and the third loop has only run its first.
  engine.Tick(2.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"0", "1", "0", "1", "0"}));
  engine.Tick(10);
  EXPECT_EQ(events, (std::vector<std::string>{"0", "1", "0", "1", "0", "1", "done"}));
}

TEST_F(TweenSequenceTest, ItemsEndExactlyOnTimesThatRoundInFloat) {
  // In float, (0.03 + 0.02) - 0.03 < 0.02: the last item must still end with its loop.
  float values[2] = {-1, -1};
  int ends[2] = {};
  const float durations[2] = {0.03f, 0.02f};
  Sequence s = Tween::Sequence();
  for (int k = 0; k < 2; ++k)
    s.Append(Into(values[k], durations[k]).OnComplete([&ends, k] { ++ends[k]; }));
  s.SetLoops(3);
  // Three loops take 0.15 s, about ten frames; the limit of 60 stops the test from hanging if the
  // sequence never finishes.
  for (int frame = 0; frame < 60 && s.IsActive(); ++frame) engine.Tick(1 / 60.0f);
  EXPECT_FALSE(s.IsActive());
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(values[k], 1) << k;
    EXPECT_EQ(ends[k], 3) << k;  // once per loop
  }
}

TEST_F(TweenSequenceTest, NestedTweensAreDrivenByTheSequenceOnly) {
  float v = -1;
  bool childKilled = false;
  TweenHandle child = Into(v, 1).SetDelay(0.5f).OnKill([&] { childKilled = true; });
  Sequence s = Tween::Sequence();
  s.Append(child);
  EXPECT_EQ(s.Duration(), 1.5f);  // the child's delay is part of its length
  EXPECT_FALSE(Tween::Kill(child.id()));
  EXPECT_FALSE(child.Pause());
  EXPECT_FALSE(child.Complete());
  EXPECT_TRUE(child.IsTweening());
  s.Pause();
  EXPECT_FALSE(child.IsTweening());
  // The pause holds back this frame. The next one brings the sequence to 0.25, still in the
  // child's delay, and three more bring it to 1.0, halfway through the child's own second.
  Frames(1);
  s.Play();
  Frames(1);
  EXPECT_EQ(v, -1);
  Frames(3);
  EXPECT_EQ(v, 0.5f);
  // Killing the sequence also kills its children and runs their OnKill.
  s.Kill();
  EXPECT_TRUE(childKilled);
  EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequenceTest, NestedSequencesAndDeadTargetsInsideLoops) {
  SceneObject& o = engine.CreateObject("o");
  float p = -1, q = -1;
  Sequence inner = Tween::Sequence();
  inner.Append(Into(p, 1)).Append(Tween::Value(1.0f, 2.0f, 1, [&p](float v) { p = v; }));
  // One outer loop is 2.5 s: the gap until 0.5, then inner and the joined tween side by side for 2
  // s.
  Sequence outer = Tween::Sequence();
  outer.AppendInterval(0.5f).Append(inner).Join(Into(q, 2).SetTarget(o));
  outer.SetLoops(2);
  Frames(1);
  EXPECT_EQ(p, -1);
  Frames(3);
  EXPECT_EQ(p, 0.5f);
  EXPECT_EQ(q, 0.25f);
  engine.Destroy(o);  // the joined tween stops writing; the sequence keeps its timing
  Frames(4);
  EXPECT_EQ(p, 1.5f);
  EXPECT_EQ(q, 0.25f);
  // At 2.75 s the second loop is still in its opening gap, yet p is already back at 0, the start
  // value of inner's first tween, and not at the -1 from before play.
  Frames(3);  // the second loop rewound everything to its start
  EXPECT_EQ(p, 0);
  Frames(3);
  EXPECT_EQ(p, 0.5f);
  // The end of the second loop at 5 s; q still has its value from the moment the target was
  // destroyed.
  Frames(6);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(q, 0.25f);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

}  // namespace
}  // namespace eng
