// Paper minigames on a bare day: pausing and resuming the day's timeline exactly once, and
// handing the day back when the scene data leaves a case unanswerable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/minigames/PaperGames.h"
#include "game/story/SceneController.h"
#include "tests/support/EngineDriver.h"

namespace {

class PaperDay : public test_support::EngineDriver<PaperDay> {
 public:
  PaperDay() {
    std::vector<eng::ContentError> errors;
    auto& scenes = engine.System<eng::SceneManager>();
    EXPECT_TRUE(scenes.SetContent(std::filesystem::path(DESKBELL_FIXTURES) / "minigames" / "papers",
                                  errors));
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    EXPECT_TRUE(scenes.LoadScene("Papers"));
    Tick();
  }
  eng::TimelinePlayer& player() { return *game::SceneController::Live()->director.get(); }
  bool Paused() { return player().state() == eng::TimelinePlayer::State::Paused; }
  int LogCount(const std::string& part) {
    auto& lines = engine.services().log->Lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
  eng::Engine engine{eng::Services::Recording()};
};

TEST(PaperGames, StartedByTheDirectorTheDayPausesOnceAndOneAnswerResumesIt) {
  PaperDay day;
  day.RunFor(1.1);  // StartMiniGame pauses, and the slip pauses again as it opens
  auto& slips = day.Get<game::FancyDressClass>("Slips");
  ASSERT_TRUE(slips.gameObject().activeSelf());
  EXPECT_TRUE(day.Paused());
  EXPECT_TRUE(day.Find("Panel/P0").activeSelf());
  const double held = day.player().time();
  day.RunFor(2);
  EXPECT_DOUBLE_EQ(day.player().time(), held) << "waits for the answer";

  slips.CorrectBtnCall();
  slips.IncorrectBtnCall();  // the buttons are off: a second answer changes nothing
  EXPECT_TRUE(day.Find("Panel/Tick").activeSelf());
  EXPECT_FALSE(day.Find("Panel/Cross").activeSelf());
  day.RunFor(1.05);  // closed 1 s after the answer: one resume continues the day
  EXPECT_FALSE(slips.gameObject().activeSelf());
  EXPECT_EQ(slips.currentCharacter, 1);
  EXPECT_FALSE(day.Paused());
  const double resumed = day.player().time();
  day.RunFor(0.5);
  EXPECT_NEAR(day.player().time() - resumed, 0.5, 0.02);
}

TEST(PaperGames, ACaseThatCannotBeAnsweredIsSkippedWithOneLogLine) {
  PaperDay day;
  day.RunFor(1.1);
  day.Get<game::FancyDressClass>("Slips").CorrectBtnCall();
  day.RunFor(1.1);
  ASSERT_FALSE(day.Paused());
  // Broken has no wrong button: opened at 4 s and 6 s, each case is handed straight back.
  day.RunFor(6.5 - day.player().time());
  auto& broken = day.Get<game::FancyDressClass>("Broken");
  EXPECT_FALSE(broken.gameObject().activeSelf());
  EXPECT_EQ(broken.currentCharacter, 2);
  EXPECT_FALSE(day.Paused()) << "the day goes on";
  EXPECT_FALSE(day.Find("Panel").activeSelf());
  EXPECT_EQ(day.LogCount("Broken: needs both `correctBtn` and `wrongBtn`"), 1);
}

}  // namespace
