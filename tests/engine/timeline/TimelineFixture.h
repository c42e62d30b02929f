#pragma once
// A small scene for timeline tests, built by the real scene loader: a Director with a timeline
// player (holding timeline:Main, not playing on awake), a probe whose operations signals call,
// two marker receivers, a Board to switch on and off, and a Teacher with a stand-in animator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/Audio.h"
#include "engine/scene/SceneFile.h"
#include "engine/timeline/TimelinePlayer.h"

namespace timeline_test {

// Records every call as "Name@time" (the player's time when it ran).
struct TimelineProbe : eng::Behaviour {
  eng::Ref<eng::TimelinePlayer> player;
  std::vector<std::string> calls;
  eng::Asset<eng::TimelineAsset> next;  // what ReplacePlayer switches to

  void Record(const std::string& what);
  void Ping() { Record("Ping"); }
  void Say(std::string text) { Record("Say:" + text); }
  void Count(int n) { Record("Count:" + std::to_string(n)); }
  void Scale(float f);
  void Flag(bool b) { Record(b ? "Flag:true" : "Flag:false"); }
  void Take(eng::SceneObject* o) { Record("Take:" + (o ? o->name : std::string("null"))); }
  void TakeProbe(TimelineProbe* p);
  void StopPlayer();
  void PausePlayer();
  void ReplacePlayer();
  void JumpTo(float t);
  void HideSelf();
};

struct TestCue : eng::Marker {
  std::string cue;
};
struct TestSwitch : eng::Marker {
  eng::Asset<eng::TimelineAsset> timeline;
};

// Writes "label:cue" into the probe on its object; a switching receiver plays TestSwitch's
// timeline on the player that sent it.
struct TimelineCueReceiver : eng::Behaviour, eng::INotificationReceiver {
  std::string label;
  bool switches = false;
  void OnNotify(eng::TimelinePlayer& origin, const eng::Marker& marker) override;
};

struct TimelineTestAnimator : eng::Behaviour {
  std::vector<std::string> states;
  void Play(std::string state) { states.push_back(state); }
};

class TimelineTest : public ::testing::Test {
 protected:
  // Builds the scene with `timelines` as its "timelines" section; false on content errors.
  // `playerAsset` and `probeNext` are JSON values for the player's asset and the probe's next.
  bool Load(const std::string& timelines, const std::string& playerAsset = "\"timeline:Main\"",
            const std::string& probeNext = "null");

  eng::TimelinePlayer& player();
  TimelineProbe& probe();
  eng::SceneObject& board();
  TimelineTestAnimator& animator();
  std::vector<std::string>& calls() { return probe().calls; }
  // Each content error as "file:pointer: message".
  std::vector<std::string> ErrorLines() const;
  void Frames(float dt, int count);

  eng::Engine engine;
  std::vector<eng::ContentError> errors;
  std::unique_ptr<eng::SceneBuilder> builder;
  eng::RecordingAudioBackend* audio = nullptr;
};

}  // namespace timeline_test
