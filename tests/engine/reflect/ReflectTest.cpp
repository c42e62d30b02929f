// The reflection registry: field codecs (round trips and errors), references, named operations.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/core/TestProbe.h"

namespace reflect_test {

// Declares small types, registers them and checks that the registry can write, read and call them
// knowing only their names. Values travel from a struct through WriteRecord into Json and back
// through ReadRecord, while problems gather as ContentErrors in the LoadContext. References need
// objects to point at, so their tests build a scene with SceneBuilder and look the results up by
// path. A field name therefore appears in its registration, in the Json text and in the expected
// error path, and has to change in all of them together.
enum class TestMood { Calm, Busy, Frantic };

struct TestNote {
  int count = 0;
  std::string text;
  TestMood mood = TestMood::Calm;
  eng::Vec2 at;
};

// Holds the shapes the codecs have to handle: a nested record, fixed arrays, lists of records,
// numbers and enums, a list of lists, and the engine's colour, vector and rotation types.
struct TestSheet {
  TestNote lead;
  std::array<TestNote, 2> pair;
  std::vector<TestNote> notes;
  std::vector<int> scores;
  std::array<float, 3> weights{};
  std::vector<std::vector<int>> grid;
  std::vector<TestMood> moods;
  eng::Color tint;
  eng::Vec3 offset;
  eng::Vec4 box;
  eng::Quat turn;
  bool flag = false;
  double precise = 0;
};

// References of every kind a component field can hold.
class TestLinks : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> target;
  eng::Ref<core_test::TestProbe> probe;
  eng::Ref<eng::Transform> anchor;
  // Declared with a base type, so the written text has to name the component's actual type.
  eng::Ref<eng::Behaviour> anyBehaviour;
  std::vector<eng::Ref<eng::SceneObject>> crowd;
  TestSheet sheet;
};

// Has no registration on purpose: the operations test needs a component that the registry must
// refuse.
class TestUnregistered : public eng::Behaviour {};

// The order here is also the order in which the error for an unknown value lists the names: "one
// of: Calm, Busy, Frantic".
ENG_REGISTER_ENUM(TestMood, "TestMood",
                  {{"Calm", TestMood::Calm},
                   {"Busy", TestMood::Busy},
                   {"Frantic", TestMood::Frantic}});

ENG_REGISTER_RECORD(TestNote, "TestNote") {
  t.field("count", &TestNote::count);
  t.field("text", &TestNote::text);
  t.field("mood", &TestNote::mood);
  t.field("at", &TestNote::at);
}

ENG_REGISTER_RECORD(TestSheet, "TestSheet") {
  t.field("lead", &TestSheet::lead);
  t.field("pair", &TestSheet::pair);
  t.field("notes", &TestSheet::notes);
  t.field("scores", &TestSheet::scores);
  t.field("weights", &TestSheet::weights);
  t.field("grid", &TestSheet::grid);
  t.field("moods", &TestSheet::moods);
  t.field("tint", &TestSheet::tint);
  t.field("offset", &TestSheet::offset);
  t.field("box", &TestSheet::box);
  t.field("turn", &TestSheet::turn);
  t.field("flag", &TestSheet::flag);
  t.field("precise", &TestSheet::precise);
}

ENG_REGISTER_COMPONENT(TestLinks, "TestLinks") {
  t.base<eng::Behaviour>();
  t.field("target", &TestLinks::target);
  t.field("probe", &TestLinks::probe);
  t.field("anchor", &TestLinks::anchor);
  t.field("anyBehaviour", &TestLinks::anyBehaviour);
  t.field("crowd", &TestLinks::crowd);
  t.field("sheet", &TestLinks::sheet);
}

// A type whose reference field is registered apart from the type, as the code that owns the
// referenced type does, and a type derived from it.
struct TestHub : eng::Behaviour {
  int own = 0;
  eng::Ref<core_test::TestProbe> extra;
  void Bump() { ++own; }
};
// Adds nothing of its own, so whatever the registry finds on it must have come from TestHub.
struct TestHubChild : TestHub {};

