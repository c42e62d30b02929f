// The principal's customisation screen, the saved look on the models, and the recruiting pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/CustomizePlayerCharacter.h"
#include "game/characters/PrincipalCharacter.h"
#include "game/characters/Recruitinng_staff.h"
#include "game/hub/ResourceManager.h"
#include "game/story/SceneController.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/TempDir.h"

namespace {

using game::ResourceManager;

// One fixture scene opened on a real engine after `setup` wrote the saved values.
class Stage : public test_support::EngineDriver<Stage> {
 public:
  // The saved values are written before the scene loads, so objects that read them on waking
  // already see them. The final Tick lets the first frame run before a test looks at anything.
  Stage(const char* scene, const std::function<void(eng::Prefs&)>& setup = {}) {
    engine.SetDataDir(data.path());
    if (setup) setup(engine.prefs());
    std::vector<eng::ContentError> errors;
    auto& scenes = engine.System<eng::SceneManager>();
    // Fatal googletest assertions cannot be used in a constructor, so failures here are recorded
    // and construction goes on. Content and scene errors are turned into test failures too, which
    // keeps a broken fixture from looking like a game fault.
    EXPECT_TRUE(scenes.SetContent(
        std::filesystem::path(DESKBELL_FIXTURES) / "characters" / "wardrobe", errors));
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    EXPECT_TRUE(scenes.LoadScene(scene));
    for (auto& e : scenes.errors()) ADD_FAILURE() << e.ToString();
    Tick();
  }
  int Int(const char* key) { return engine.prefs().GetInt(key); }
  // True only if the object and all its parents are active, so anything on a closed page counts as
  // not shown.
  bool Shown(const std::string& path) { return Find(path).activeInHierarchy(); }
  // Its own switch (a marker on a page that is not the open tab is still marked).
  bool On(const std::string& path) { return Find(path).activeSelf(); }
  // Which of `count` children "Model/KindN" show, as indices.
  std::vector<int> Showing(const std::string& model, const std::string& kind, int count) {
    // The indices start at 0 like the child names: "Cap2" is the third cap. On an inactive model
    // the list is empty, because Shown looks at the parents too.
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
      if (Shown(model + "/" + kind + std::to_string(i))) out.push_back(i);
    return out;
  }
  // Keeps the order in which the events were recorded. Tests compare the whole list, so an extra,
  // missing or reordered design event fails them.
  std::vector<std::string> DesignIds() {
    std::vector<std::string> out;
    for (auto& e : engine.services().analytics->Events())
      if (e.kind == "design") out.push_back(e.id);
    return out;
  }

