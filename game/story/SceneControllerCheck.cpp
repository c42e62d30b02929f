// What `deskbell check` finds in a day's script: delayed actions that name no operation of the
// director, timelines that call a script step more often than its array has entries, approval
// costs that a panel shows on a day that never books them, choice moments whose answer count
// does not fit their panel, a report that would book an empty outcome, and scene names that
// are not in the build list (and days of the build list that nothing names).
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/ContentCheck.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/story/SceneController.h"

namespace game {

namespace {

// JSON pointer of a component in the scene file, from its place in the built tree.
std::string ComponentPointer(eng::Engine& engine, const eng::Component& component) {
  const eng::SceneObject& object = component.gameObject();
  std::vector<const eng::SceneObject*> chain;
  for (const eng::SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
  std::string pointer;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const eng::SceneObject* o = *it;
    if (!o->parent()) {
      const auto& roots = engine.roots();
      size_t index = 0;
      while (index < roots.size() && roots[index].get() != o) ++index;
      pointer += "/objects/" + std::to_string(index);
    } else {
      pointer += "/children/" + std::to_string(o->siblingIndex());
    }
  }
  const auto& components = object.components();
  size_t index = 0;
  while (index < components.size() && components[index].get() != &component) ++index;
  // The transform comes first and is not listed under "components".
  return pointer + "/components/" + std::to_string(index == 0 ? 0 : index - 1);
}

// A script step, the array it walks and the operations that move its counter (a timeline
// that moves the counter itself cannot be judged by counting).
struct Step {
  const char* op;
  const char* array;
  size_t (*entries)(const SceneController&);
  int (*counter)(const SceneController&);
  std::vector<std::string> counterMovers;
};

const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"ShowDialogue",
       "speechDatas",
       [](const SceneController& s) { return s.speechDatas.size(); },
       [](const SceneController& s) { return s.SDCounter; },
       {"LoopTimeline", "UpdateDialogueCounter", "UpdateThanksCounter", "SDCounterIncrement"}},
      {"ShowInSceneText",
       "InSceneTexts",
       [](const SceneController& s) { return s.InSceneTexts.size(); },
       [](const SceneController& s) { return s.ISTCounter; },
       {}},
      {"ShowChoices",
       "choicesDatas",
       [](const SceneController& s) { return s.choicesDatas.size(); },
       [](const SceneController& s) { return s.CTCounter; },
       {"UpdateChoiceCounter"}},
      {"ShowDemandExplainChoiceselction",
       "explainChoicesDatas",
       [](const SceneController& s) { return s.explainChoicesDatas.size(); },
       [](const SceneController& s) { return s.ETCounter; },
       {}},
      {"ShowDemandChoices",
       "demandDatas",
       [](const SceneController& s) { return s.demandDatas.size(); },
       [](const SceneController& s) { return s.DTCounter; },
       {"UpdateDemandCounter"}},
      {"EnableObject",
       "ScenePopups",
       [](const SceneController& s) { return s.ScenePopups.size(); },
       [](const SceneController& s) { return s.SPCounter; },
       {"UpdatePopupCounter"}},
      {"OnDirectPlayTimeline",
       "DirectPlayableTimelines",
       [](const SceneController& s) { return s.DirectPlayableTimelines.size(); },
       [](const SceneController& s) { return s.DPTCounter; },
       {}},
  };
  return steps;
}

// Every timeline the director can come to play: its own fields, its script's answers, the
// player's asset, and the timelines their switch markers name.
std::vector<const eng::TimelineAsset*> TimelinesOf(const SceneController& s) {
  std::vector<const eng::TimelineAsset*> order;
  std::set<const eng::TimelineAsset*> seen;
  auto add = [&](const eng::TimelineAsset* t) {
    if (t && seen.insert(t).second) order.push_back(t);
  };
  add(s.playableAssetOnStart.get());
  if (const eng::TimelinePlayer* player = s.director.get()) add(player->asset());
  for (auto& t : s.DirectPlayableTimelines) add(t.get());
  for (auto& t : s.recuitingPlaybackTL) add(t.get());
  for (auto& moment : s.choicesDatas)
    for (auto& c : moment.choices) add(c.playable.get());
  for (auto& request : s.explainChoicesDatas)
    for (auto& c : request.choices) add(c.playable.get());
  for (auto& moment : s.demandDatas)
    for (auto& d : moment.demand) add(d.playable.get());
  for (size_t i = 0; i < order.size(); ++i)  // grows while walking
    for (auto& track : order[i]->tracks)
      for (auto& marker : track.markers)
        if (auto* change = dynamic_cast<const ChangeTimeLineMarker*>(marker.get()))
          add(change->DirectTimeLinePlayProperties.timeline.get());
  return order;
}

