// Timeline playback: signals, markers, time, speed, wrap modes, activation, audio, animation.
#include <cstdio>

#include "tests/engine/timeline/TimelineFixture.h"

namespace timeline_test {
namespace {

using State = eng::TimelinePlayer::State;
using Calls = std::vector<std::string>;

std::string Num(double v) {
  char buf[32];
  // These numbers go into JSON text, where %g writes 4.0 as 4 and 0.25 as 0.25. More than six
  // significant digits would be lost.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// A signal calling the probe on the Director.
std::string Sig(double time, const std::string& op, const std::string& arg = "") {
  // The argument is pasted in as raw JSON, so a string must carry its own quotes: Sig(1, "Say",
  // "\"b\""). An empty argument leaves the "arg" key out altogether, which is not the same as
  // passing an empty string.
  return R"({"time": )" + Num(time) + R"(, "target": "@Director#TimelineProbe", "op": ")" + op +
         "\"" + (arg.empty() ? "" : ", \"arg\": " + arg) + "}";
}

std::string Signals(const std::vector<std::string>& signals) {
  std::string list;
  // The separator goes before each item except the first, so an empty list gives valid JSON as
  // well.
  for (auto& s : signals) list += (list.empty() ? "" : ", ") + s;
  return R"({"type": "signal", "signals": [)" + list + "]}";
}

// Tracks are finished JSON objects, such as the result of Signals(), and are joined in the order
// given.
std::string Timeline(double duration, const std::string& wrap,
                     const std::vector<std::string>& tracks) {
  std::string list;
  for (auto& t : tracks) list += (list.empty() ? "" : ", ") + t;
  return R"({"duration": )" + Num(duration) + R"(, "wrap": ")" + wrap + R"(", "tracks": [)" + list +
         "]}";
}

std::string Main(const std::string& timeline) {
  return R"({"Main": )" + timeline + "}";
}

TEST_F(TimelineTest, EachSignalFiresOnceInTimeOrderAlsoWhenAFrameJumpsOverSeveral) {
  // The signals are listed out of time order on purpose. The two at 1 second also pin down ties:
  // "b" is listed before "c" and must fire first.
  ASSERT_TRUE(Load(Main(Timeline(4, "hold",
                                 {Signals({Sig(2.5, "Ping"), Sig(0, "Ping"), Sig(1, "Say", "\"b\""),
                                           Sig(0.5, "Say", "\"a\""), Sig(1, "Say", "\"c\"")})}))))
      << testing::PrintToString(ErrorLines());
  player().Play();
  Frames(0.25f, 2);  // to 0.5: the signal at exactly 0.5 waits for the playhead to pass it
  EXPECT_EQ(calls(), (Calls{"Ping@0"}));
  // The playhead goes from 0.5 to 3, passing 0.5, 1, 1 and 2.5. Each call is logged with its own
  // signal's time, not with the frame's end time of 3.
  Frames(2.5f, 1);  // one frame over four signals
  // Four more half seconds would lead to 5, but hold keeps the playhead at the duration of 4 with
  // the state still Playing.
  Frames(0.5f, 4);  // past the end, held there
  EXPECT_EQ(calls(), (Calls{"Ping@0", "Say:a@0.5", "Say:b@1", "Say:c@1", "Ping@2.5"}));
  EXPECT_EQ(player().state(), State::Playing);
  EXPECT_EQ(player().time(), 4);
}

// All signals share the time 0.5, so the expected list is simply their listed order. Count without
// an argument receives 0, and Scale accepts the whole number 2 as a float.
TEST_F(TimelineTest, SignalArgumentsReachTheOperation) {
  ASSERT_TRUE(Load(Main(Timeline(
      2, "hold",
      {Signals({Sig(0.5, "Say", "\"hello\""), Sig(0.5, "Count", "3"), Sig(0.5, "Count"),
                Sig(0.5, "Scale", "1.5"), Sig(0.5, "Scale", "2"), Sig(0.5, "Flag", "true"),
                Sig(0.5, "Take", "\"@Board\""),
                Sig(0.5, "TakeProbe", "\"@Director#TimelineProbe\""),
                R"({"time": 0.5, "target": "@Board", "op": "SetActive", "arg": false})"})}))))
      << testing::PrintToString(ErrorLines());
  player().Play();
  // The first frame only lands on 0.5; the second one passes it and fires the signals.
  Frames(0.5f, 2);
  EXPECT_EQ(calls(),
            (Calls{"Say:hello@0.5", "Count:3@0.5", "Count:0@0.5", "Scale:1.5@0.5", "Scale:2@0.5",
                   "Flag:true@0.5", "Take:Board@0.5", "TakeProbe:Director@0.5"}));
  // SetActive goes to the Board and not to the probe, so its effect is checked on the object
  // instead of in the call list.
  EXPECT_FALSE(board().activeSelf());
}

TEST_F(TimelineTest, SettingTimeSkipsEventsButAppliesStatesAtTheNewTime) {
  ASSERT_TRUE(Load(Main(Timeline(
      5, "hold",
      {Signals({Sig(1, "Ping"), Sig(2, "Say", "\"x\""), Sig(3, "Say", "\"y\"")}),
       R"({"type": "activation", "target": "@Board", "clips": [[2, 4]]})",
       R"({"type": "animation", "target": "@Teacher", "position": [[0, [0, 0, 0]], [4, [4, 0, 0]]]})"}))))
      << testing::PrintToString(ErrorLines());
  player().Play();
  // Play() already applies the state at time 0, before any frame has run. The clip starts at 2, so
  // the Board goes off at once.
  EXPECT_FALSE(board().activeSelf());
  player().SetTime(2.5);
  EXPECT_TRUE(board().activeSelf());
  // The keys run from x = 0 at 0 s to x = 4 at 4 s, so 2.5 s gives 2.5. The new value is there
  // without a tick.
  EXPECT_FLOAT_EQ(engine.FindByPath("Teacher")->transform().localPosition.x, 2.5f);
  // The jump from 0 to 2.5 went over the signals at 1 and 2, and neither of them fired.
  EXPECT_TRUE(calls().empty());
  Frames(0.5f, 2);      // to 3.5
  player().SetTime(2);  // back onto the signal at 2: it fires when playback passes it
  Frames(0.25f, 1);
  EXPECT_EQ(calls(), (Calls{"Say:y@3", "Say:x@2"}));
  player().SetTime(99);  // clamped to the duration
  EXPECT_EQ(player().time(), 5);
}

// One operation that disturbs playback from inside a signal, with the player's state, time and
// asset expected right after that frame.
struct TakeoverCase {
  const char* op;
  const char* arg;
  State state;
  double time;
  const char* asset;
  Calls firstFrame, nextFrame;  // the next frame comes after a Resume()
};

class TimelineTakeoverTest : public TimelineTest,
                             public testing::WithParamInterface<TakeoverCase> {};

// Main has the disturbing signal and a Ping at 1, plus a Ping at 2 in a second track. If the frame
// went on after the takeover, one of those Pings would show up in the first frame's calls.
TEST_P(TimelineTakeoverTest, AnEventThatTakesOverPlaybackEndsTheFramesEvaluation) {
  const TakeoverCase& c = GetParam();
  const std::string other = Timeline(5, "hold", {Signals({Sig(0, "Say", "\"other\"")})});
  ASSERT_TRUE(Load(
      R"({"Main": )" +
          Timeline(5, "hold",
                   {Signals({Sig(1, c.op, c.arg), Sig(1, "Ping")}), Signals({Sig(2, "Ping")})}) +
          R"(, "Other": )" + other + "}",
      "\"timeline:Main\"", "\"timeline:Other\""))
      << testing::PrintToString(ErrorLines());
  player().Play();
  // A single frame of 3 seconds reaches over all three signals, so only the takeover can hold back
  // the other two.
  Frames(3, 1);
  EXPECT_EQ(calls(), c.firstFrame);
  EXPECT_EQ(player().state(), c.state);
  // A paused player stands at the signal's time of 1, not at the frame's end of 3.
  EXPECT_EQ(player().time(), c.time);
  EXPECT_EQ(player().assetName(), c.asset);
  calls().clear();
  // Called for every row, though only the paused one needs it. A stopped player stays silent
  // afterwards, so Resume() does not restart it.
  player().Resume();
  Frames(0.5f, 1);
  EXPECT_EQ(calls(), c.nextFrame);
}

// After the pause, the half-second frame runs from 1 to 1.5 and fires the Ping still due at 1, but
// not the one at 2. After the jump it runs from 0.25 to 0.75, short of the signals at 1, so
// nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    Timeline, TimelineTakeoverTest,
    testing::Values(
        TakeoverCase{"StopPlayer", "", State::Stopped, 0, "Main", {"Stop@1"}, {}},
        TakeoverCase{"PausePlayer", "", State::Paused, 1, "Main", {"Pause@1"}, {"Ping@1"}},
        // The new asset starts at 0; what sits at 0 fires in the next frame, not this one.
        TakeoverCase{
            "ReplacePlayer", "", State::Playing, 0, "Other", {"Replace@1"}, {"Say:other@0"}},
        TakeoverCase{"JumpTo", "0.25", State::Playing, 0.25, "Main", {"JumpTo:0.25@1"}, {}},
        // Switching the player's own object off: the rest waits until it is back on.
        TakeoverCase{"HideSelf", "", State::Playing, 1, "Main", {"HideSelf@1"}, {}}),
    [](const testing::TestParamInfo<TakeoverCase>& info) { return std::string(info.param.op); });

TEST_F(TimelineTest, PauseHoldsThePlayheadAndResumeContinues) {
  ASSERT_TRUE(Load(Main(Timeline(4, "hold", {Signals({Sig(0.75, "Ping")})}))));
  int pauses = 0;
  // Counts notifications rather than calls to Pause(), which is how the second, redundant Pause()
  // is told apart.
  player().paused.push_back([&](eng::TimelinePlayer&) { ++pauses; });
  player().Play();
  Frames(0.25f, 2);
  player().Pause();
  player().Pause();  // already paused: no second callback
  Frames(0.25f, 4);
  EXPECT_EQ(player().state(), State::Paused);
  // Exact comparison works because steps of 0.25 and 0.5 have no rounding error in binary; a step
  // like 0.1 would need a tolerance.
  EXPECT_EQ(player().time(), 0.5);
  EXPECT_TRUE(calls().empty());
  player().Resume();
  // Goes from 0.5 to 1. The second paused was not counted, and the signal at 0.75 fires now for
  // the first time.
  Frames(0.25f, 2);
  EXPECT_EQ(player().time(), 1);
  EXPECT_EQ(calls(), (Calls{"Ping@0.75"}));
  EXPECT_EQ(pauses, 1);
}

// A row gives the engine's time scale, the player's own speed, whether the time scale is ignored,
// and the playhead expected after one real second.
struct SpeedCase {
  float timeScale, speed;
  bool unscaled;
  double expectedTime;
};

class TimelineSpeedTest : public TimelineTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(TimelineSpeedTest, PlaybackFollowsScaledGameTimeTimesTheRootSpeed) {
  const SpeedCase& c = GetParam();
  ASSERT_TRUE(Load(Main(Timeline(10, "hold", {Signals({Sig(0.75, "Ping")})}))));
  engine.time().timeScale = c.timeScale;
  player().useUnscaledTime = c.unscaled;
  player().Play();
  player().SetSpeed(c.speed);
  Frames(0.25f, 4);  // one unscaled second
  EXPECT_DOUBLE_EQ(player().time(), c.expectedTime);
  // The signal sits at 0.75, so a row that ends at 0.5 or 0 must log nothing, and the others
  // exactly one call.
  EXPECT_EQ(calls().size(), c.expectedTime > 0.75 ? 1u : 0u);
}

// The playhead moves by time scale times speed: 0.5 * 2 gives 1. With unscaled time the 0.5 drops
// out and a speed of 1 gives 1. A speed of -3 leaves the playhead at 0 instead of running
// backwards.
INSTANTIATE_TEST_SUITE_P(Timeline, TimelineSpeedTest,
                         testing::Values(SpeedCase{1, 1, false, 1}, SpeedCase{1, 2, false, 2},
                                         SpeedCase{0.5f, 1, false, 0.5},
                                         SpeedCase{0.5f, 2, false, 1}, SpeedCase{0.5f, 1, true, 1},
                                         SpeedCase{1, -3, false, 0}));

struct WrapCase {
  const char* wrap;
  State state;
  double time;
  Calls calls;
  int stops;
};

class TimelineWrapTest : public TimelineTest, public testing::WithParamInterface<WrapCase> {};

// One signal sits at 0 and one exactly at the duration. The latter must fire in each wrap mode,
// although signals elsewhere wait for the playhead to move past them.
TEST_P(TimelineWrapTest, TheEndOfTheTimelineFollowsItsWrapMode) {
  const WrapCase& c = GetParam();
  ASSERT_TRUE(Load(Main(
      Timeline(2, c.wrap, {Signals({Sig(0, "Say", "\"start\""), Sig(2, "Say", "\"end\"")})}))));
  int stops = 0;
  player().stopped.push_back([&](eng::TimelinePlayer&) { ++stops; });
  player().Play();
  // 2.5 seconds on a timeline of 2, so the last frame starts at the end and goes beyond it.
  Frames(0.5f, 5);
  EXPECT_EQ(player().state(), c.state);
  EXPECT_EQ(player().time(), c.time);
  EXPECT_EQ(calls(), c.calls);
  EXPECT_EQ(stops, c.stops);
}

// "none" stops, returns to 0 and notifies once. "hold" stays at 2 and goes on playing. "loop"
// carries the remaining half second over to 0.5 and fires the start signal again, without a
// stopped notification.
INSTANTIATE_TEST_SUITE_P(
    Timeline, TimelineWrapTest,
    testing::Values(
        WrapCase{"none", State::Stopped, 0, {"Say:start@0", "Say:end@2"}, 1},
        WrapCase{"hold", State::Playing, 2, {"Say:start@0", "Say:end@2"}, 0},
        WrapCase{"loop", State::Playing, 0.5, {"Say:start@0", "Say:end@2", "Say:start@0"}, 0}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.wrap); });

TEST_F(TimelineTest, ALoopingFrameAcrossTheEndFiresTheRestThenTheStart) {
  ASSERT_TRUE(Load(
      Main(Timeline(2, "loop", {Signals({Sig(0.5, "Say", "\"a\""), Sig(1.5, "Say", "\"b\"")})}))));
  player().Play();
  Frames(1.25f, 1);
  Frames(1.5f, 1);  // 1.25 -> 2.75, i.e. 0.75 in the next loop
  EXPECT_EQ(player().time(), 0.75);
  Frames(7, 1);  // 0.75 -> 7.75: the rest of this loop, whole loops skipped, then 0 to 1.75
  EXPECT_EQ(player().time(), 1.75);
  // The first frame fires a. The second finishes its loop with b, then fires a on the way to 0.75.
  // The third fires b, then a and b on the way to 1.75, since 7.75 is three loops of 2 plus 1.75.
  // The loops passed over in between fire nothing.
  EXPECT_EQ(calls(),
            (Calls{"Say:a@0.5", "Say:b@1.5", "Say:a@0.5", "Say:b@1.5", "Say:a@0.5", "Say:b@1.5"}));
}

// The state before playing, the moment of stopping and the postPlayback mode together decide the
// state the Board is left in.
struct ActivationCase {
  const char* postPlayback;
  bool activeBefore;
  int frames;  // of 0.5 s before Stop(); -1: play to the natural end instead
  bool activeAfter;
};

class TimelineActivationTest : public TimelineTest,
                               public testing::WithParamInterface<ActivationCase> {};

TEST_P(TimelineActivationTest, TargetIsActiveInsideItsClipsAndGetsThePostPlaybackState) {
  const ActivationCase& c = GetParam();
  ASSERT_TRUE(Load(Main(Timeline(3, "none",
                                 {R"({"type": "activation", "target": "@Board", "clips": [[1, 2]],
                                     "postPlayback": ")" +
                                  std::string(c.postPlayback) + "\"}"}))))
      << testing::PrintToString(ErrorLines());
  // Set before Play(), because that is the state "revert" has to bring back.
  board().SetActive(c.activeBefore);
  player().Play();
  // False whatever the state was before: time 0 lies outside the clip from 1 to 2.
  EXPECT_FALSE(board().activeSelf());
  std::vector<bool> seen;
  for (int i = 0; i < (c.frames < 0 ? 7 : c.frames); ++i) {
    Frames(0.5f, 1);
    seen.push_back(board().activeSelf());
  }
  if (c.frames < 0) {
    // The entries are for 0.5, 1, 1.5 and so on. The Board is on at 1 but off at 2, so a clip
    // includes its start and excludes its end. The sixth frame reaches the duration of 3, where
    // the timeline ends and the postPlayback state takes over.
    EXPECT_EQ(seen,
              (std::vector<bool>{false, true, true, false, false, c.activeAfter, c.activeAfter}));
    EXPECT_EQ(player().state(), State::Stopped);
  } else {
    player().Stop();
  }
  EXPECT_EQ(board().activeSelf(), c.activeAfter);
}

// Three frames stop at 1.5, inside the clip, and five at 2.5, after it. That is why "leaveAsIs"
// gives true in the first row and false in the second. The row with -1 checks that a natural end
// applies the mode just as Stop() does.
INSTANTIATE_TEST_SUITE_P(Timeline, TimelineActivationTest,
                         testing::Values(ActivationCase{"leaveAsIs", true, 3, true},
                                         ActivationCase{"leaveAsIs", true, 5, false},
                                         ActivationCase{"active", false, 5, true},
                                         ActivationCase{"inactive", true, 3, false},
                                         ActivationCase{"revert", true, 5, true},
                                         ActivationCase{"revert", false, 3, false},
                                         ActivationCase{"active", false, -1, true}));

TEST_F(TimelineTest, MutingAnAudioTrackByNameTakesEffectWhenTheGraphIsRebuilt) {
  ASSERT_TRUE(Load(Main(Timeline(
      3, "hold",
      {R"({"type": "audio", "name": "Boy", "clips": [[1, 1.5, "Sound/Boy", 0.5]]})",
       R"({"type": "audio", "name": "Girl", "clips": [[1, 2, "Sound/Girl"], [2.5, 3, "Sound/Girl"]]})"}))))
      << testing::PrintToString(ErrorLines());
  player().Play();
  // The result tells whether a track of that name was found.
  EXPECT_TRUE(player().Mute("Girl"));
  EXPECT_FALSE(player().Mute("Nobody"));
  Frames(0.5f, 3);  // to 1.5: both clips started, the mute waits for a rebuild
  ASSERT_EQ(audio->played.size(), 2u);
  EXPECT_EQ(audio->played[0].clip, "Sound/Boy");
  EXPECT_EQ(audio->played[0].volume, 0.5f);
  EXPECT_EQ(audio->played[1].clip, "Sound/Girl");
  // The recording back-end numbers channels from 1, in start order.
  EXPECT_TRUE(audio->IsPlaying(2));
  // Rebuilding silences the muted Girl at once, while Boy's sound goes on in the channel it
  // already had.
  player().RebuildGraph();
  EXPECT_FALSE(audio->IsPlaying(2));
  EXPECT_TRUE(audio->IsPlaying(1));
  Frames(0.25f, 1);  // past the end of Boy's clip, before its nominal second is over
  EXPECT_FALSE(audio->IsPlaying(1));
  // From 1.75 to 2.75, past the Girl clip that starts at 2.5; the count of played sounds must stay
  // at 2.
  Frames(0.5f, 2);  // over the muted track's second clip
  EXPECT_EQ(audio->played.size(), 2u);

  player().Play();  // the asset keeps the mute
  // Up to 1.5 again. Only Boy's clip starts, as the third sound, so it gets channel 3.
  Frames(0.5f, 3);
  ASSERT_EQ(audio->played.size(), 3u);
  EXPECT_EQ(audio->played[2].clip, "Sound/Boy");
  EXPECT_TRUE(audio->IsPlaying(3));
  player().SetTime(0);  // moving the playhead stops the timeline's sounds
  EXPECT_FALSE(audio->IsPlaying(3));
}

// Marker and signal tracks are merged by time: Ping at 1.5 falls between the cues at 1 and 2,
// though it is in another track. The cues are listed backwards to show that they get sorted.
TEST_F(TimelineTest, MarkersReachEveryReceiverOnThePlayersObjectInOrder) {
  ASSERT_TRUE(Load(
      Main(Timeline(4, "hold",
                    {R"({"type": "marker", "markers": [{"time": 2, "type": "TestCue", "cue": "b"},
                                         {"time": 1, "type": "TestCue", "cue": "a"}]})",
                     Signals({Sig(1.5, "Ping")})}))))
      << testing::PrintToString(ErrorLines());
  player().Play();
  Frames(3, 1);
  // Further frames up to the held end must not deliver a marker twice.
  Frames(1, 2);
  EXPECT_EQ(calls(), (Calls{"first:a@1", "second:a@1", "Ping@1.5", "first:b@2", "second:b@2"}));
}