ENG_REGISTER_COMPONENT(TestHub, "TestHub") {
  t.base<eng::Behaviour>();
  t.field("own", &TestHub::own);
}
ENG_REGISTER_COMPONENT(TestHubChild, "TestHubChild") {
  t.base<TestHub>();
}
ENG_EXTEND_TYPE(TestHub) {
  t.field("extra", &TestHub::extra);
  t.op("Bump", &TestHub::Bump);
}

namespace {

using core_test::TestProbe;
using eng::Json;

const eng::TypeInfo& Type(const char* name) {
  const eng::TypeInfo* type = eng::Registry::Get().Find(name);
  EXPECT_NE(type, nullptr) << name;
  return *type;
}

// Assigns every member, so that a codec which drops a field shows up in the comparison. Some
// values are edge cases: the largest int, an empty inner list, a default note between two filled
// ones, and empty text.
TestSheet FilledSheet() {
  TestSheet s;
  s.lead = {3, "lead", TestMood::Busy, {1.5f, -2}};
  s.pair = {TestNote{1, "a", TestMood::Frantic, {}}, TestNote{2, "b", TestMood::Calm, {4, 5}}};
  s.notes = {TestNote{7, "x", TestMood::Busy, {0.25f, 0}}, TestNote{}, TestNote{-9, "", {}, {}}};
  s.scores = {5, -1, 2147483647};
  s.weights = {0.5f, 0.25f, 2};
  s.grid = {{1, 2}, {}, {3}};
  s.moods = {TestMood::Frantic, TestMood::Calm};
  // These fractions are exact in binary, so the colour can be compared for equality after the trip
  // through Json.
  s.tint = {0.25f, 0.5f, 0.75f, 0.5f};
  s.offset = {1, -2, 3.5f};
  s.box = {1, 2, 3, 4};
  s.turn = eng::Quat::FromEuler({0, 90, 0});
  s.flag = true;
  s.precise = 0.1;
  return s;
}

TEST(ReflectTest, RecordsRoundTripThroughJson) {
  const eng::TypeInfo& type = Type("TestSheet");
  const TestSheet original = FilledSheet();
  Json written = eng::WriteRecord(type, &original);

  // Enums by name, colours RGBA, vectors as arrays, lists and fixed arrays as arrays.
  EXPECT_EQ(written["lead"]["mood"], "Busy");
  EXPECT_EQ(written["moods"], Json::parse(R"(["Frantic", "Calm"])"));
  EXPECT_EQ(written["tint"], Json::parse("[0.25, 0.5, 0.75, 0.5]"));
  EXPECT_EQ(written["offset"], Json::parse("[1.0, -2.0, 3.5]"));
  EXPECT_EQ(written["pair"].size(), 2u);
  EXPECT_EQ(written["grid"], Json::parse("[[1, 2], [], [3]]"));

  std::vector<eng::ContentError> errors;
  eng::LoadContext ctx;
  ctx.file = "sheet.json";
  ctx.errors = &errors;
  TestSheet read;
  eng::ReadRecord(type, &read, written, ctx);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front().ToString();
  // TestSheet has no equality operator. Writing the copy again lets the whole record be compared
  // as Json.
  Json rewritten = eng::WriteRecord(type, &read);

  // A rotation passes through Euler angles, so compare it with a tolerance.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(rewritten["turn"][i].get<float>(), written["turn"][i].get<float>(), 1e-3f);
  // The rotation has just been compared with its tolerance; with it removed, the rest must match
  // exactly.
  written.erase("turn");
  rewritten.erase("turn");
  EXPECT_EQ(rewritten, written);
  // The Json comparison alone would miss a field that both writes leave out, so a few members are
  // also checked directly.
  EXPECT_EQ(read.notes[0].mood, TestMood::Busy);
  EXPECT_EQ(read.pair[1].at, (eng::Vec2{4, 5}));
  EXPECT_EQ(read.tint, original.tint);
  EXPECT_EQ(read.scores, original.scores);
}

TEST(ReflectTest, ColoursReadFromArraysAndHexText) {
  struct Case {
    const char* json;
    eng::Color expected;
  };
  // Three numbers or six hex digits leave alpha out, and it becomes 1. Eight digits carry it: 80
  // in hex is 128, so alpha is 128 / 255.
  const Case cases[] = {
      {"[0.5, 0.25, 1]", {0.5f, 0.25f, 1, 1}},
      {"[0, 0, 0, 0.5]", {0, 0, 0, 0.5f}},
      {R"("#FF0000")", {1, 0, 0, 1}},
      {R"("#00ff0080")", {0, 1, 0, 128 / 255.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<eng::ContentError> errors;
    eng::LoadContext ctx;
    ctx.errors = &errors;
    // Starts from values no case expects, so a channel that the codec leaves untouched, alpha
    // above all, fails the comparison.
    eng::Color color{9, 9, 9, 9};
    eng::Codec<eng::Color>::Read(Json::parse(c.json), color, ctx);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(color, c.expected);
  }
}

TEST(ReflectTest, BadValuesAreReportedAtTheirPlaceAndKeepTheDefault) {
  struct Case {
    const char* json;
    const char* where;
    const char* message;
  };
  // Each document holds exactly one mistake. The place is a JSON Pointer with list indexes as
  // steps, so the "x" in [[1], [2, "x"]] is at /grid/1/1. Inside a name "~" is written "~0" and
  // "/" is written "~1", which turns a/b~c into a~1b~0c. The count 3000000000 is a whole number
  // but lies above the int maximum of 2147483647.
  const Case cases[] = {
      {R"({"lead": {"count": "three"}})", "/lead/count", "expected int, got string"},
      {R"({"lead": {"count": 1.5}})", "/lead/count", "expected int, got number"},
      {R"({"lead": {"count": 3000000000}})", "/lead/count", "3000000000 does not fit an int"},
      {R"({"lead": {"mood": "Angry"}})", "/lead/mood",
       R"(unknown TestMood value "Angry" (one of: Calm, Busy, Frantic))"},
      {R"({"lead": {"mood": 2}})", "/lead/mood", "expected a TestMood name as a string"},
      {R"({"lead": 5})", "/lead", "expected an object of type TestNote"},
      {R"({"notes": [{}, {"colour": 1}]})", "/notes/1/colour",
       R"(unknown field "colour" of TestNote)"},
      {R"({"pair": [{}, {}, {}]})", "/pair", "expected an array of at most 2 elements"},
      {R"({"scores": {"a": 1}})", "/scores", "expected an array"},
      {R"({"grid": [[1], [2, "x"]]})", "/grid/1/1", "expected int, got string"},
      {R"({"moods": ["Calm", "Sleepy"]})", "/moods/1", R"(unknown TestMood value "Sleepy")"},
      {R"({"tint": [1, 0]})", "/tint", "expected a colour [r, g, b] or [r, g, b, a]"},
      {R"({"tint": "#12345"})", "/tint", R"(expected a colour "#RRGGBB")"},
      {R"({"offset": [1, "a", 3]})", "/offset", "expected numbers in [x, y, z]"},
      {R"({"box": [1, 2, 3]})", "/box", "expected [x, y, z, w]"},
      {R"({"flag": "yes"})", "/flag", "expected bool, got string"},
      {R"({"a/b~c": 1})", "/a~1b~0c", R"(unknown field "a/b~c" of TestSheet)"},
  };
  const eng::TypeInfo& type = Type("TestSheet");
  const TestSheet fresh;
  // What an untouched sheet writes is the yardstick for "unchanged", so the defaults need not be
  // repeated here.
  const Json defaults = eng::WriteRecord(type, &fresh);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<eng::ContentError> errors;
    eng::LoadContext ctx;
    ctx.file = "sheet.json";
    ctx.errors = &errors;
    TestSheet sheet;
    eng::ReadRecord(type, &sheet, Json::parse(c.json), ctx);
    // Stops this test if the count is wrong, because the lines below index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "sheet.json");
    EXPECT_EQ(errors[0].where, c.where);
    // Looks for a part of the message, so a case may give only its beginning, as the one for
    // "Sleepy" does without the list of names.
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    EXPECT_FALSE(errors[0].warning);
    EXPECT_TRUE(ctx.failed());
    // The broken value was skipped: only the good parts of the document changed the record.
    Json after = eng::WriteRecord(type, &sheet);
    // rfind from position 0 is a starts-with test: "/lead/count" starts with "/lead", so the whole
    // lead must still equal its default. Cases on notes, pair, grid and moods match no key here
    // and are checked by their error alone.
    for (const char* key : {"lead", "tint", "offset", "box", "flag", "scores"})
      if (std::string(c.where).rfind(std::string("/") + key, 0) == 0) {
        EXPECT_EQ(after[key], defaults[key]) << key;
      }
  }
  eng::ContentError e{"scenes/Day.json", "/objects/0", "unknown field", false};
  EXPECT_EQ(e.ToString(), "scenes/Day.json: /objects/0: unknown field");
}

TEST(ReflectTest, PropertyKeepsItsValueWhenTheWrittenValueIsBroken) {
  eng::Engine engine;
  auto& o = engine.CreateObject("O");
  auto& probe = o.AddComponent<TestProbe>();
  std::vector<eng::ContentError> errors;
  eng::LoadContext ctx;
  ctx.errors = &errors;
  // A string where a bool belongs: the error is recorded and the component stays enabled.
  eng::ReadRecord(Type("TestProbe"), &probe, Json::parse(R"({"enabled": "yes"})"), ctx);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].where, "/enabled");
  EXPECT_TRUE(probe.enabled());
  // Uses the same context, which already holds an error, to show that an earlier failure does not
  // block a later good value.
  eng::ReadRecord(Type("TestProbe"), &probe, Json::parse(R"({"enabled": false})"), ctx);
  EXPECT_FALSE(probe.enabled());
}

// Builds {"objects": [...]} into the engine and returns the errors.
std::vector<eng::ContentError> Build(eng::Engine& engine, const Json& scene) {
  std::vector<eng::ContentError> errors;
  eng::SceneBuilder builder(engine, "/nonexistent", errors);
  builder.BuildScene(scene, "scenes/Links.json", true);
  return errors;
}

// Puts a TestLinks with the given fields on Door, the second object, which is why the error paths
// below begin with /objects/1/components/0. Stage comes after Door in the list, so a reference to
// it points forward and can only be resolved once the later objects exist.
Json HallScene(const Json& links) {
  Json scene = Json::parse(R"({"objects": [
    {"name": "Hall", "children": [{"name": "Desk", "components": [{"type": "TestProbe"}]}]},
    {"name": "Door"},
    {"name": "Stage", "rect": {}}
  ]})");
  // Works on a copy, and sets the type afterwards, so callers pass only the fields they care
  // about.
  Json component = links;
  component["type"] = "TestLinks";
  scene["objects"][1]["components"] = Json::array({component});
  return scene;
}