void CheckActions(eng::Engine& engine, const std::string& file, const SceneController& s,
                  std::vector<eng::ContentError>& errors) {
  const std::string at = ComponentPointer(engine, s);
  auto check = [&](const std::vector<Choice>& choices, const std::string& where) {
    for (size_t j = 0; j < choices.size(); ++j) {
      const std::string& action = choices[j].ActionEvent;
      if (action.empty() || SceneController::IsActionName(action)) continue;
      errors.push_back({file, where + "/choices/" + std::to_string(j) + "/ActionEvent",
                        "SceneController on " + s.gameObject().path() + ": ActionEvent \"" +
                            action + "\" is not a parameterless operation of SceneController",
                        false});
    }
  };
  for (size_t i = 0; i < s.choicesDatas.size(); ++i)
    check(s.choicesDatas[i].choices, at + "/choicesDatas/" + std::to_string(i));
  for (size_t i = 0; i < s.explainChoicesDatas.size(); ++i)
    check(s.explainChoicesDatas[i].choices, at + "/explainChoicesDatas/" + std::to_string(i));
}

void CheckTimeline(const std::string& file, const SceneController& s,
                   const eng::TimelineAsset& timeline, std::vector<eng::ContentError>& errors) {
  const std::string at = "/timelines/" + timeline.name;
  std::map<std::string, int> calls;
  for (size_t t = 0; t < timeline.tracks.size(); ++t) {
    const eng::TimelineTrack& track = timeline.tracks[t];
    for (size_t m = 0; m < track.markers.size(); ++m)
      if (auto* change = dynamic_cast<const ChangeTimeLineMarker*>(track.markers[m].get());
          change && !change->DirectTimeLinePlayProperties.timeline)
        errors.push_back(
            {file, at + "/tracks/" + std::to_string(t) + "/markers/" + std::to_string(m),
             "ChangeTimeLineMarker without a timeline: passing it switches nothing", true});
    for (size_t i = 0; i < track.signals.size(); ++i) {
      const eng::SignalEmitter& signal = track.signals[i];
      if (signal.component.id() != s.id()) continue;
      // EnableObject with an object switches that object, not the next popup.
      if (signal.op == "EnableObject" && signal.arg.kind != eng::ArgKind::None) continue;
      ++calls[signal.op];
      if (signal.op == "PauseTimeline" && signal.arg.kind == eng::ArgKind::String &&
          !signal.arg.s.empty() && !SceneController::IsActionName(signal.arg.s))
        errors.push_back(
            {file, at + "/tracks/" + std::to_string(t) + "/signals/" + std::to_string(i) + "/arg",
             "PauseTimeline action \"" + signal.arg.s +
                 "\" is not a parameterless operation of SceneController",
             false});
    }
  }
  for (const Step& step : Steps()) {
    auto it = calls.find(step.op);
    if (it == calls.end()) continue;
    bool moved = false;
    for (auto& mover : step.counterMovers) moved = moved || calls.count(mover);
    if (moved) continue;
    const long long left = (long long)step.entries(s) - step.counter(s);
    if (it->second <= left) continue;
    errors.push_back({file, at,
                      "timeline " + timeline.name + " calls " + step.op + " " +
                          std::to_string(it->second) + (it->second == 1 ? " time" : " times") +
                          ", but " + step.array + " of the SceneController on " +
                          s.gameObject().path() + " has " + std::to_string(left < 0 ? 0 : left) +
                          (left == 1 ? " entry" : " entries") + " left; the extra calls do nothing",
                      true});
  }
}

// An approval's money is booked only by the video report's continue button; the director opens
// the report with SetRenderTexureImage (or scene data calls the report itself). Rejections of
// explained requests book at once and need no report.
bool OpensTheReport(const SceneController& s) {
  auto opens = [](const std::string& op) {
    return op == "SetRenderTexureImage" || op == "AnimateVideoScreen";
  };
  for (const eng::TimelineAsset* timeline : TimelinesOf(s))
    for (auto& track : timeline->tracks)
      for (auto& signal : track.signals)
        if (opens(signal.op) || (signal.op == "PauseTimeline" &&
                                 signal.arg.kind == eng::ArgKind::String && opens(signal.arg.s)))
          return true;
  auto inActions = [&](const std::vector<Choice>& choices) {
    return std::any_of(choices.begin(), choices.end(),
                       [&](const Choice& c) { return opens(c.ActionEvent); });
  };
  for (auto& moment : s.choicesDatas)
    if (inActions(moment.choices)) return true;
  for (auto& request : s.explainChoicesDatas)
    if (inActions(request.choices)) return true;
  return false;
}

