// Content a careless or hostile author could write: each class of mistake is one named error
// from the content check (file, place, reason), and at run time the game never crashes: the
// scene either loads without the broken part or is refused while the open scene plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/ContentCheck.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempDir.h"

namespace scene_test {
namespace {

using test_support::TempDir;
using test_support::WriteFile;

// Builds one small content folder per case, runs the content check on it and then loads the same
// files in a live engine. The helpers assemble scene JSON as plain text, which lets a case hold
// JSON that does not parse. Each case is picked by its index in the table, and that index links
// the test body, the number of tests and their names. The check comes first and shares no engine
// with the run-time half, which opens a good scene before it tries the broken one.
std::string Nest(const std::string& open, const std::string& inner, const std::string& close,
                 int times) {
  std::string s;
  // Plain loops keep the helper itself free of recursion, even for 100,000 levels. Nest("[", "",
  // "]", 2) gives [[]], so the brackets always balance and depth is the sole problem with the
  // text.
  for (int i = 0; i < times; ++i) s += open;
  s += inner;
  for (int i = 0; i < times; ++i) s += close;
  return s;
}

std::string Scene(const std::string& objects, const std::string& timelines = "{}") {
  return R"({"objects": [)" + objects + R"(], "timelines": )" + timelines + "}";
}

// A player for timeline T on an object A that every timeline track may target.
const std::string kPlayer =
    R"({"name": "A", "components": [{"type": "TimelinePlayer", "playableAsset": "timeline:T",
        "playOnAwake": true}, {"type": "Animator"}]})";

// The name T must match the asset that kPlayer plays, or the tracks would not run. Track n of the
// argument is reported under /timelines/T/tracks/n.
std::string Timeline(const std::string& tracks) {
  return R"({"T": {"duration": 2, "tracks": [)" + tracks + "]}}";
}

struct Case {
  // Also turned into the test's name, so it must stay unique after everything but letters and
  // digits becomes an underscore.
  const char* what;
  std::string scene;
  // Each piece is looked for on its own as a substring, so two pieces may be found in the same
  // line. A cut-off number matches as a prefix: "column 4" accepts column 41, where 1e400 ends in
  // the first case.
  std::vector<std::string> expected;  // pieces of the check's lines, one error each
  // True where the file does not parse or places a template that does not exist. Other mistakes
  // cost just the broken part, and the scene must still load.
  bool refused;                       // the run-time load is refused (the file is unusable)
};

// Builds the whole table anew on each call. The order has to be the same every time, because
// callers refer to a case by index alone.
std::vector<Case> Cases() {
  // Left open on purpose inside the children array: a case appends its child and then closes with
  // ]}. That is why errors in those cases are placed under /objects/0/children/0.
  const std::string canvas = R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
      "children": [)";
  // Two depth limits are covered apart. Each nested child costs two JSON levels, an object and an
  // array, so 110 children reach about 223 levels: under the parser's 256, yet past the tree limit
  // of 100. With 20,000 children the parser's limit is hit first and the file is refused.
  return {
      {"number too large for a double",
       Scene(R"({"name": "A", "layer": 1e400})"),
       {"scenes/Case.json: line 1, column 4", "number overflow parsing '1e400'"},
       true},
      {"number too large for a float",
       Scene(R"({"name": "A", "transform": {"position": [1e300, 0, 0]}})"),
       {"/objects/0/transform/position: expected numbers in"},
       false},
      {"int field past the int limit",
       Scene(R"({"name": "A", "layer": 2147483648})"),
       {"/objects/0/layer: the number 2147483648 does not fit an int"},
       false},
      {"int field below the int limit",
       Scene(R"({"name": "A", "layer": -2147483649})"),
       {"/objects/0/layer: the number -2147483649 does not fit an int"},
       false},
      {"arrays nested 100,000 deep",
       Scene(R"({"name": "A", "tag": )" + Nest("[", "", "]", 100000) + "}"),
       {"scenes/Case.json: line 1, column 2", "nested more than 256 levels deep"},
       true},
      {"children nested 20,000 deep",
       Scene(Nest(R"({"name": "C", "children": [)", R"({"name": "L"})", "]}", 20000)),
       {"nested more than 256 levels deep"},
       true},
      {"objects nested past the tree limit",
       Scene(Nest(R"({"name": "C", "children": [)", R"({"name": "L"})", "]}", 110)),
       {"/children/0: objects nested more than 100 levels deep"},
       false},
      {"invalid UTF-8", Scene("{\"name\": \"A\xff\"}"), {"JSON syntax error"}, true},
      {"not JSON at all", "objects: none", {"line 1, column 1: JSON syntax error"}, true},
      {"unknown component type",
       Scene(R"({"name": "A", "components": [{"type": "Nope"}]})"),
       {"/objects/0/components/0/type: unknown component type \"Nope\""},
       false},
      {"unknown field",
       Scene(R"({"name": "A", "components": [{"type": "TimelinePlayer", "wobble": 1}]})"),
       {"/objects/0/components/0/wobble: unknown field \"wobble\" of TimelinePlayer"},
       false},
      {"wrong value type",
       Scene(R"({"name": "A", "active": "yes"})"),
       {"/objects/0/active: expected bool"},
       false},
      {"unknown operation",
       Scene(canvas + R"({"name": "B", "rect": {}, "components": [{"type": "Button",
           "onClick": [{"target": "@Canvas/B#Button", "op": "Fly"}]}]}]})"),
       {"/objects/0/children/0/components/0/onClick/0"},
       false},
      {"missing reference",
       Scene(canvas + R"({"name": "B", "rect": {}, "components": [{"type": "Button",
           "onClick": [{"target": "@Nobody", "op": "SetActive", "arg": true}]}]}]})"),
       {"no object \"Nobody\""},
       false},
      {"missing template",
       Scene(R"({"template": "Ghost"})"),
       {"/objects/0/template: no template file templates/Ghost.json"},
       true},
      {"missing clip",
       Scene(R"({"name": "A", "components": [{"type": "AudioSource", "clip": "clip:Nope"}]})"),
       {"/objects/0/components/0/clip: no sound file sounds/Nope"},
       false},
      {"missing sprite",
       Scene(canvas + R"({"name": "I", "rect": {}, "components": [{"type": "Image",
           "sprite": "sprite:Nope"}]}]})"),
       {"/objects/0/children/0/components/0/sprite: missing sprite Nope"},
       false},
      {"short arrays along every timeline track",
       Scene(kPlayer, Timeline(R"(
           {"type": "signal", "signals": [{"time": 1}]},
           {"type": "marker", "markers": [{"time": 1}]},
           {"type": "activation", "target": "@A", "clips": [[1]]},
           {"type": "audio", "name": "Voice", "clips": [[1, 2]]},
           {"type": "animation", "target": "@A", "position": [[0]], "rotation": [[0, [1, 2]]],
            "scale": [[]], "states": [[0.5]]})")),
       {"/timelines/T/tracks/0/signals/0", "/timelines/T/tracks/1/markers/0",
        "/timelines/T/tracks/2/clips/0", "/timelines/T/tracks/3/clips/0",
        "/timelines/T/tracks/4/position/0", "/timelines/T/tracks/4/rotation/0",
        "/timelines/T/tracks/4/scale/0", "/timelines/T/tracks/4/states/0"},
       false},
      {"timeline times and arguments past their limits",
       Scene(kPlayer, Timeline(R"(
           {"type": "signal", "signals": [
             {"time": 1e308, "target": "@A", "op": "SetActive", "arg": true},
             {"time": 1, "target": "@A#Animator", "op": "Play", "arg": 1e300}]})")),
       {"/timelines/T/tracks/0/signals/0/time", "/timelines/T/tracks/0/signals/1/arg"},
       false},
  };
}

