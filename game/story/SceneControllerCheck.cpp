// What `deskbell check` finds in a day's script: delayed actions that name no operation of the
// director, timelines that call a script step more often than its array has entries, approval
// costs that a panel shows on a day that never books them, choice moments whose answer count
// does not fit their panel, a report that would book an empty outcome, and scene names that
// are not in the build list (and days of the build list that nothing names).
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/ContentCheck.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/story/Dialogue.h"
#include "game/story/SceneController.h"

namespace game {

namespace {

// A script step, the array it walks and the operations that move its counter (a timeline
// that moves the counter itself cannot be judged by counting).
struct Step {
  // Matched by exact string against signal.op in a timeline, so an operation renamed in the
  // director must be renamed here too or its calls are no longer counted.
  const char* op;
  const char* array;
  // A plain function pointer is enough because the lambdas in the table capture nothing; the
  // director to be judged is passed in at each call.
  size_t (*entries)(const SceneController&);
  int (*counter)(const SceneController&);
  // If one of these operations appears among the director's signals in a timeline, CheckTimeline
  // leaves this step alone and the judgement falls to StepWalk, where that class models the step.
  std::vector<std::string> counterMovers;
};

// The table is built once, on the first call, and shared by each later check. A new counted step
// needs a row here, and its counterMovers must name the operations that set or reset its counter,
// or the count will be compared with a stale starting value.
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

// Looks up each answer's ActionEvent among the director's operation names. The last field of a
// ContentError is true for a warning; here it is false, because a name that matches no operation
// cannot be called.
void CheckActions(eng::Engine& engine, const std::string& file, const SceneController& s,
                  std::vector<eng::ContentError>& errors) {
  const std::string at = eng::ComponentPointer(engine, s);
  auto check = [&](const std::vector<Choice>& choices, const std::string& where) {
    for (size_t j = 0; j < choices.size(); ++j) {
      const std::string& action = choices[j].ActionEvent;
      // An empty action is valid: the answer simply calls nothing.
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

// Counts the calls that one timeline makes to this director and compares them with the entries
// left from the counter's starting value. It looks at one timeline by itself; counters carried
// over from another timeline, or through a decision, are followed by StepWalk.
void CheckTimeline(const std::string& file, const SceneController& s,
                   const eng::TimelineAsset& timeline, std::vector<eng::ContentError>& errors) {
  const std::string at = "/timelines/" + timeline.name;
  std::map<std::string, int> calls;
  for (size_t t = 0; t < timeline.tracks.size(); ++t) {
    const eng::TimelineTrack& track = timeline.tracks[t];
    // The cast gives null for other kinds of marker, so only a ChangeTimeLineMarker whose timeline
    // is unset is reported.
    for (size_t m = 0; m < track.markers.size(); ++m)
      if (auto* change = dynamic_cast<const ChangeTimeLineMarker*>(track.markers[m].get());
          change && !change->DirectTimeLinePlayProperties.timeline)
        errors.push_back(
            {file, at + "/tracks/" + std::to_string(t) + "/markers/" + std::to_string(m),
             "ChangeTimeLineMarker without a timeline: passing it switches nothing", true});
    for (size_t i = 0; i < track.signals.size(); ++i) {
      const eng::SignalEmitter& signal = track.signals[i];
      // A timeline can also drive other components. Only signals aimed at this director move its
      // counters, so the rest must not be counted.
      if (signal.component.id() != s.id()) continue;
      // EnableObject with an object switches that object, not the next popup.
      if (signal.op == "EnableObject" && signal.arg.kind != eng::ArgKind::None) continue;
      // Every operation is counted, not just the steps of the table, because the search for
      // counter movers below looks in the same map.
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
    // The subtraction is done in signed arithmetic, since a size_t minus a larger counter would
    // wrap to a huge number and hide the problem. With 4 entries, a counter at 1 and 4 calls, left
    // is 3 and 4 > 3 is reported. With 3 entries and a counter at 5, left is -2, so a single call
    // is reported and the message prints 0.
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
  // Both names count as opening the report, whether they arrive as a signal, as the text argument
  // of PauseTimeline, or as the ActionEvent of an answer. The three searches below cover those
  // routes in turn, and one hit anywhere is enough.
  auto opens = [](const std::string& op) {
    return op == "SetRenderTexureImage" || op == "AnimateVideoScreen";
  };
  for (const eng::TimelineAsset* timeline : s.TimelinesItCanPlay())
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
  // A day that can open the report has a place to book its approvals, so nothing is left to judge.
  if (OpensTheReport(s)) return;
  const std::string at = eng::ComponentPointer(engine, s);
  auto check = [&](const std::vector<Choice>& choices, const std::string& where) {
    // Only answer 0, the approval, is looked at, and only when its total is below zero: a total of
    // -500 is reported, while 0 or 200 passes.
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
  // One moment with is2Choice false is enough to bring in the three-answer panel. The entry judged
  // is still index 0, because that is the one whose costs the panel shows.
  const bool threeAnswers = std::any_of(s.choicesDatas.begin(), s.choicesDatas.end(),
                                        [](const ChoicesData& c) { return !c.is2Choice; });
  if (threeAnswers && !s.choicesDatas.empty())
    check(s.choicesDatas[0].choices, at + "/choicesDatas/0");
}

// The two-answer panel shows answers 1 and 2, the three-answer panel 1 to 3: fewer is a moment
// the director refuses to ask, more are answers nobody can pick.
void CheckAnswerCounts(eng::Engine& engine, const std::string& file, const SceneController& s,
                       std::vector<eng::ContentError>& errors) {
  // ComponentPointer is found without its namespace through the eng::Engine argument
  // (argument-dependent lookup).
  const std::string at = ComponentPointer(engine, s);
  for (size_t i = 0; i < s.choicesDatas.size(); ++i) {
    const ChoicesData& m = s.choicesDatas[i];
    const size_t want = m.is2Choice ? 2 : 3;
    if (m.choices.size() == want) continue;
    // Too few answers is an error and too many a warning, hence !few as the last field. With
    // is2Choice true, want is 2: one answer gives an error saying the moment is skipped, three
    // answers a warning that the extra ones never show.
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

// Compares each amount by name, so a field added to ProtocolValue has to be added here as well;
// otherwise an outcome that sets only the new field would be taken for an empty one.
bool AllZero(const ProtocolValue& v) {
  return v.approveAmount == 0 && v.cost_plusAmount == 0 && v.studentCount == 0 &&
         v.tutionFeeAmount == 0 && v.studentHappiness == 0 && v.teacherCount == 0 &&
         v.teacherCostAmount == 0 && v.teacherHappiness == 0;
}

// The report's continue button books the display's outcome; an approval leaves it as the day
// set it, so an all-zero outcome on a day with approvals books nothing.
void CheckReportOutcome(eng::Engine& engine, const std::string& file, const SceneController& s,
                        std::vector<eng::ContentError>& errors) {
  // Without an explained request there is no approval to book, and without the report nothing
  // books the display's outcome, so an all-zero value is harmless in both cases.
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

// Walks every road through the day: from the opening timeline with the counters as the scene
// sets them, through every answer of every decision, every switch marker and direct timeline,
// applying the counter operations on the way. A step whose counter has run past its array on
// some road is reported once, at its signal, with the road that leads there.
class StepWalk {
 public:
  // Keeps references to all three arguments, so they must outlive the walker. CheckDirectors makes
  // a fresh walker for each director, which also gives each one its own step budget and its own
  // sets of visited states and reported places.
  StepWalk(const std::string& file, const SceneController& s, std::vector<eng::ContentError>& e)
      : file_(file), s_(s), errors_(e) {}

  void Run() {
    State c;
    // The values must stand in the order of the enum below, because later code reads them as
    // c.n[SD], c.n[IST] and so on. A new counter needs a place in both lists.
    c.n = {s_.SDCounter, s_.ISTCounter, s_.CTCounter,  s_.ETCounter,
           s_.DTCounter, s_.SPCounter,  s_.DPTCounter, s_.selectIndex};
    // A director without an opening timeline has no road to start from and is not walked.
    if (const eng::TimelineAsset* t = s_.playableAssetOnStart.get()) Walk(*t, 0, c, t->name);
  }

 private:
  enum { SD, IST, CT, ET, DT, SP, DPT, SELECT, kCount };
  // A plain value that is copied at every branch, so the counter changes on one answer's road
  // cannot leak into another's.
  struct State {
    std::array<int, kCount> n{};
  };

  // Handles the steps that only consume an entry. It returns true if op was one of them, even when
  // the entry was missing, so that the caller goes on to the next event. False means that op has
  // to be treated elsewhere or has no effect on the walk.
  bool Step(const std::string& op, State& c, const std::string& where, const std::string& road) {
    struct Kind {
      const char* op;
      int counter;
      const char* name;
      const char* array;
      size_t size;
    };
    const Kind kinds[] = {
        {"ShowDialogue", SD, "SDCounter", "speechDatas", s_.speechDatas.size()},
        {"ShowInSceneText", IST, "ISTCounter", "InSceneTexts", s_.InSceneTexts.size()},
        {"EnableObject", SP, "SPCounter", "ScenePopups", s_.ScenePopups.size()},
    };
    for (const Kind& k : kinds) {
      if (op != k.op) continue;
      const int at = c.n[size_t(k.counter)];
      // The counter is tested for a negative value before the cast, which would turn it into a
      // huge index. It moves on even past the end: with 2 entries, calls at 0 and 1 are fine, the
      // call at 2 is reported and leaves 3.
      if (at < 0 || size_t(at) >= k.size) Report(where, road, op, k.name, at, k.array, k.size);
      ++c.n[size_t(k.counter)];
      return true;
    }
    return false;
  }

  void Report(const std::string& where, const std::string& road, const std::string& op,
              const char* counter, int at, const char* array, size_t size) {
    // The insertion doubles as the test for a repeat. Several roads can reach the same signal, and
    // only the first one to find it failing is written into the message.
    if (where.empty() || !reported_.insert(where).second) return;  // an answer's action: unplaced
    errors_.push_back({file_, where,
                       op + " on the road " + road + " finds " + counter + " at " +
                           std::to_string(at) + ", but " + array + " of the SceneController on " +
                           s_.gameObject().path() + " has " + std::to_string(size) +
                           (size == 1 ? " entry" : " entries") + "; the step does nothing",
                       true});
  }

  // The answers of a decision: each goes on in its own timeline or keeps the current one.
  template <class Leads>
  bool Decide(const std::string& id, const Leads& leads, State& c, int counter, std::string& road) {
    // Walks each answer that has its own timeline right away, on a copy of the state. The first
    // answer without one supplies the state and road that the caller continues with. If answer 1
    // has a timeline and answers 2 and 3 have none, answer 1 is walked first, and the current
    // timeline resumes with SELECT at 2. A false result tells the caller that no answer stays in
    // the current timeline.
    bool goesOn = false;
    State resumed = c;
    std::string resumedRoad = road;
    for (size_t k = 0; k < leads.size(); ++k) {
      State after = c;
      // The decision's counter moves on and the answer is stored, counted from 1, before the
      // action runs, so the action and the next timeline both see the state after the choice.
      ++after.n[size_t(counter)];
      after.n[SELECT] = int(k + 1);
      const std::string via = road + " > " + id + " answer " + std::to_string(k + 1);
      // Only the counting steps known to Step have an effect here. The empty place keeps Report
      // silent, as an action has no signal to point at.
      if (!leads[k].second.empty()) Step(leads[k].second, after, "", via);  // its action
      if (const eng::TimelineAsset* next = leads[k].first) {
        Walk(*next, 0, after, via + " > " + next->name);
      } else if (!goesOn) {
        goesOn = true;
        resumed = after;
        resumedRoad = via;
      }
    }
    c = resumed;
    road = resumedRoad;
    return goesOn;
  }

  // A line needs its typing and a second to be read before the bubble takes the next one.
  static double Needs(const SpeechData& line) {
    // For a line that hides by itself or pauses, the time is its raw length divided by
    // kTypingSpeed, plus one second of reading. SpeedyHide asks for the reading second alone.
    switch (line.nextAction) {
      case NextAction::AutoHide:
      case NextAction::Paused:
        return RawLength(line.Dialogue) / kTypingSpeed + kReadingTime;
      case NextAction::SpeedyHide:
        return kReadingTime;
      default:
        return 0;  // an empty bubble, or the day pauses for a tap
    }
  }
  static constexpr double kReadingTime = 1.0;

  // Two lines in one bubble on one stretch of a timeline (no pause between them).
  struct Said {
    double time;
    // Index into speechDatas, checked against its size before it is stored, so CheckPace can use
    // it again without another check.
    int line;
  };
  // Compares a line with the previous one in the same bubble. The map holds the last line of each
  // bubble since the last pause, so lines in different bubbles may overlap freely.
  void CheckPace(std::map<uint64_t, Said>& bubbles, const eng::SignalEmitter& signal, int line,
                 const std::string& where, const std::string& timeline) {
    // A counter outside the array is reported by Step; here there is simply no line to time.
    if (line < 0 || size_t(line) >= s_.speechDatas.size()) return;
    const SpeechData& data = s_.speechDatas[size_t(line)];
    const eng::ObjectId id = data.speechBubble.id();
    if (!id) return;
    // Packs both parts of the id into one map key, index in the upper half and generation in the
    // lower. Index 5 with generation 2 becomes 0x500000002. The index must be widened before the
    // shift, or its bits would not survive it.
    const uint64_t key = (uint64_t(id.index) << 32) | id.generation;
    auto it = bubbles.find(key);
    if (it != bubbles.end()) {
      const SpeechData& before = s_.speechDatas[size_t(it->second.line)];
      const double gap = signal.time - it->second.time, needs = Needs(before);
      // The small tolerance keeps rounding from flagging a gap that fits exactly. If a line needs
      // 3.00 s, a gap of 3.00 s passes and 2.40 s is reported. The suffix "#pace" keeps this
      // finding apart from an overrun at the same signal, and the insertion comes last so that
      // only a real finding marks the place as reported.
      if (gap + 1e-6 < needs && reported_.insert(where + "#pace").second) {
        char text[160];
        std::snprintf(text, sizeof text,
                      " %.2f s after speechDatas[%d], which needs %.2f s to be typed and read; "
                      "it is cut off",
                      gap, it->second.line, needs);
        errors_.push_back({file_, where,
                           "timeline " + timeline + ": ShowDialogue opens speechDatas[" +
                               std::to_string(line) + "] in the same bubble" + text,
                           true});
      }
    }
    bubbles[key] = {signal.time, line};
    // Must come after the line is stored: the tap ends the stretch for this line too, so whatever
    // follows is not measured against it.
    if (data.nextAction == NextAction::PauseWithTap) bubbles.clear();
  }

  // Follows one timeline from the given event. The state and road are taken by value, so each call
  // can change them freely. Where the road moves to another timeline the function returns at once,
  // because the remaining events of this one are not played on that road.
  void Walk(const eng::TimelineAsset& t, size_t from, State c, std::string road) {
    // Two guards end the recursion. A timeline entered again with the same counters would lead to
    // the same results, so seen_ cuts it off. A loop that raises ISTCounter on each pass never
    // repeats a state, and there the limit of 20000 walks stops it.
    if (++steps_ > 20000 || !seen_.insert({&t, from, c.n}).second) return;
    // Starts empty for each walk, because signal times count within their own timeline and cannot
    // be compared with times from another.
    std::map<uint64_t, Said> bubbles;
    const auto& events = t.events();
    for (size_t i = from; i < events.size(); ++i) {
      const eng::TimelineEvent& e = events[i];
      // Events refer back to the tracks by index, so the track here and the item below are checked
      // before use, and an event that points outside is passed over.
      if (e.track >= t.tracks.size()) continue;
      const eng::TimelineTrack& track = t.tracks[e.track];
      if (e.kind == eng::TimelineEventKind::Marker) {
        if (e.item >= track.markers.size()) continue;
        auto* change = dynamic_cast<const ChangeTimeLineMarker*>(track.markers[e.item].get());
        const eng::TimelineAsset* next =
            change ? change->DirectTimeLinePlayProperties.timeline.get() : nullptr;
        // A marker of another kind, or one without a timeline, switches nothing, and the road
        // stays here. The unset timeline itself is reported by CheckTimeline.
        if (!next) continue;
        return Walk(*next, 0, c, road + " > " + next->name);
      }
      if (e.kind != eng::TimelineEventKind::Signal || e.item >= track.signals.size()) continue;
      const eng::SignalEmitter& signal = track.signals[e.item];
      if (signal.component.id() != s_.id()) continue;
      const std::string where = "/timelines/" + t.name + "/tracks/" + std::to_string(e.track) +
                                "/signals/" + std::to_string(e.item);
      // A copy, since a pause replaces it with the action it names. The unchanged signal.op is
      // still needed below to recognise the pause itself.
      std::string op = signal.op;
      // An argument that is not an integer counts as 0, so a counter update without one sets its
      // counter back to the first entry.
      const int arg = signal.arg.kind == eng::ArgKind::Int ? signal.arg.i : 0;
      // A pause that names an action calls it at once.
      if (op == "PauseTimeline" && signal.arg.kind == eng::ArgKind::String) op = signal.arg.s;
      if (op == "EnableObject" && signal.arg.kind != eng::ArgKind::None) continue;
      // Has to run before Step, which advances the counter; afterwards c.n[SD] would already point
      // at the next line.
      if (op == "ShowDialogue") CheckPace(bubbles, signal, c.n[SD], where, t.name);
      // The day waits for the player here: the lines before have been read.
      for (const char* pause :
           {"PauseTimeline", "ShowChoices", "ShowDemandExplainChoiceselction", "ShowDemandChoices",
            "EnablePauseTaptoContinueButton", "StartMiniGame", "BalckScreenCall"})
        if (signal.op == pause) bubbles.clear();
      if (Step(op, c, where, road)) continue;
      using Lead = std::pair<const eng::TimelineAsset*, std::string>;
      // Each entry pairs an answer's own timeline, or null, with the action it calls, or an empty
      // string. This common form lets Decide treat the three kinds of decision alike.
      std::vector<Lead> leads;
      if (op == "ShowChoices") {
        // With no entry left there is nothing to ask: the signal is reported, the counter stays
        // where it is and the road goes on with the next event.
        if (c.n[CT] < 0 || size_t(c.n[CT]) >= s_.choicesDatas.size()) {
          Report(where, road, op, "CTCounter", c.n[CT], "choicesDatas", s_.choicesDatas.size());
          continue;
        }
        const ChoicesData& m = s_.choicesDatas[size_t(c.n[CT])];
        // Only the answers the panel can show are followed, 2 or 3 of them, even if the data holds
        // more.
        for (size_t k = 0; k < m.choices.size() && k < (m.is2Choice ? 2u : 3u); ++k)
          leads.emplace_back(m.choices[k].playable.get(), m.choices[k].ActionEvent);
        // When no answer stays in this timeline, the answers' own walks have covered the rest, and
        // going on here would follow a road that no answer takes.
        if (!Decide("choicesDatas[" + std::to_string(c.n[CT]) + "]", leads, c, CT, road)) return;
      } else if (op == "ShowDemandExplainChoiceselction") {
        if (c.n[ET] < 0 || size_t(c.n[ET]) >= s_.explainChoicesDatas.size()) {
          Report(where, road, op, "ETCounter", c.n[ET], "explainChoicesDatas",
                 s_.explainChoicesDatas.size());
          continue;
        }
        const ExplainChoice& r = s_.explainChoicesDatas[size_t(c.n[ET])];
        // An explained request offers two answers, so anything after the second is not followed.
        for (size_t k = 0; k < r.choices.size() && k < 2; ++k)
          leads.emplace_back(r.choices[k].playable.get(), r.choices[k].ActionEvent);
        if (!Decide("explainChoicesDatas[" + std::to_string(c.n[ET]) + "]", leads, c, ET, road))
          return;
      } else if (op == "ShowDemandChoices") {
        if (c.n[DT] < 0 || size_t(c.n[DT]) >= s_.demandDatas.size()) {
          Report(where, road, op, "DTCounter", c.n[DT], "demandDatas", s_.demandDatas.size());
          continue;
        }
        const DemandData& m = s_.demandDatas[size_t(c.n[DT])];
        // Demand answers pass an empty action, which makes Decide skip the action step for them.
        for (size_t k = 0; k < m.demand.size() && k < 3; ++k)
          leads.emplace_back(m.demand[k].playable.get(), std::string());
        if (!Decide("demandDatas[" + std::to_string(c.n[DT]) + "]", leads, c, DT, road)) return;
      } else if (op == "OnDirectPlayTimeline") {
        // Takes the current value and then advances, also when the entry is missing. From 0 it
        // plays entry 0 and leaves 1 for the next direct play.
        const int at = c.n[DPT]++;
        if (at < 0 || size_t(at) >= s_.DirectPlayableTimelines.size()) {
          Report(where, road, op, "DPTCounter", at, "DirectPlayableTimelines",
                 s_.DirectPlayableTimelines.size());
          continue;
        }
        // An entry without a timeline starts nothing, so the road continues here with the counter
        // already moved.
        if (const eng::TimelineAsset* next = s_.DirectPlayableTimelines[size_t(at)].get())
          return Walk(*next, 0, c, road + " > " + next->name);
      } else if (op == "UpdateDialogueCounter") {
        c.n[SD] = arg;
      } else if (op == "SDCounterIncrement") {
        c.n[SD] += arg;
      } else if (op == "UpdateThanksCounter") {
        // Picks the thank-you line by the last answer, which Decide stores from 1: answer 1 leads
        // to speechDatas[4], answer 2 to [5] and answer 3 to [6].
        c.n[SD] = c.n[SELECT] + 3;
      } else if (op == "UpdateChoiceCounter") {
        c.n[CT] = arg;
      } else if (op == "UpdateDemandCounter") {
        c.n[DT] = arg;
      } else if (op == "UpdatePopupCounter") {
        c.n[SP] = arg;
      } else if (op == "LoopTimeline") {
        // Only the dialogue counter goes back to 0; the others keep their values into the next
        // pass, so a loop can still run the other arrays dry.
        c.n[SD] = 0;
        return Walk(t, 0, c, road);
      }
    }
  }

  const std::string& file_;
  const SceneController& s_;
  std::vector<eng::ContentError>& errors_;
  // The road is not part of the key: two roads that arrive with equal counters have the same
  // future, and only the first is walked.
  std::set<std::tuple<const eng::TimelineAsset*, size_t, std::array<int, kCount>>> seen_;
  std::set<std::string> reported_;
  int steps_ = 0;
};

// Scene names met in the scenes checked so far, for the warning about days nothing names.
std::set<std::string>& NamedScenes() {
  // Shared by all scene checks of a run. CheckSceneName fills it, and CheckUnnamedScenes reads it
  // at the end and empties it.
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
  // An empty name means that no scene is set, and that is not an error.
  if (scene.empty() || list.empty()) return;  // outside a check of the whole content
  // The name is recorded before the lookup. One that is not in the list does no harm, since
  // CheckUnnamedScenes only asks for names that are.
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
  // Only ever switched on here, so a single scene with a boot object is enough for the whole run,
  // whatever order the scenes are checked in.
  if (!boots.empty() && !eng::CheckedBuildList().empty()) SawBootObject() = true;
  for (const LevelController* b : boots) {
    const std::string at = ComponentPointer(engine, *b);
    const std::string who = "LevelController on " + b->gameObject().path();
    // The intro's name matters only when the intro is played. Otherwise it is neither checked nor
    // counted as naming that scene.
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
    for (const eng::TimelineAsset* timeline : s->TimelinesItCanPlay())
      for (size_t t = 0; t < timeline->tracks.size(); ++t)
        for (size_t i = 0; i < timeline->tracks[t].signals.size(); ++i) {
          const eng::SignalEmitter& signal = timeline->tracks[t].signals[i];
          // Unlike CheckTimeline, this does not compare the receiving component: a scene named in
          // a signal to any component counts as named.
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
  // Starts at 1 because the first scene needs nobody to name it. Without a boot object the loop
  // ends before its first pass.
  for (size_t i = 1; SawBootObject() && i < buildList.size(); ++i)
    if (!NamedScenes().count(buildList[i]))
      errors.push_back({"scenes.json", "/scenes/" + std::to_string(i),
                        "scene \"" + buildList[i] +
                            "\" is in the build list, but no day list, NextSceneName or scene "
                            "change names it: no player reaches it",
                        true});
  // Both values live as long as the process, so they are reset for the next run. Names left over
  // would hide days that nothing names any more.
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
  // Runs once per scene and outside the loop, so that the level lists of a boot object are checked
  // even in a scene without a director.
  CheckSceneNames(engine, file, directors, errors);
  for (const SceneController* s : directors) {
    CheckActions(engine, file, *s, errors);
    CheckBookedCosts(engine, file, *s, errors);
    CheckAnswerCounts(engine, file, *s, errors);
    CheckReportOutcome(engine, file, *s, errors);
    StepWalk(file, *s, errors).Run();
    for (const eng::TimelineAsset* timeline : s->TimelinesItCanPlay())
      CheckTimeline(file, *s, *timeline, errors);
  }
}

// Registration happens while this constant is initialised at program start. Nothing reads the
// value, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = eng::AddSceneCheck(&CheckDirectors);
[[maybe_unused]] const bool kRegisteredWide = eng::AddContentWideCheck(&CheckUnnamedScenes);

}  // namespace

}  // namespace game
