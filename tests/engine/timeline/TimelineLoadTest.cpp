// Reading timelines from a scene's "timelines" section: what content errors say and where.
#include "engine/timeline/TimelineLoad.h"
#include "tests/engine/timeline/TimelineFixture.h"

namespace timeline_test {
namespace {

struct ErrorCase {
  // Becomes the last part of the test's name, so it has to be unique in the list and made of
  // letters and digits.
  const char* name;
  const char* track;    // one track of timeline Main (duration 5)
  const char* pointer;  // below /timelines/Main
  const char* message;  // part of the message
};

// Inherits the scene fixture and takes its rows from the list below; each row gets a new engine
// and an empty error list.
class TimelineErrorTest : public TimelineTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(TimelineErrorTest, ReportsTheProblemAtItsPlaceInTheSceneFile) {
  const ErrorCase& c = GetParam();
  // The row's track is the only one in Main, which is why the pointers in the rows start with
  // /tracks/0.
  EXPECT_FALSE(Load(std::string(R"({"Main": {"duration": 5, "tracks": [)") + c.track + "]}}"));
  // The closing ": " makes the pointer match in full. A row expecting /tracks/0/clips/0 would fail
  // if the error were reported at /tracks/0/clips/0/3.
  const std::string expected = std::string("test.json:/timelines/Main") + c.pointer + ": ";
  // One mistake must give exactly one error, with no follow-up complaints. It is an ASSERT because
  // the next lines index element 0.
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(ErrorLines());
  EXPECT_EQ(ErrorLines()[0].substr(0, expected.size()), expected) << ErrorLines()[0];
  // Only a fragment is compared, so the wording around it can change without touching the rows.
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
}

// A raw string literal that the compiler joins with its neighbours, so a row can drop in the usual
// target between two pieces of JSON. It is undefined again after the list.
#define PROBE R"("target": "@Director#TimelineProbe")"
// Each row holds a single mistake in an otherwise acceptable track, and its pointer leads to the
// smallest JSON value at fault. Keys at 1 and then 0.5 are reported at /tracks/0/position/1/0:
// second key, first element, its time. A volume of 2 in [0, 1, "Sound/Bell", 2] is at index 3 of
// its clip. Two rows differ from that pattern: states that cannot be played are reported at the
// track's target, since the object or component named there is what lacks the animator or the Play
// operation.
INSTANTIATE_TEST_SUITE_P(
    Timeline, TimelineErrorTest,
    testing::Values(
        ErrorCase{"UnknownTrackType", R"({"type": "sparkle"})", "/tracks/0/type",
                  "unknown track type \"sparkle\""},
        ErrorCase{"NegativeTime",
                  R"({"type": "signal", "signals": [{"time": -1, )" PROBE R"(, "op": "Ping"}]})",
                  "/tracks/0/signals/0/time", "bad time -1"},
        ErrorCase{"TimePastDuration",
                  R"({"type": "signal", "signals": [{"time": 6, )" PROBE R"(, "op": "Ping"}]})",
                  "/tracks/0/signals/0/time", "past the timeline's duration 5"},
        ErrorCase{"TimeNotANumber",
                  R"({"type": "signal", "signals": [{"time": "soon", )" PROBE
                  R"(, "op": "Ping"}]})",
                  "/tracks/0/signals/0/time", "expected a time in seconds"},
        ErrorCase{"UnknownOpOfType",
                  R"({"type": "signal", "signals": [{"time": 1, )" PROBE R"(, "op": "Dance"}]})",
                  "/tracks/0/signals/0/op", "TimelineProbe has no operation \"Dance\""},
        ErrorCase{
            "ComponentOpOnPlainObject",
            R"({"type": "signal", "signals": [{"time": 1, "target": "@Board", "op": "Ping"}]})",
            "/tracks/0/signals/0/op", "objects have no operation \"Ping\""},
        ErrorCase{
            "UnknownComponentType",
            R"({"type": "signal", "signals": [{"time": 1, "target": "@Board#Nope", "op": "Ping"}]})",
            "/tracks/0/signals/0/target", "unknown component type \"Nope\""},
        ErrorCase{
            "MissingObject",
            R"({"type": "signal", "signals": [{"time": 1, "target": "@Nowhere#TimelineProbe", "op": "Ping"}]})",
            "/tracks/0/signals/0/target", "no object \"Nowhere\""},
        ErrorCase{"ArgOfWrongType",
                  R"({"type": "signal", "signals": [{"time": 1, )" PROBE
                  R"(, "op": "Count", "arg": "three"}]})",
                  "/tracks/0/signals/0/arg", "Count takes an int"},
        ErrorCase{"ArgForOpWithout",
                  R"({"type": "signal", "signals": [{"time": 1, )" PROBE
                  R"(, "op": "Ping", "arg": 1}]})",
                  "/tracks/0/signals/0/arg", "Ping takes no argument"},
        ErrorCase{
            "ObjectOpArg",
            R"({"type": "signal", "signals": [{"time": 1, "target": "@Board", "op": "SetActive", "arg": 1}]})",
            "/tracks/0/signals/0/arg", "SetActive takes a bool"},
        ErrorCase{"ComponentArgOfWrongType",
                  R"({"type": "signal", "signals": [{"time": 1, )" PROBE
                  R"(, "op": "TakeProbe", "arg": "@Teacher#TimelineTestAnimator"}]})",
                  "/tracks/0/signals/0/arg", "TakeProbe takes a TimelineProbe"},
        ErrorCase{"UnknownSignalKey",
                  R"({"type": "signal", "signals": [{"time": 1, )" PROBE
                  R"(, "op": "Ping", "when": 2}]})",
                  "/tracks/0/signals/0/when", "unknown key \"when\""},
        ErrorCase{"ClipsOutOfOrder",
                  R"({"type": "activation", "target": "@Board", "clips": [[3, 4], [1, 2]]})",
                  "/tracks/0/clips/1", "in time order"},
        ErrorCase{"ClipEndingBeforeItStarts",
                  R"({"type": "activation", "target": "@Board", "clips": [[2, 1]]})",
                  "/tracks/0/clips/0", "ends after it starts"},
        ErrorCase{"ActivationOfComponent",
                  R"({"type": "activation", "target": "@Board#TimelineProbe", "clips": []})",
                  "/tracks/0/target", "takes no \"#TimelineProbe\""},
        ErrorCase{"UnknownPostPlayback",
                  R"({"type": "activation", "target": "@Board", "postPlayback": "explode"})",
                  "/tracks/0/postPlayback", "unknown postPlayback"},
        ErrorCase{"AudioVolume",
                  R"({"type": "audio", "name": "Bell", "clips": [[0, 1, "Sound/Bell", 2]]})",
                  "/tracks/0/clips/0/3", "volume from 0 to 1"},
        ErrorCase{"AudioClipPath", R"({"type": "audio", "clips": [[0, 1, 7]]})",
                  "/tracks/0/clips/0/2", "resource path"},
        ErrorCase{
            "KeysOutOfOrder",
            R"({"type": "animation", "target": "@Teacher", "position": [[1, [0, 0, 0]], [0.5, [1, 1, 1]]]})",
            "/tracks/0/position/1/0", "keys are in time order"},
        ErrorCase{"KeyValue",
                  R"({"type": "animation", "target": "@Teacher", "scale": [[1, [0, 0]]]})",
                  "/tracks/0/scale/0/1", "[x, y, z]"},
        ErrorCase{"StatesWithoutAnimator",
                  R"({"type": "animation", "target": "@Teacher", "states": [[1, "Wave"]]})",
                  "/tracks/0/target", "no Animator component"},
        ErrorCase{
            "StatesOnTypeWithoutPlay",
            R"({"type": "animation", "target": "@Director#TimelineCueReceiver", "states": [[1, "Wave"]]})",
            "/tracks/0/target", "no operation Play(string)"},
        ErrorCase{"UnknownMarkerType",
                  R"({"type": "marker", "markers": [{"time": 1, "type": "Confetti"}]})",
                  "/tracks/0/markers/0/type", "unknown marker type \"Confetti\""},
        ErrorCase{
            "UnknownMarkerField",
            R"({"type": "marker", "markers": [{"time": 1, "type": "TestCue", "colour": "red"}]})",
            "/tracks/0/markers/0/colour", "unknown field \"colour\" of marker type TestCue"},
        ErrorCase{"MarkerFieldType",
                  R"({"type": "marker", "markers": [{"time": 1, "type": "TestCue", "cue": 4}]})",
                  "/tracks/0/markers/0/cue", "expected string"},
        ErrorCase{
            "MarkerNamingMissingTimeline",
            R"({"type": "marker", "markers": [{"time": 1, "type": "TestSwitch", "timeline": "timeline:Nope"}]})",
            "/tracks/0/markers/0/timeline", "no timeline \"Nope\""}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });
#undef PROBE

// Covers mistakes in the timeline object itself rather than in a track, spread over two timelines
// in one load.
TEST_F(TimelineTest, TimelineLevelMistakesAreReportedWhereTheyAre) {
  // Main is named by the player and Spin by the probe's next field, so both timelines are referred
  // to from the scene. Spin loops but gives neither a duration nor tracks, which leaves it with no
  // length to loop over.
  EXPECT_FALSE(Load(R"({"Main": {"duration": -2, "wrap": "bounce", "trax": []},
                        "Spin": {"wrap": "loop"}})",
                    "\"timeline:Main\"", "\"timeline:Spin\""));
  // The whole list is compared, so the order counts too: the unknown key comes before the bad
  // duration and the bad wrap mode, although "trax" is written last in Main. One bad value does
  // not stop the checks that follow it.
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{
                "test.json:/timelines/Main/trax: unknown key \"trax\" in a timeline (expected: "
                "duration, wrap, tracks)",
                "test.json:/timelines/Main/duration: expected a duration in seconds (a number of "
                "at least 0)",
                "test.json:/timelines/Main/wrap: unknown wrap mode \"bounce\" (one of: none, "
                "hold, loop)",
                "test.json:/timelines/Spin/wrap: a looping timeline needs a duration above 0"}));
}

