// What `deskbell check` reports about incomplete admission-family scene data, and the progress
// row's length against a minigame's targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/ContentCheck.h"
#include "game/minigames/MiniGameCheck.h"
#include "game/status/ViewPortForLevelUI.h"

namespace {

// Each expected gap must turn up as an error at its exact JSON pointer. Whatever remains after
// that may only be a warning, so a new, unlisted error in the fixture's report fails the test as
// well.
TEST(AdmissionCheck, NamesTheObjectFieldAndReasonOfEachGap) {
  struct Expected {
    std::string where, part;
  };
  // The pointers count from zero: /objects/3/components/0 is the first component of the fourth
  // object in the scene.
  const std::string queue = "/objects/3/components/0", slips = "/objects/4/components/0",
                    reactions = "/objects/5/components/0", hire = "/objects/6/components/0";
  const std::vector<Expected> expected = {
      {queue + "/posStore", "StudentRecrute on Queue: posStore: no desk spot"},
      {queue + "/papers", "StudentRecrute on Queue: papers: 1 paper for 2 applicants"},
      {queue + "/student", "has no acceptRejectScreen"},
      {slips + "/papers",
       "FancyDressClass on Slips: papers: has 2 entries, but the day opens 3 cases from case 0"},
      {slips + "/wrongBtn", "FancyDressClass on Slips: wrongBtn: missing"},
      {reactions + "/sad",
       "MiniGame32Script on Reactions: sad: has 0 entries, but the day opens 1 case"},
      {hire + "/Btn2", "SelectTeacherMinigame on Hire: Btn2: missing"},
      {hire + "/happy2", "SelectTeacherMinigame on Hire: happy2: missing"},
  };
  std::vector<eng::ContentError> found =
      eng::CheckContent(std::filesystem::path(DESKBELL_FIXTURES) / "minigames" / "incomplete");
  for (const Expected& x : expected) {
    // Warnings are passed over here, so a gap that is reported as a mere warning counts as
    // missing.
    auto it = std::find_if(found.begin(), found.end(), [&](const eng::ContentError& e) {
      return !e.warning && e.where == x.where && e.message.find(x.part) != std::string::npos;
    });
    // Going on to the next row reports all missing gaps in one run and avoids using the end
    // iterator below.
    if (it == found.end()) {
      ADD_FAILURE() << "missing: " << x.where << " " << x.part;
      continue;
    }
    EXPECT_EQ(it->file, "scenes/Incomplete.json");
    // Removing the match means one finding cannot satisfy two rows, and leaves only the unlisted
    // findings for the warning check.
    found.erase(it);
  }
  // What is left only loses a picture or a sign.
  for (const eng::ContentError& e : found) EXPECT_TRUE(e.warning) << e.ToString();
  // At least one warning must name A1, so an empty remainder is not enough to pass.
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const eng::ContentError& e) {
    return e.message.find("A1 has no CharacterMove") != std::string::npos;
  }));
}

TEST(AdmissionCheck, AProgressRowMustHaveOneDotPerTarget) {
  eng::Engine engine;
  // Created first, so Row is object 0 and Game, below, is object 1. That order gives the
  // /objects/1 in the expected pointer.
  eng::SceneObject& row = engine.CreateObject("Row");
  row.AddComponent<game::ViewPortForLevelUI>().dotsLength = 3;
  eng::SceneObject& game = engine.CreateObject("Game");
  auto& host = game.AddComponent<game::ViewPortDataForLevelUI>();  // any component will do
  // Three targets match the row's dotsLength of 3 and must report nothing; four must give exactly
  // one error. The error list is new in each round.
  for (int targets : {3, 4}) {
    std::vector<eng::ContentError> errors;
    game::minigame::CheckReport report(engine, "scenes/Day.json", host, errors);
    game::minigame::CheckDots(engine, report, targets, "students");
    if (targets == 3) {
      EXPECT_TRUE(errors.empty());
      continue;
    }
    // An assertion that stops the test here, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].where, "/objects/1/components/0/students");
    EXPECT_NE(errors[0].message.find("students: 4 targets, but the progress row on Row has "
                                     "dotsLength 3"),
              std::string::npos)
        << errors[0].message;
  }
}

}  // namespace