// The panels show the costs of the first explained request and, on the three-answer panel,
// of the first choice moment; their first answer is the approval. Only prices (a negative
// total) are judged.
void CheckBookedCosts(eng::Engine& engine, const std::string& file, const SceneController& s,
                      std::vector<eng::ContentError>& errors) {
  if (OpensTheReport(s)) return;
  const std::string at = ComponentPointer(engine, s);
  auto check = [&](const std::vector<Choice>& choices, const std::string& where) {
    if (choices.empty() || choices[0].protocolValue.TotalMoney() >= 0) return;
    const Choice& approve = choices[0];
    errors.push_back(
        {file, where + "/choices/0/protocolValue",
         "SceneController on " + s.gameObject().path() + ": \"" + approve.Choices +
             "\" shows costs of " + std::to_string(approve.protocolValue.TotalMoney()) +
             " that this day never books: no timeline of the director opens the video report "
             "(SetRenderTexureImage), whose continue button books an approval's money",
         true});
  };
  if (!s.explainChoicesDatas.empty())
    check(s.explainChoicesDatas[0].choices, at + "/explainChoicesDatas/0");
  const bool threeAnswers = std::any_of(s.choicesDatas.begin(), s.choicesDatas.end(),
                                        [](const ChoicesData& c) { return !c.is2Choice; });
  if (threeAnswers && !s.choicesDatas.empty())
    check(s.choicesDatas[0].choices, at + "/choicesDatas/0");
}

// The two-answer panel shows answers 1 and 2, the three-answer panel 1 to 3: fewer is a moment
// the director refuses to ask, more are answers nobody can pick.
void CheckAnswerCounts(eng::Engine& engine, const std::string& file, const SceneController& s,
                       std::vector<eng::ContentError>& errors) {
  const std::string at = ComponentPointer(engine, s);
  for (size_t i = 0; i < s.choicesDatas.size(); ++i) {
    const ChoicesData& m = s.choicesDatas[i];
    const size_t want = m.is2Choice ? 2 : 3;
    if (m.choices.size() == want) continue;
    const bool few = m.choices.size() < want;
    errors.push_back({file, at + "/choicesDatas/" + std::to_string(i) + "/choices",
                      "SceneController on " + s.gameObject().path() + ": choicesDatas[" +
                          std::to_string(i) + "] has " + std::to_string(m.choices.size()) +
                          " answers but is2Choice is " + (m.is2Choice ? "true" : "false") +
                          " (a panel of " + std::to_string(want) + "); " +
                          (few ? "the moment is skipped" : "the extra answers never show"),
                      !few});
  }
}

bool AllZero(const ProtocolValue& v) {
  return v.approveAmount == 0 && v.cost_plusAmount == 0 && v.studentCount == 0 &&
         v.tutionFeeAmount == 0 && v.studentHappiness == 0 && v.teacherCount == 0 &&
         v.teacherCostAmount == 0 && v.teacherHappiness == 0;
}

// The report's continue button books the display's outcome; an approval leaves it as the day
// set it, so an all-zero outcome on a day with approvals books nothing.
void CheckReportOutcome(eng::Engine& engine, const std::string& file, const SceneController& s,
                        std::vector<eng::ContentError>& errors) {
  if (s.explainChoicesDatas.empty() || !OpensTheReport(s)) return;
  engine.ForEachObject(
      [&](eng::SceneObject& o) {
        for (auto* ui : o.GetComponents<UIManager>())
          if (AllZero(ui->protocolValue))
            errors.push_back({file, ComponentPointer(engine, *ui) + "/protocolValue",
                              "UIManager on " + o.path() +
                                  ": protocolValue is all zero, but the video report of this "
                                  "day books it after an approval: the approval would book "
                                  "nothing",
                              true});
      },
      false);
}

// Scene names met in the scenes checked so far, for the warning about days nothing names.
std::set<std::string>& NamedScenes() {
  static std::set<std::string> named;
  return named;
}
// Only content with a boot object has a day sequence to judge reachability by.
bool& SawBootObject() {
  static bool saw = false;
  return saw;
}

