// Markers that switch the director's timeline or send analytics events, and the speed control.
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

TEST(TimelineGlue, TimelineRefHoldsItsTimeline) {
  Day day;
  auto cue = day.Cue("Script");
  ASSERT_TRUE(cue);
  EXPECT_EQ(cue->name, "Script");
  EXPECT_NEAR(cue->duration, 10, 1e-9);
}

}  // namespace
