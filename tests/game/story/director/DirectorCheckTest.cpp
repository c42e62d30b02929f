// What `deskbell check` reports about a day's script.
#include "engine/scene/ContentCheck.h"
#include "tests/game/story/director/DirectorHarness.h"

namespace {

using director_test::Fixture;

TEST(DirectorCheck, TheFixtureDayIsClean) {
  for (const eng::ContentError& e : eng::CheckContent(Fixture("day")))
    ADD_FAILURE() << e.ToString();
}

TEST(DirectorCheck, FaultyScriptIsReportedAtItsPlaces) {
  struct Expected {
    std::string where;
    bool warning;
    std::string part;
  };
  const std::string director = "/objects/0/components/1";
  const std::vector<Expected> expected = {
      {director + "/choicesDatas/0/choices/0/ActionEvent", false, "\"NoSuchStep\""},
      {director + "/choicesDatas/0/choices/1/ActionEvent", false, "\"SelectChoice\""},
      {director + "/speechDatas/0/nextAction", false, "Whisper"},
      {"/timelines/Open/tracks/0/signals/3/arg", false, "\"Nope\""},
      {"/timelines/Open", true, "calls ShowChoices 2 times, but choicesDatas"},
      // The same fault on the roads through the day: after answer B, and in answer A's timeline.
      {"/timelines/Open/tracks/0/signals/1", true,
       "ShowChoices on the road Open > choicesDatas[0] answer 2 finds CTCounter at 1"},
      {"/timelines/Recount/tracks/0/signals/0", true,
       "ShowChoices on the road Open > choicesDatas[0] answer 1 > Recount finds CTCounter at 1"},
      {"/timelines/Open/tracks/1/markers/0", true, "without a timeline"},
      {director + "/explainChoicesDatas/0/choices/0/protocolValue", true,
       "\"Share the bus\" shows costs of -300 that this day never books"},
  };
  std::vector<eng::ContentError> found = eng::CheckContent(Fixture("check"));
  for (const Expected& x : expected) {
    auto it = std::find_if(found.begin(), found.end(), [&](const eng::ContentError& e) {
      return e.where == x.where && e.message.find(x.part) != std::string::npos;
    });
    if (it == found.end()) {
      ADD_FAILURE() << "missing: " << x.where << " " << x.part;
      continue;
    }
    EXPECT_EQ(it->file, "scenes/Faulty.json");
    EXPECT_EQ(it->warning, x.warning) << it->ToString();
    found.erase(it);
  }
  // Nothing else: one caption for one ShowInSceneText, a real action, a timeline that sets
  // its own counter.
  for (const eng::ContentError& e : found) ADD_FAILURE() << "unexpected: " << e.ToString();
}

// Names of scenes outside the build list, a day nothing names, answer counts that do not fit
// their panel, and a report that would book an all-zero outcome.
TEST(DirectorCheck, SceneNamesAnswerCountsAndEmptyOutcomes) {
  struct Expected {
    std::string file, where;
    bool warning;
    std::string part;
  };
  const std::string boot = "/objects/0/components/0", director = "/objects/2/components/1";
  const std::vector<Expected> expected = {
      {"scenes/Boot.json", boot + "/IntroLevelName", false, "\"Intro\" is not in the build list"},
      {"scenes/Boot.json", boot + "/levelName/2", false, "\"Gone\" is not in the build list"},
      {"scenes/Day01.json", director + "/NextSceneName", false, "\"Day03\""},
      {"scenes/Day01.json", "/timelines/Open/tracks/0/signals/4/arg", false,
       "NewSceneFade signal: scene \"Elsewhere\""},
      {"scenes/Day01.json", director + "/choicesDatas/0/choices", true,
       "3 answers but is2Choice is true"},
      {"scenes/Day01.json", director + "/choicesDatas/1/choices", false,
       "2 answers but is2Choice is false"},
      {"scenes/Day01.json", "/objects/0/components/0/protocolValue", true,
       "the approval would book nothing"},
      {"scenes.json", "/scenes/2", true, "\"Orphan\" is in the build list, but no"},
      // Day 2: a line cut off by the next one in its bubble, and a road that runs out of lines.
      {"scenes/Day02.json", "/timelines/Open/tracks/0/signals/1", true,
       "opens speechDatas[1] in the same bubble 1.00 s after speechDatas[0], which needs 2.50 s"},
      {"scenes/Day02.json", "/timelines/Left/tracks/0/signals/0", true,
       "ShowDialogue on the road Open > choicesDatas[0] answer 1 > Left finds SDCounter at 2, "
       "but speechDatas"},
  };
  std::vector<eng::ContentError> found = eng::CheckContent(Fixture("strict"));
  for (const Expected& x : expected) {
    auto it = std::find_if(found.begin(), found.end(), [&](const eng::ContentError& e) {
      return e.file == x.file && e.where == x.where && e.message.find(x.part) != std::string::npos;
    });
    if (it == found.end()) {
      ADD_FAILURE() << "missing: " << x.file << " " << x.where << " " << x.part;
      continue;
    }
    EXPECT_EQ(it->warning, x.warning) << it->ToString();
    found.erase(it);
  }
  for (const eng::ContentError& e : found) ADD_FAILURE() << "unexpected: " << e.ToString();
}

}  // namespace