  // Must stay declared before the engine: members are destroyed in reverse order, so the engine
  // goes first, while its data folder still exists.
  test_support::TempDir data;
  eng::Engine engine;
};

// Saves gender 1, the value for which the screen dresses the girl model; 2 selects the boy.
void Girl(eng::Prefs& p) {
  p.SetInt(ResourceManager::PrincipalGender, 1);
}

// ---- the customisation screen --------------------------------------------------------------

TEST(Customize, PlayersChoicesSaveByTheRowRules) {
  enum Row { Hair, Cap, Outfit };
  struct Step {
    Row row;
    int index;
  };
  // The first three numbers are the values expected in the saved preferences, the last three the
  // numbers expected in the analytics ids.
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int hair, cap, outfit;  // saved
    int hairEvent, capEvent, outfitEvent;
  };
  // Calls take positions from 1, saved values count from 0, and -1 means nothing worn. Hair and
  // cap exclude each other, so the later pick empties the other row: cap 3 saves cap 2 and hair
  // -1. Events count from 1 again, and an empty row reports 1. After hair 2, cap 1, hair 4 the
  // saved hair is 3, the cap is -1, and the events carry 4 and 1.
  const std::vector<Case> cases = {
      {"nothing touched", {}, 0, -1, 0, 1, 1, 1},
      {"cap 3, outfit 2", {{Cap, 3}, {Outfit, 2}}, -1, 2, 1, 1, 3, 2},
      {"hair 2, cap 1, hair 4", {{Hair, 2}, {Cap, 1}, {Hair, 4}}, 3, -1, 0, 4, 1, 1},
      {"outfit 3, then outfit 1", {{Outfit, 3}, {Outfit, 1}}, 0, -1, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s("Wardrobe", [](eng::Prefs& p) {
      Girl(p);
      p.SetInt(ResourceManager::Level, 3);
    });
    auto& screen = s.Get<game::CustomizePlayerCharacter>("Customize");
    for (const Step& step : c.steps) {
      if (step.row == Hair) screen.ChangeHairColor(step.index);
      if (step.row == Cap) screen.ChangeCap(step.index);
      if (step.row == Outfit) screen.ChangeOutfit(step.index);
      s.Tick();
    }
    screen.CustomizeCompleted();
    s.Tick();
    EXPECT_EQ(s.Int(ResourceManager::Hair), c.hair);
    EXPECT_EQ(s.Int(ResourceManager::Cap), c.cap);
    EXPECT_EQ(s.Int(ResourceManager::Outfit), c.outfit);
    // The events come in the fixed order hair, cap, outfit, whatever order the player chose in.
    EXPECT_EQ(s.DesignIds(),
              (std::vector<std::string>{"custom:hair:" + std::to_string(c.hairEvent),
                                        "custom:cap:" + std::to_string(c.capEvent),
                                        "custom:outfit:" + std::to_string(c.outfitEvent)}));
    // Completing the screen moves the level on by one, from the 3 saved above.
    EXPECT_EQ(s.Int(ResourceManager::Level), 4);
    EXPECT_FALSE(s.Shown("Wardrobe"));
    // A second press while the next day loads changes nothing.
    screen.CustomizeCompleted();
    // A repeat that was not ignored would show here as level 5 or as more than three events.
    EXPECT_EQ(s.Int(ResourceManager::Level), 4);
    EXPECT_EQ(s.DesignIds().size(), 3u);
  }
}

TEST(Customize, OpensOnTheSavedPrincipalAndDressesItLive) {
  for (int gender : {1, 2}) {
    SCOPED_TRACE(gender);
    const std::string model = gender == 1 ? "Girl" : "Boy";
    const std::string other = gender == 1 ? "Boy" : "Girl";
    const std::string picture = gender == 1 ? "Girl" : "Boy";
    Stage s("Wardrobe", [&](eng::Prefs& p) {
      p.SetInt(ResourceManager::PrincipalGender, gender);
      p.SetInt(ResourceManager::Cap, 1);  // an earlier cap: hidden while the screen opens
    });
    EXPECT_TRUE(s.Shown(model));
    EXPECT_FALSE(s.Shown(other));
    EXPECT_TRUE(s.Shown("Wardrobe"));
    // The row's pictures follow the gender as well: the one for the other model must be off.
    EXPECT_TRUE(s.Shown("Wardrobe/HairPage/Hair2/" + picture));
    EXPECT_FALSE(s.Shown("Wardrobe/HairPage/Hair2/" + other));
    EXPECT_EQ(s.Showing(model, "Cap", 3), std::vector<int>{});

    auto& screen = s.Get<game::CustomizePlayerCharacter>("Customize");
    screen.ChangeCap(3);
    // Position 3 is the child with index 2.
    EXPECT_EQ(s.Showing(model, "Cap", 3), std::vector<int>{2});
    EXPECT_EQ(s.Showing(model, "Hair", 4), std::vector<int>{});
    // Uses the object's own switch because the cap page is not the open tab, so Shown would be
    // false even for a marked entry.
    EXPECT_TRUE(s.On("Wardrobe/CapPage/Cap3/Marker"));
    screen.ChangeHairColor(2);  // a hair style takes the cap off
    EXPECT_EQ(s.Showing(model, "Hair", 4), std::vector<int>{1});
    EXPECT_EQ(s.Showing(model, "Cap", 3), std::vector<int>{});
    EXPECT_FALSE(s.On("Wardrobe/CapPage/Cap3/Marker"));
    screen.ChangeOutfit(2);
    EXPECT_EQ(s.Showing(model, "Outfit", 3), std::vector<int>{1});

    // Tabs count from 1: the third opens the outfit page and closes the hair page.
    screen.HeaderButtonClick(3);
    EXPECT_TRUE(s.Shown("Wardrobe/OutfitPage"));
    EXPECT_FALSE(s.Shown("Wardrobe/HairPage"));
    EXPECT_TRUE(s.Shown("Wardrobe/Tabs/Tab3/Marker"));
    EXPECT_FALSE(s.Shown("Wardrobe/Tabs/Tab1/Marker"));

    // A position outside its row is a fault of the scene data and changes nothing.
    screen.ChangeOutfit(4);
    screen.ChangeCap(0);
    // The row has positions 1 to 3, so 4 lies past its end and 0 before its start. Outfit 2 from
    // the earlier call is still worn.
    EXPECT_EQ(s.Showing(model, "Outfit", 3), std::vector<int>{1});
    EXPECT_EQ(screen.capIndex, 0);
  }
}

// ---- the saved look on every model ---------------------------------------------------------

TEST(PrincipalLook, ModelsWearTheSavedLookWhenSwitchedOn) {
  struct Case {
    const char* what;
    bool saved;
    int hair, cap, outfit;
    std::vector<int> hairShown, capShown, outfitShown;
  };
  // Without saved values the first child of each kind shows, hair and cap together. Saved, -1
  // shows none of that kind. Indices 9 and 7 lie beyond the 4 hairs and 3 outfits, and must show
  // nothing.
  const std::vector<Case> cases = {
      {"no saved look", false, 0, 0, 0, {0}, {0}, {0}},
      {"cap 2, no hair", true, -1, 2, 1, {}, {2}, {1}},
      {"hair 3, no cap", true, 3, -1, 0, {3}, {}, {0}},
      {"a look from longer lists", true, 9, -1, 7, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s("Wardrobe", [&](eng::Prefs& p) {
      // Leaves the keys absent, which is a different case from saving zeros.
      if (!c.saved) return;
      p.SetInt(ResourceManager::Hair, c.hair);
      p.SetInt(ResourceManager::Cap, c.cap);
      p.SetInt(ResourceManager::Outfit, c.outfit);
    });
    // No gender saved: the screen dresses no one, so both models show what they woke with.
    for (const char* model : {"Girl", "Boy"}) {
      // Switching off and on again makes the model apply the look afresh, which is the moment
      // under test.
      s.Find(model).SetActive(false);
      s.Find(model).SetActive(true);
      EXPECT_EQ(s.Showing(model, "Hair", 4), c.hairShown) << model;
      EXPECT_EQ(s.Showing(model, "Cap", 3), c.capShown) << model;
      EXPECT_EQ(s.Showing(model, "Outfit", 3), c.outfitShown) << model;
    }
  }
}

// ---- recruiting ----------------------------------------------------------------------------

TEST(Recruiting, ThePickPlaysItsTimelineAndFixesThePrincipalOnlyBeforeTheIntroEnds) {
  // The button decides the hidden figure, the voice and the timeline; the intro flag decides
  // whether the pick may also change the saved gender.
  struct Case {
    int introDone, savedGender, button;
    int expectGender;
    const char* hidden;      // principal figure switched off
    const char* mutedVoice;  // clip that must not play
    const char* timeline;
  };
  // In the second row the intro is not done, so button 1 replaces the saved 2. In the third it is
  // done: the saved 2 stays, yet the Boy figure is hidden and PickedFirst plays, as for the same
  // button before.
  for (Case c : {Case{0, 0, 2, 2, "Girl", "Voice/Girl", "PickedSecond"},
                 Case{0, 2, 1, 1, "Boy", "Voice/Boy", "PickedFirst"},
                 Case{1, 2, 1, 2, "Boy", "Voice/Boy", "PickedFirst"}}) {
    SCOPED_TRACE(std::to_string(c.introDone) + "/" + std::to_string(c.button));
    Stage s("Recruit", [&](eng::Prefs& p) {
      p.SetInt(ResourceManager::ISPlayIntro_1, c.introDone);
      // Zero stands for no saved gender, so the key is not written at all.
      if (c.savedGender) p.SetInt(ResourceManager::PrincipalGender, c.savedGender);
    });
    auto& director = s.Get<game::SceneController>("Director");
    director.ShowRecruitingUI();
    // Gives the screen time to finish opening before the button is pressed.
    s.RunFor(2.5);
    s.Get<game::Recruitinng_staff>("Canvas/Recruiting").StaffSelction(c.button);
    s.RunFor(1);
    EXPECT_FALSE(s.Shown("Canvas/Recruiting"));
    EXPECT_EQ(director.director->assetName(), c.timeline);
    EXPECT_EQ(s.Int(ResourceManager::PrincipalGender), c.expectGender);
    // Reports the gender that is saved in the end, not the button: the third row presses 1 and
    // logs 2.
    EXPECT_EQ(s.DesignIds(),
              std::vector<std::string>{"custom:gender:" + std::to_string(c.expectGender)});
    EXPECT_FALSE(s.Shown(c.hidden));
    std::vector<std::string> played;
    // If there is no recording the list stays empty, and the count of one below fails.
    if (auto* rec = s.engine.System<eng::AudioSystem>().recording())
      for (auto& p : rec->played) played.push_back(p.clip);
    EXPECT_EQ(std::count(played.begin(), played.end(), c.mutedVoice), 0);
    // The muted clip's absence alone would also hold in silence. Exactly one played clip shows
    // that a different one was heard.
    EXPECT_EQ(played.size(), 1u);
  }
}

TEST(Recruiting, ScreenOpensAsItsFlagsSay) {
  struct Case {
    bool complaint, trainer;
    bool buttonsRise, candidatesGrow, boardMoves;
  };
  // With no flags the buttons rise and the candidates grow. The trainer flag keeps the candidates
  // at scale 0, and the complaint flag moves the board instead of either.
  for (Case c : {Case{false, false, true, true, false}, Case{false, true, true, false, false},
                 Case{true, false, false, false, true}}) {
    SCOPED_TRACE(std::to_string(c.complaint) + std::to_string(c.trainer));
    Stage s("Recruit");
    auto& screen = s.Get<game::Recruitinng_staff>("Canvas/Recruiting");
    // The flags are set before ShowRecruitingUI, since they choose which parts move when the
    // screen opens.
    screen.isComplaint = c.complaint;
    screen.isPhysicalTrainer = c.trainer;
    s.Get<game::SceneController>("Director").ShowRecruitingUI();
    s.RunFor(2.5);
    const auto rect = [&](const char* name) {
      return s.Find(std::string("Canvas/Recruiting/") + name).rectTransform();
    };
    EXPECT_NEAR(rect("Choice1")->anchoredPosition.y, c.buttonsRise ? -800 : 0, 0.5);
    EXPECT_NEAR(rect("Choice2")->anchoredPosition.y, c.buttonsRise ? -800 : 0, 0.5);
    // Horizontal places and scale are checked just for the buttons that have risen.
    if (c.buttonsRise) {
      EXPECT_NEAR(rect("Choice1")->anchoredPosition.x, -250, 0.5);
      EXPECT_NEAR(rect("Choice2")->anchoredPosition.x, 250, 0.5);
      EXPECT_NEAR(rect("Choice1")->localScale.x, 1, 1e-4);
    }
    EXPECT_NEAR(rect("Candidate1")->localScale.x, c.candidatesGrow ? 1 : 0, 1e-4);
    EXPECT_NEAR(rect("Candidate2")->localScale.x, c.candidatesGrow ? 1 : 0, 1e-4);
    // The board rests at -1500 and comes up to -500.
    EXPECT_NEAR(rect("Board")->anchoredPosition.y, c.boardMoves ? -500 : -1500, 0.5);
  }
}

}  // namespace
