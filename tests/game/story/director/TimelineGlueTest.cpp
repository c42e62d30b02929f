// Markers that switch the director's timeline or send analytics events, and the speed control.
#include <functional>

#include "engine/reflect/Reflect.h"
#include "tests/game/story/director/DirectorHarness.h"

namespace {

using director_test::Day;
using Strings = std::vector<std::string>;

TEST(TimelineGlue, MarkerSwitchesTheDirectorAndOtherMarkersPassTheBridge) {
  Day day;
  day.Tick();
  day.director().PlayNewTimeline(day.Cue("Switch"));
  day.TickFor(0.7f);  // past both analytics markers
  EXPECT_EQ(day.player().assetName(), "Switch");
  EXPECT_EQ(day.DesignIds(), (Strings{"Day01:switch", ""}));  // the empty name is sent too
  day.TickFor(0.35f);
  EXPECT_EQ(day.player().assetName(), "Answer");
  EXPECT_TRUE(day.player().isPlaying());
  EXPECT_LT(day.player().time(), 0.1);
  EXPECT_EQ(day.LogCount("Marker reciever"), 1);
}

TEST(TimelineGlue, MarkerNamingThePlayingTimelineRestartsIt) {
  Day day;
  day.Tick();
  day.director().PlayNewTimeline(day.Cue("Restart"));
  day.TickFor(1.2f);
  EXPECT_EQ(day.player().assetName(), "Restart");
  EXPECT_TRUE(day.player().isPlaying());
  EXPECT_LT(day.player().time(), 0.5);
  EXPECT_EQ(day.LogCount("Marker reciever"), 1);
}

TEST(TimelineGlue, WithoutADisplayTheBridgeSwitchesItsOwnDirector) {
  Day day;
  day.Tick();
  auto& director = day.director();
  day.engine.Destroy(day.Find("HUD"));
  day.Tick();
  ASSERT_EQ(game::UIManager::Instance.get(), nullptr);
  director.PlayNewTimeline(day.Cue("Switch"));
  day.TickFor(1.1f);
  EXPECT_EQ(director.director->assetName(), "Answer");
}

TEST(TimelineGlue, SetSpeedAppliesTheChosenSpeedByName) {
  Day day;
  day.Tick();
  auto* speed = day.Find("Director").GetComponent<game::SetSpeed>();
  ASSERT_EQ(speed->director.get(), &day.player());  // taken from the director at start
  ASSERT_TRUE(eng::Registry::Get().Call(*speed, "UpdateSpeed", {}));
  EXPECT_FLOAT_EQ(day.player().speed(), 3);
  speed->countSpeed = 3;  // past the list
  speed->UpdateSpeed();
  EXPECT_FLOAT_EQ(day.player().speed(), 3);
  EXPECT_EQ(day.LogCount("countSpeed 3 is outside Speeds"), 1);
}

// A speed from FastTimeline or SetSpeed lasts for the playback it was set on: resuming keeps
// it, and every timeline the director starts next (a minigame's, the next direct timeline, a
// marker's switch) plays at speed 1.
TEST(TimelineGlue, ASpeedLastsOnlyForThePlaybackItWasSetOn) {
  struct Case {
    const char* what;
    std::function<void(Day&)> speedUp;
    std::function<void(Day&)> next;
    const char* playing;
  };
  auto fast = [](Day& day) { day.director().FastTimeline(); };
  auto chosen = [](Day& day) {
    day.Find("Director").GetComponent<game::SetSpeed>()->UpdateSpeed();
  };
  const Case cases[] = {
      {"new timeline", fast, [](Day& day) { day.director().PlayNewTimeline(day.Cue("Script")); },
       "Script"},
      {"direct timeline", chosen, [](Day& day) { day.director().OnDirectPlayTimeline(); },
       "AfterGame"},
      {"marker switch", fast, [](Day& day) { day.TickFor(0.6f); }, "Answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Day day;
    day.Tick();
    day.director().PlayNewTimeline(day.Cue("Switch"));  // switches to Answer at 1 s
    c.speedUp(day);
    const float speed = day.player().speed();
    ASSERT_GT(speed, 1);
    day.director().PauseTimeline("");
    day.director().HideDialogue();  // resumes the same playback
    EXPECT_FLOAT_EQ(day.player().speed(), speed);
    c.next(day);
    EXPECT_EQ(day.player().assetName(), c.playing);
    EXPECT_FLOAT_EQ(day.player().speed(), 1);
  }
}

TEST(TimelineGlue, TimelineRefHoldsItsTimeline) {
  Day day;
  auto cue = day.Cue("Script");
  ASSERT_TRUE(cue);
  EXPECT_EQ(cue->name, "Script");
  EXPECT_NEAR(cue->duration, 10, 1e-9);
}

}  // namespace
