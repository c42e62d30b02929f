/*
 * Puts together, from JSON text, the scene that the timeline tests play, and logs what the
 * timelines do to it. Load() splices a timelines section into a fixed scene and runs it through
 * the scene builder. Frames() then ticks the engine, and fired signals and markers end up as lines
 * in the probe's call list. The probe's operations can also stop, pause, replace or move the
 * player from inside a signal. The registrations matter to the scene JSON, which names components,
 * fields, operations and marker types by these strings.
 */
#include "tests/engine/timeline/TimelineFixture.h"

#include <cstdio>
#include <filesystem>

namespace timeline_test {

namespace {
std::string Num(double v) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros, so 0.5 is logged as "0.5" and 2.0 as
  // "2"; expected strings in the tests rely on this.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace

void TimelineProbe::Record(const std::string& what) {
  // The time is read at the moment of the call; a probe without a player logs "@-1".
  calls.push_back(what + "@" + Num(player ? player->time() : -1));
}
void TimelineProbe::Scale(float f) {
  Record("Scale:" + Num(f));
}
void TimelineProbe::TakeProbe(TimelineProbe* p) {
  Record("TakeProbe:" + (p ? p->gameObject().name : std::string("null")));
}
void TimelineProbe::StopPlayer() {
  // Record first: Stop() puts the time back to 0, so the other order would log "Stop@0" instead
  // of, say, "Stop@1".
  Record("Stop");
  player->Stop();
}
void TimelineProbe::PausePlayer() {
  Record("Pause");
  player->Pause();
}
void TimelineProbe::ReplacePlayer() {
  Record("Replace");
  player->Play(next);
}
void TimelineProbe::HideSelf() {
  Record("HideSelf");
  gameObject().SetActive(false);
}
void TimelineProbe::JumpTo(float t) {
  Record("JumpTo:" + Num(t));
  player->SetTime(t);
}

void TimelineCueReceiver::OnNotify(eng::TimelinePlayer& origin, const eng::Marker& marker) {
  auto* probe = gameObject().GetComponent<TimelineProbe>();
  if (auto* cue = dynamic_cast<const TestCue*>(&marker)) {
    // The time comes from the player that sent the marker, not from the probe's own player
    // reference.
    probe->calls.push_back(label + ":" + cue->cue + "@" + Num(origin.time()));
  } else if (auto* change = dynamic_cast<const TestSwitch*>(&marker); change && switches) {
    // Logged before Play() replaces the timeline, and without a time. A receiver with switches off
    // logs nothing for a TestSwitch.
    probe->calls.push_back(label + ":switch to " + change->timeline.name);
    origin.Play(change->timeline);
  }
}

ENG_REGISTER_COMPONENT(TimelineProbe, "TimelineProbe") {
  t.base<eng::Behaviour>();
  t.field("player", &TimelineProbe::player);
  t.field("next", &TimelineProbe::next);
  t.op("Ping", &TimelineProbe::Ping);
  t.op("Say", &TimelineProbe::Say);
  t.op("Count", &TimelineProbe::Count);
  t.op("Scale", &TimelineProbe::Scale);
  t.op("Flag", &TimelineProbe::Flag);
  t.op("Take", &TimelineProbe::Take);
  t.op("TakeProbe", &TimelineProbe::TakeProbe);
  t.op("StopPlayer", &TimelineProbe::StopPlayer);
  t.op("PausePlayer", &TimelineProbe::PausePlayer);
  t.op("ReplacePlayer", &TimelineProbe::ReplacePlayer);
  t.op("JumpTo", &TimelineProbe::JumpTo);
  t.op("HideSelf", &TimelineProbe::HideSelf);
}

ENG_REGISTER_COMPONENT(TimelineCueReceiver, "TimelineCueReceiver") {
  t.base<eng::Behaviour>();
  t.field("label", &TimelineCueReceiver::label);
  t.field("switches", &TimelineCueReceiver::switches);
}

ENG_REGISTER_COMPONENT(TimelineTestAnimator, "TimelineTestAnimator") {
  t.base<eng::Behaviour>();
  t.op("Play", &TimelineTestAnimator::Play);
}

ENG_REGISTER_MARKER(TestCue, "TestCue") {
  t.field("cue", &TestCue::cue);
}
ENG_REGISTER_MARKER(TestSwitch, "TestSwitch") {
  t.field("timeline", &TestSwitch::timeline);
}

bool TimelineTest::Load(const std::string& timelines, const std::string& playerAsset,
                        const std::string& probeNext) {
  // The arguments are pasted in as raw JSON, so a string value must bring its own quotes, as in
  // "\"timeline:Main\"", while null goes in bare.
  const std::string scene = R"({"objects": [
    {"name": "Director", "components": [
      {"type": "TimelinePlayer", "playableAsset": )" +
                            playerAsset + R"(, "playOnAwake": false},
      {"type": "TimelineProbe", "player": "@Director#TimelinePlayer", "next": )" +
                            probeNext + R"(},
      {"type": "TimelineCueReceiver", "label": "first", "switches": true},
      {"type": "TimelineCueReceiver", "label": "second"}]},
    {"name": "Board"},
    {"name": "Teacher", "components": [{"type": "TimelineTestAnimator"}]}],
    "timelines": )" + timelines +
                            "}";
  auto recording = std::make_unique<eng::RecordingAudioBackend>();
  // Keep the raw pointer before the move gives the backend away; afterwards the fixture only
  // observes it.
  audio = recording.get();
  engine.System<eng::AudioSystem>().SetBackend(std::move(recording));
  builder =
      std::make_unique<eng::SceneBuilder>(engine, std::filesystem::temp_directory_path(), errors);
  builder->BuildScene(eng::Json::parse(scene), "test.json", true);
  return errors.empty();
}

// The lookups here are dereferenced unchecked, so a test must have loaded the scene first.
eng::TimelinePlayer& TimelineTest::player() {
  return *engine.FindByPath("Director")->GetComponent<eng::TimelinePlayer>();
}
TimelineProbe& TimelineTest::probe() {
  return *engine.FindByPath("Director")->GetComponent<TimelineProbe>();
}
eng::SceneObject& TimelineTest::board() {
  return *engine.FindByPath("Board");
}
TimelineTestAnimator& TimelineTest::animator() {
  return *engine.FindByPath("Teacher")->GetComponent<TimelineTestAnimator>();
}

std::vector<std::string> TimelineTest::ErrorLines() const {
  std::vector<std::string> lines;
  for (auto& e : errors) lines.push_back(e.file + ":" + e.where + ": " + e.message);
  return lines;
}

void TimelineTest::Frames(float dt, int count) {
  for (int i = 0; i < count; ++i) engine.Tick(dt);
}

}  // namespace timeline_test