TEST_F(TimelineTest, MarkersSwitchBetweenTimelinesThatNameEachOther) {
  ASSERT_TRUE(Load(R"({
    "Main": {"duration": 4, "tracks": [{"type": "marker", "markers": [
      {"time": 1, "type": "TestSwitch", "timeline": "timeline:Side"}]}]},
    "Side": {"duration": 4, "tracks": [{"type": "marker", "markers": [
      {"time": 0.5, "type": "TestSwitch", "timeline": "timeline:Main"},
      {"time": 0.75, "type": "TestCue", "cue": "never"}]}]},
    "Again": {"duration": 4, "tracks": [{"type": "marker", "markers": [
      {"time": 1, "type": "TestSwitch", "timeline": "timeline:Again"}]}]}})"))
      << testing::PrintToString(ErrorLines());
  std::string error;
  eng::LoadContext ctx;
  // No component names Again, so it is fetched by hand from the builder's assets.
  auto again = std::static_pointer_cast<const eng::TimelineAsset>(
      builder->assets()->Resolve("timeline", "Again", typeid(eng::TimelineAsset), ctx, error));
  ASSERT_TRUE(again) << error;
  // Weak pointers watch both timelines without keeping them alive, so the checks at the end can
  // see them freed.
  std::weak_ptr<const eng::TimelineAsset> main = player().playableAsset().ptr, self = again;
  builder.reset();  // from here on the player is what keeps its timeline alive

  player().Play();
  // The first two frames only reach 1; the third passes it and switches. Side starts at 0 and
  // takes nothing over from the rest of that frame.
  Frames(0.5f, 3);
  EXPECT_EQ(player().assetName(), "Side");
  EXPECT_EQ(player().time(), 0);
  Frames(1, 1);  // the switch back ends the frame: the cue after it never fires
  EXPECT_EQ(player().assetName(), "Main");
  EXPECT_EQ(calls(), (Calls{"first:switch to Side", "first:switch to Main"}));
  // Main is the same object as before the switches, not a second copy, even though the builder is
  // gone.
  EXPECT_EQ(player().playableAsset().get(), main.lock().get());

  // A marker naming its own timeline restarts it.
  player().Play(std::move(again));
  // The local pointer was moved into the player, so the test holds no strong reference any more.
  // The second frame passes the marker at 1, and the restart leaves the time at 0 instead of 1.5.
  Frames(0.75f, 2);
  EXPECT_EQ(player().assetName(), "Again");
  EXPECT_EQ(player().time(), 0);

  // Timelines that name each other do not keep each other alive.
  engine.DestroySceneObjects();
  EXPECT_TRUE(main.expired());
  EXPECT_TRUE(self.expired());
}

