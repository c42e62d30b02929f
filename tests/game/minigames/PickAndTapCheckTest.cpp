// What `deskbell check` reports about incomplete scene data of the tap, timing, food, painting
// and locker minigames: each problem names the object, the field and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/ContentCheck.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A content folder with the game's own templates, sprites and materials and one scene.
fs::path WriteContent(const fs::path& dir, const std::string& scene) {
  // The folder must be new for each call: creating a link whose name is already taken throws.
  const fs::path builtIn = DESKBELL_DEFAULT_CONTENT_DIR;
  // Linking avoids copying the shared content, and a folder that the game does not have is
  // skipped.
  for (const char* folder : {"templates", "sprites", "materials", "sounds", "controllers"})
    if (fs::exists(builtIn / folder)) fs::create_directory_symlink(builtIn / folder, dir / folder);
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes.json") << R"({ "scenes": ["Faulty"] })";
  // The unnamed stream closes at the end of the statement, so the scene is fully on disk before
  // the caller checks it.
  std::ofstream(dir / "scenes" / "Faulty.json") << scene;
  return dir;
}

// The order of the objects matters, because the expected pointers count them from zero: HUD is 0,
// Board 1, Painting 2, Counter 3, Keypad 4, Cream 5, Pour 6 and Sprint 7. Sock is child 1 of
// Counter, and LockerMinigame is component 1 of Keypad because Canvas comes first. The one key
// types 4, so the code 418 cannot be entered.
constexpr const char* kFaulty = R"({ "objects": [
  { "template": "HUD" },
  { "name": "Board", "components": [ { "type": "BoxRenderer" }, { "type": "BoxCollider" } ] },
  { "name": "Painting", "components": [ { "type": "ColorScreenScript",
      "targetShader": [ "@Board" ] } ] },
  { "name": "Counter", "components": [ { "type": "MiniGame30Script" } ],
    "children": [
      { "name": "Juice", "components": [ { "type": "BoxCollider" },
                                         { "type": "FoodSelectScript", "foodSelect": "coldDrink" } ] },
      { "name": "Sock", "components": [ { "type": "FoodSelectScript" } ] } ] },
  { "name": "Keypad", "rect": {}, "components": [ { "type": "Canvas" },
      { "type": "LockerMinigame", "Code": "418" } ],
    "children": [
      { "name": "Key4", "rect": {}, "components": [ { "type": "Image" }, { "type": "Button",
          "onClick": [ { "target": "@Keypad#LockerMinigame", "op": "CodeFunction", "arg": "4" } ] } ] } ] },
  { "name": "Cream", "components": [ { "type": "Level5Minigame" } ] },
  { "name": "Pour", "components": [ { "type": "CreamApplyScript" } ] },
  { "name": "Sprint", "components": [ { "type": "TapTapMiniGame" } ] }
] })";

// Matches each expected row with one finding and strikes it off, then looks through the rest for
// complaints about three of the minigames that no row foresees.
TEST(PickAndTapCheck, IncompleteSceneDataIsNamedByObjectFieldAndReason) {
  test_support::TempDir dir;
  const std::vector<eng::ContentError> found = eng::CheckContent(WriteContent(dir.path(), kFaulty));
  struct Expected {
    std::string where;  // the end of the JSON pointer
    std::string part;
    // Rows are errors unless they say otherwise; a warning marks a lack that the check does not
    // count as an error.
    bool warning = false;
  };
  const std::vector<Expected> expected = {
      {"/objects/2/components/0/targetShader", "needs three surfaces"},
      {"/objects/2/components/0/targetShader/0", "Painting: Board has no PaintTarget"},
      {"/objects/2/components/0/picker1", "the first colour button is missing"},
      {"/objects/2/components/0/picker2", "the second colour button is missing"},
      {"/objects/2/components/0/finishBtn", "the finish button is missing"},
      {"/objects/3/components/0/pickItems", "needs four tray pictures"},
      {"/objects/3/components/0/totalFoodCounter", "no FoodSelectScript offers frenchFries"},
      {"/objects/3/components/0/totalFoodCounter", "no FoodSelectScript offers burger"},
      {"/objects/3/components/0/totalFoodCounter", "no FoodSelectScript offers pizza"},
      {"/objects/3/children/1/components/0/foodSelect", "has no collider"},
      {"/objects/4/components/1/Code", "no keypad key calls Enter"},
      {"/objects/4/components/1/Code", "no keypad key types '1' of the code 418"},
      {"/objects/4/components/1/hintText", "no hint label", true},
      {"/objects/4/components/1/textField", "no label for the typed digits", true},
      {"/objects/5/components/0/whiteMesh", "the layer to rub away is missing"},
      {"/objects/5/components/0/tag", "not tagged \"Level5Minigame\""},
      {"/objects/6/components/0/director", "no timeline player to drive"},
      {"/objects/7/components/0/sceneController", "the scene's director is used", true},
  };
  std::vector<eng::ContentError> left = found;
  for (const Expected& x : expected) {
    // Only the end of the pointer is compared. The length test must come first, since the
    // subtraction would wrap around for a shorter pointer and compare would then throw.
    auto it = std::find_if(left.begin(), left.end(), [&](const eng::ContentError& e) {
      return e.where.size() >= x.where.size() &&
             e.where.compare(e.where.size() - x.where.size(), x.where.size(), x.where) == 0 &&
             e.message.find(x.part) != std::string::npos;
    });
    if (it == left.end()) {
      ADD_FAILURE() << "missing: " << x.where << " " << x.part;
      continue;
    }
    EXPECT_EQ(it->file, "scenes/Faulty.json");
    // The severity is checked apart from the match, so a finding with the right text but the wrong
    // severity is reported as that and not as missing.
    EXPECT_EQ(it->warning, x.warning) << it->ToString();
    // One finding may not serve two rows; the three rows on totalFoodCounter each need their own.
    left.erase(it);
  }
  // Only findings that name one of these three types fail here; other leftovers are let through.
  for (const eng::ContentError& e : left)
    if (e.message.find("ColorScreenScript") != std::string::npos ||
        e.message.find("MiniGame30Script") != std::string::npos ||
        e.message.find("LockerMinigame") != std::string::npos)
      ADD_FAILURE() << "unexpected: " << e.ToString();
}

// Warnings count as well: a single finding of either kind in the built-in content fails the test.
TEST(PickAndTapCheck, TheGamesOwnDaysAreClean) {
  for (const eng::ContentError& e : eng::CheckContent(DESKBELL_DEFAULT_CONTENT_DIR))
    ADD_FAILURE() << e.ToString();
}

}  // namespace