void CheckSceneName(const std::string& file, const std::string& where, const std::string& who,
                    const std::string& scene, std::vector<eng::ContentError>& errors) {
  const auto& list = eng::CheckedBuildList();
  if (scene.empty() || list.empty()) return;  // outside a check of the whole content
  NamedScenes().insert(scene);
  if (std::find(list.begin(), list.end(), scene) != list.end()) return;
  errors.push_back({file, where,
                    who + ": scene \"" + scene +
                        "\" is not in the build list (scenes.json), so it can never load",
                    false});
}

void CheckSceneNames(eng::Engine& engine, const std::string& file,
                     const std::vector<const SceneController*>& directors,
                     std::vector<eng::ContentError>& errors) {
  std::vector<const LevelController*> boots;
  engine.ForEachObject(
      [&](eng::SceneObject& o) {
        for (auto* b : o.GetComponents<LevelController>()) boots.push_back(b);
      },
      false);
  if (!boots.empty() && !eng::CheckedBuildList().empty()) SawBootObject() = true;
  for (const LevelController* b : boots) {
    const std::string at = ComponentPointer(engine, *b);
    const std::string who = "LevelController on " + b->gameObject().path();
    if (b->isStartWithPlayIntro)
      CheckSceneName(file, at + "/IntroLevelName", who, b->IntroLevelName, errors);
    for (size_t i = 0; i < b->levelName.size(); ++i)
      CheckSceneName(file, at + "/levelName/" + std::to_string(i), who, b->levelName[i], errors);
    for (size_t i = 0; i < b->rejectLevelName.size(); ++i)
      CheckSceneName(file, at + "/rejectLevelName/" + std::to_string(i), who, b->rejectLevelName[i],
                     errors);
  }
  for (const SceneController* s : directors) {
    CheckSceneName(file, ComponentPointer(engine, *s) + "/NextSceneName",
                   "SceneController on " + s->gameObject().path(), s->NextSceneName, errors);
    for (const eng::TimelineAsset* timeline : TimelinesOf(*s))
      for (size_t t = 0; t < timeline->tracks.size(); ++t)
        for (size_t i = 0; i < timeline->tracks[t].signals.size(); ++i) {
          const eng::SignalEmitter& signal = timeline->tracks[t].signals[i];
          if ((signal.op == "CallNewScene" || signal.op == "CallScene" ||
               signal.op == "NewSceneFade") &&
              signal.arg.kind == eng::ArgKind::String)
            CheckSceneName(file,
                           "/timelines/" + timeline->name + "/tracks/" + std::to_string(t) +
                               "/signals/" + std::to_string(i) + "/arg",
                           signal.op + " signal", signal.arg.s, errors);
        }
  }
}

// After every scene: a scene of the build list that no list, field or signal names is a day
// no player reaches (the first scene loads by itself).
void CheckUnnamedScenes(const std::vector<std::string>& buildList,
                        std::vector<eng::ContentError>& errors) {
  for (size_t i = 1; SawBootObject() && i < buildList.size(); ++i)
    if (!NamedScenes().count(buildList[i]))
      errors.push_back({"scenes.json", "/scenes/" + std::to_string(i),
                        "scene \"" + buildList[i] +
                            "\" is in the build list, but no day list, NextSceneName or scene "
                            "change names it: no player reaches it",
                        true});
  NamedScenes().clear();
  SawBootObject() = false;
}

void CheckDirectors(eng::Engine& engine, const std::string& file,
                    std::vector<eng::ContentError>& errors) {
  std::vector<const SceneController*> directors;
  engine.ForEachObject(
      [&](eng::SceneObject& o) {
        for (auto* s : o.GetComponents<SceneController>()) directors.push_back(s);
      },
      false);
  CheckSceneNames(engine, file, directors, errors);
  for (const SceneController* s : directors) {
    CheckActions(engine, file, *s, errors);
    CheckBookedCosts(engine, file, *s, errors);
    CheckAnswerCounts(engine, file, *s, errors);
    CheckReportOutcome(engine, file, *s, errors);
    for (const eng::TimelineAsset* timeline : TimelinesOf(*s))
      CheckTimeline(file, *s, *timeline, errors);
  }
}

[[maybe_unused]] const bool kRegistered = eng::AddSceneCheck(&CheckDirectors);
[[maybe_unused]] const bool kRegisteredWide = eng::AddContentWideCheck(&CheckUnnamedScenes);

}  // namespace

}  // namespace game