TEST_F(TimelineTest, AnimationTracksInterpolateKeysAndChangeAnimatorStates) {
  // The target names its component because "states" needs one with a Play operation, and Teacher
  // has a TimelineTestAnimator rather than an Animator.
  ASSERT_TRUE(Load(
      Main(Timeline(3, "hold", {R"({"type": "animation", "target": "@Teacher#TimelineTestAnimator",
           "position": [[0, [0, 0, 0]], [2, [2, 4, 0]]],
           "rotation": [[0, [0, 0, 0]], [2, [0, 0, 90]]],
           "scale": [[1, [1, 1, 1]], [2, [3, 3, 3]]],
           "states": [[0.5, "Wave"], [1.5, "Idle"]]})"}))))
      << testing::PrintToString(ErrorLines());
  eng::Transform& xf = engine.FindByPath("Teacher")->transform();
  player().Play();
  // At 1 second, position and rotation are halfway between their keys at 0 and 2: (1, 2, 0) and 45
  // degrees. The state at 0.5 has been passed, the one at 1.5 has not.
  Frames(0.5f, 2);
  EXPECT_FLOAT_EQ(xf.localPosition.x, 1);
  EXPECT_FLOAT_EQ(xf.localPosition.y, 2);
  EXPECT_NEAR(xf.localEulerAngles().z, 45, 1e-3);
  EXPECT_FLOAT_EQ(xf.localScale.x, 1);  // at its first key
  EXPECT_EQ(animator().states, (Calls{"Wave"}));
  // Runs to 3, a second beyond the last keys at 2, where position and scale keep their final
  // values.
  Frames(0.5f, 4);
  EXPECT_FLOAT_EQ(xf.localPosition.x, 2);  // after the last key
  EXPECT_FLOAT_EQ(xf.localScale.z, 3);
  EXPECT_EQ(animator().states, (Calls{"Wave", "Idle"}));
}

TEST_F(TimelineTest, PlayOnAwakeStartsTheAssignedTimeline) {
  ASSERT_TRUE(Load(Main(Timeline(2, "hold", {Signals({Sig(0, "Ping")})}))));
  eng::SceneObject& holder = engine.CreateObject("Holder");
  // The object is off before the player is added, so that playing on awake cannot start until a
  // timeline has been assigned.
  holder.SetActive(false);
  auto& second = holder.AddComponent<eng::TimelinePlayer>();
  second.SetPlayableAsset(player().playableAsset());
  EXPECT_EQ(second.state(), State::Stopped);
  // Switching the object on is the only trigger here; the test never calls Play() on this player.
  holder.SetActive(true);
  EXPECT_EQ(second.state(), State::Playing);
  EXPECT_EQ(second.assetName(), "Main");
  EXPECT_EQ(second.duration(), 2);
  Frames(0.5f, 1);
  EXPECT_EQ(second.time(), 0.5);
  EXPECT_EQ(player().state(), State::Stopped);  // the Director's does not play on awake
}

}  // namespace
}  // namespace timeline_test