TEST(ReflectTest, ReferencesRoundTripThroughASceneFile) {
  eng::Engine first;
  // The first scene is built with empty links, which are then filled from code; the file text
  // under test comes from the writer.
  ASSERT_TRUE(Build(first, HallScene(Json::object())).empty());
  auto* links = first.FindByPath("Door")->GetComponent<TestLinks>();
  eng::SceneObject* desk = first.FindByPath("Hall/Desk");
  links->target = first.FindByPath("Stage");
  links->probe = desk->GetComponent<TestProbe>();
  links->anchor = &desk->transform();
  links->anyBehaviour = desk->GetComponent<TestProbe>();
  links->crowd = {first.FindByPath("Hall"), desk};
  links->sheet = FilledSheet();
  Json written = eng::WriteRecord(Type("TestLinks"), links);
  EXPECT_EQ(written["target"], "@Stage");
  // A component reference carries "#Type" after the path, while a Transform, like an object, is
  // written as the path alone.
  EXPECT_EQ(written["probe"], "@Hall/Desk#TestProbe");
  EXPECT_EQ(written["anchor"], "@Hall/Desk");
  // The field is a Ref to Behaviour, yet the text names TestProbe, the type of the component it
  // points to.
  EXPECT_EQ(written["anyBehaviour"], "@Hall/Desk#TestProbe");
  EXPECT_EQ(written["crowd"], Json::parse(R"(["@Hall", "@Hall/Desk"])"));

  // A separate engine has its own objects, so the references can come out right only by being
  // resolved from their paths.
  eng::Engine second;
  auto errors = Build(second, HallScene(written));
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  auto* read = second.FindByPath("Door")->GetComponent<TestLinks>();
  eng::SceneObject* secondDesk = second.FindByPath("Hall/Desk");
  // Compares addresses: the reference must lead to the very component in the second engine, not to
  // an equal one.
  EXPECT_EQ(read->probe.get(), secondDesk->GetComponent<TestProbe>());
  EXPECT_EQ(read->anchor.get(), &secondDesk->transform());
  EXPECT_EQ(read->target.get(), second.FindByPath("Stage"));
  Json rewritten = eng::WriteRecord(Type("TestLinks"), read);
  written["sheet"].erase("turn");
  rewritten["sheet"].erase("turn");
  EXPECT_EQ(rewritten, written);
}