class HostileContent : public ::testing::TestWithParam<size_t> {};

TEST_P(HostileContent, IsNamedByTheCheckAndNeverCrashesTheGame) {
  // Taken by value, because the vector returned by Cases is gone at the end of this statement.
  const Case c = Cases()[GetParam()];
  SCOPED_TRACE(c.what);
  TempDir dir;
  WriteFile(dir.path() / "scenes.json", R"({"scenes": ["Base", "Case"]})");
  // Keeper exists in Base alone, so finding it later proves that the open scene outlived the
  // refused load.
  WriteFile(dir.path() / "scenes/Base.json", Scene(R"({"name": "Keeper"})"));
  WriteFile(dir.path() / "scenes/Case.json", c.scene);

  const auto errors = eng::CheckContent(dir.path());
  std::string all;
  for (auto& e : errors) all += e.ToString() + "\n";
  // Errors beyond the expected ones do not fail the test; the full list is printed to help when a
  // piece is not found.
  for (const std::string& piece : c.expected)
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const eng::ContentError& e) {
                              // Warnings do not count: the mistake has to be reported as an error.
                              return !e.warning && e.ToString().find(piece) != std::string::npos;
                            }))
        << "no error with \"" << piece << "\" in:\n"
        << all;

  eng::Engine engine;
  auto& scenes = engine.System<eng::SceneManager>();
  std::vector<eng::ContentError> listErrors;
  // Succeeds even when Case.json cannot be parsed. The refusal is expected later, when that scene
  // is loaded.
  ASSERT_TRUE(scenes.SetContent(dir.path(), listErrors));
  ASSERT_TRUE(scenes.LoadScene("Base"));
  std::vector<std::string> refused;
  // Added after Base has loaded, so the list records just what happens with Case.
  scenes.AddLoadRefusedListener(
      [&](const std::string& name, const std::string&) { refused.push_back(name); });
  EXPECT_EQ(scenes.LoadScene("Case"), !c.refused);
  // 180 ticks of 1/60 s make 3 seconds, longer than the 2 second timeline, so the player started
  // on awake runs through the broken tracks and past their end.
  for (int i = 0; i < 180; ++i) engine.Tick(1 / 60.f);
  if (c.refused) {
    EXPECT_EQ(scenes.activeSceneName(), "Base");
    EXPECT_NE(engine.FindByPath("Keeper"), nullptr);
    // Comparing the whole list also proves that the listener was told exactly once.
    EXPECT_EQ(refused, std::vector<std::string>{"Case"});
    EXPECT_NE(scenes.lastRefusal().find("scenes/Case.json"), std::string::npos)
        << scenes.lastRefusal();
  } else {
    EXPECT_EQ(scenes.activeSceneName(), "Case");
    EXPECT_TRUE(refused.empty());
  }
}

// The range excludes its end, so the indices run from 0 to size - 1 and a new case gets its test
// without a change here.
INSTANTIATE_TEST_SUITE_P(EachClass, HostileContent, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = Cases()[info.param].what;
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "arrays nested 100,000 deep" becomes arrays_nested_100_000_deep. The
                           // cast matters because isalnum is undefined for negative char values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace scene_test