// Calls ParseTimelines() directly on a separate section, where nothing refers to Spare, and
// expects the mistake inside it to be found all the same.
TEST_F(TimelineTest, ParsingAWholeSectionChecksTimelinesNothingRefersTo) {
  // This valid load supplies the Board that the reference is resolved against at the end, and it
  // leaves the error list empty for the second parse.
  ASSERT_TRUE(Load(R"({"Main": {"duration": 1}})"));
  const eng::Json section = eng::Json::parse(R"({
    "Used": {"tracks": [{"type": "activation", "target": "@Board", "clips": [[1, 2.5]]}]},
    "Spare": {"duration": 3, "tracks": [{"type": "marker", "markers": [
      {"time": 1, "type": "TestSwitch", "timeline": "timeline:Used"}]}, {"type": "?"}]}})");
  // A context of its own, with another file name, shows that the error prefix comes from the
  // context. It shares the fixture's list so that ErrorLines() can format the result.
  eng::LoadContext ctx;
  ctx.file = "other.json";
  ctx.errors = &errors;
  auto all = eng::ParseTimelines(section, ctx);
  // Asserted before the lookups below, which dereference the entries they find.
  ASSERT_EQ(all.size(), 2u);
  // Used has a single clip from 1 to 2.5, so its duration becomes 2.5.
  EXPECT_EQ(all["Used"]->duration, 2.5);  // without a duration: the end of the last item
  // The track of unknown type is reported but still counts, so the size is 2 and not 1.
  EXPECT_EQ(all["Spare"]->tracks.size(), 2u);
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{"other.json:/timelines/Spare/tracks/1/type: unknown track "
                                      "type \"?\" (one of: signal, marker, activation, audio, "
                                      "animation)"}));
  // References resolve like every other: against the scene's objects.
  ASSERT_EQ(ctx.fixups().size(), 1u);
  // Only the "@Board" target leaves a fixup behind; the marker's reference to timeline:Used adds
  // none. Applying the fixup by hand does what a scene load would otherwise do, and the track then
  // points at the real Board.
  std::string error;
  EXPECT_TRUE(ctx.fixups()[0].apply(&board(), error));
  EXPECT_EQ(all["Used"]->tracks[0].object.get(), &board());
}

}  // namespace
}  // namespace timeline_test