TEST(ReflectTest, BrokenReferencesAreReportedAtTheirField) {
  struct Case {
    const char* field;
    Json value;
    const char* message;
  };
  // The cases go through a missing object, text without "@", a value that is no text, a "#Type" on
  // an object reference, none on a component reference, and a component that is absent or of the
  // wrong type.
  const Case cases[] = {
      {"target", "@Nowhere", R"(no object "Nowhere")"},
      {"target", "@Hall/Missing", R"(no object "Hall/Missing")"},
      {"target", "Hall", R"(expected a reference "@Path/To/Object" or "@Path#Type")"},
      {"target", 3, "expected a reference"},
      {"target", "@Hall#TestProbe", R"(an object reference takes no "#TestProbe")"},
      {"probe", "@Hall/Desk", R"(a component reference needs "#Type" after the path)"},
      {"probe", "@Hall#TestProbe", "@Hall#TestProbe: object has no TestProbe component"},
      {"probe", "@Door#TestLinks", "component TestLinks is not a TestProbe"},
      {"probe", "@Hall/Desk#Sprocket", "object has no Sprocket component"},
      {"crowd", Json::parse(R"(["@Hall", "@Gone"])"), R"(no object "Gone")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    // A new engine for each case, so an object left from an earlier scene cannot satisfy a path.
    eng::Engine engine;
    auto errors = Build(engine, HallScene({{c.field, c.value}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "scenes/Links.json");
    std::string where = std::string("/objects/1/components/0/") + c.field;
    // In the list case "@Hall" is good and "@Gone" is not, so the error belongs to element 1.
    if (c.value.is_array()) where += "/1";
    EXPECT_EQ(errors[0].where, where);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    // The rest of the scene was built; the broken reference reads empty.
    auto* links = engine.FindByPath("Door")->GetComponent<TestLinks>();
    ASSERT_NE(links, nullptr);
    // No case gives target or probe a good value, so both must be empty whichever field was
    // broken.
    EXPECT_FALSE(links->target);
    EXPECT_FALSE(links->probe);
  }
}

TEST(ReflectTest, OperationsAreCalledByTheirRegisteredName) {
  struct Case {
    const char* op;
    eng::OpArg arg;
    const char* error;  // empty when the call goes through
    int lastArg;
  };
  // The last column is what the probe holds afterwards. Since -1 is put there before each call, it
  // means that Take did not run, while 0 means that it ran with the default argument.
  const Case cases[] = {
      {"Take", eng::OpArg::Int(7), "", 7},
      {"Take", eng::OpArg{}, "", 0},  // a missing argument passes the default
      {"Take", eng::OpArg::String("7"), "operation Take takes int, not string", -1},
      {"Take", eng::OpArg::Float(2.5f), "operation Take takes int, not float", -1},
      {"Ping", eng::OpArg{}, "", -1},
      {"RingBell", eng::OpArg{}, "", -1},
      {"Explode", eng::OpArg{}, "TestProbe has no operation Explode", -1},
  };
  eng::Engine engine;
  auto& o = engine.CreateObject("O");
  auto& probe = o.AddComponent<TestProbe>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    probe.lastArg = -1;
    // Fresh for each case, because a successful call is expected to leave it empty.
    std::string error;
    const bool ok = eng::Registry::Get().Call(probe, c.op, c.arg, &error);
    EXPECT_EQ(ok, std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(probe.lastArg, c.lastArg);
  }
  // The probe is shared by all the cases, so this is a total: Ping and RingBell went through, and
  // the refused calls added nothing.
  EXPECT_EQ(probe.pings, 2);

  auto& unregistered = o.AddComponent<TestUnregistered>();
  std::string error;
  // The name Ping exists on TestProbe, but the type is looked up first, so the error speaks of the
  // type and not of the operation.
  EXPECT_FALSE(eng::Registry::Get().Call(unregistered, "Ping", {}, &error));
  EXPECT_EQ(error, "component type is not registered");

  // Objects are not components: their operations are called through a separate entry, with error
  // texts of their own.
  EXPECT_TRUE(eng::Registry::Get().CallOnObject(o, "SetActive", eng::OpArg::Bool(false), &error));
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(eng::Registry::Get().CallOnObject(o, "Fly", {}, &error));
  EXPECT_EQ(error, "objects have no operation Fly");
}

TEST(ReflectTest, RegistryDescribesTypesWithTheirBaseFields) {
  const eng::TypeInfo& probe = Type("TestProbe");
  EXPECT_TRUE(probe.isComponent);
  EXPECT_NE(probe.FindField("enabled"), nullptr);  // from Behaviour
  EXPECT_NE(probe.FindField("peer"), nullptr);
  EXPECT_EQ(probe.FindField("Enabled"), nullptr);  // names are exact, case included
  EXPECT_TRUE(probe.IsA(Type("Behaviour")));
  EXPECT_EQ(Type("TestNote").isComponent, false);
  // The type name of a container is put together from its element's registered name, and a fixed
  // array adds its size.
  EXPECT_EQ(Type("TestSheet").FindField("notes")->typeName, "list of TestNote");
  EXPECT_EQ(Type("TestSheet").FindField("pair")->typeName, "array of 2 TestNote");
  EXPECT_EQ(Type("TestSheet").FindField("moods")->typeName, "list of TestMood");
  EXPECT_TRUE(Type("Transform").isAbstract);
  // An abstract type has no factory, so code that creates components by name has to test create
  // before calling it.
  EXPECT_FALSE(Type("Transform").create);
}

}  // namespace
namespace {

// The extra field and Bump are registered for TestHub alone, in a block apart from its main
// registration. Finding them on TestHubChild too shows that an extension reaches derived types.
TEST(ReflectTest, ExtensionsAddFieldsAndOperationsThatDerivedTypesInherit) {
  for (const char* name : {"TestHub", "TestHubChild"}) {
    const eng::TypeInfo& type = Type(name);
    EXPECT_NE(type.FindField("own"), nullptr) << name;
    EXPECT_NE(type.FindField("extra"), nullptr) << name;
    EXPECT_NE(type.FindOp("Bump"), nullptr) << name;
  }
  eng::Engine engine;
  auto& hub = engine.CreateObject("Hub").AddComponent<TestHubChild>();
  // Bump is registered as a member of TestHub and is called here on a TestHubChild; own goes from
  // 0 to 1.
  EXPECT_TRUE(eng::Registry::Get().Call(hub, "Bump", {}));
  EXPECT_EQ(hub.own, 1);
}

}  // namespace

}  // namespace reflect_test
