/*
 * Builds a graph of a day as JSON by a depth-first search over the director's timelines. The
 * constructor first lists every decision with its answers, then Run starts at the opening timeline
 * and adds what can be reached from there. Walk reads one timeline's events and hands each
 * decision to Decide, which calls Walk again for every answer that leads elsewhere. Each branch
 * carries its own copy of the counters, while the nodes, the edges and the visited states are
 * shared by the whole search.
 */
#include "game/story/DayFlow.h"

#include <set>
#include <string>
#include <tuple>

#include "engine/timeline/TimelineAsset.h"
#include "game/story/SceneController.h"
#include "game/story/TimelineGlue.h"

namespace game {

namespace {

// Positions in the director's four lists, passed by value so that one branch can't move another's.
// Key makes them comparable for the visited set.
struct Counters {
  int CT = 0, ET = 0, DT = 0, DPT = 0;
  auto Key() const { return std::tuple(CT, ET, DT, DPT); }
};

class Walker {
 public:
  explicit Walker(const SceneController& s) : s_(s) {
    out_["start"] = s.playableAssetOnStart ? s.playableAssetOnStart->name : "";
    out_["nodes"] = eng::Json::array();
    out_["edges"] = eng::Json::array();
    AddDecisions();
  }

  eng::Json Run() {
    // Starts from the director's present counters, not from zero, so a director already part-way
    // through its lists gives a different graph.
    Counters c{s_.CTCounter, s_.ETCounter, s_.DTCounter, s_.DPTCounter};
    if (const eng::TimelineAsset* t = s_.playableAssetOnStart.get()) Walk(*t, 0, c);
    // Moves the result out, so a Walker is good for one Run.
    return std::move(out_);
  }

 private:
  static std::string TimelineId(const eng::TimelineAsset& t) { return "timeline:" + t.name; }

  // The first node with an id wins. Timeline ids come from names, so two timelines of the same
  // name share one node.
  void Node(const std::string& id, const char* kind, const std::string& label) {
    if (!nodes_.insert(id).second) return;
    out_["nodes"].push_back({{"id", id}, {"kind", kind}, {"label", label}});
  }
  // One edge per pair of ends: a repeat is dropped even if its kind differs.
  void Edge(const std::string& from, const std::string& to, const char* kind = "") {
    if (!edges_.insert({from, to}).second) return;
    eng::Json e = {{"from", from}, {"to", to}};
    if (*kind) e["kind"] = kind;
    out_["edges"].push_back(std::move(e));
  }

  // Every decision of the script is a node, reached or not, so a never-asked one shows.
  void AddDecisions() {
    auto add = [&](const std::string& id, const std::vector<std::string>& labels) {
      std::string all;
      for (const std::string& l : labels) all += (all.empty() ? "" : " | ") + l;
      Node(id, "decision", all);
      for (size_t k = 0; k < labels.size(); ++k) {
        // Answer numbers are one-based: the second answer of choicesDatas[0] is choicesDatas[0]#2.
        // Decide builds the same ids.
        Node(id + "#" + std::to_string(k + 1), "answer", labels[k]);
        Edge(id, id + "#" + std::to_string(k + 1));
      }
    };
    for (size_t i = 0; i < s_.choicesDatas.size(); ++i) {
      std::vector<std::string> labels;
      const ChoicesData& m = s_.choicesDatas[i];
      // The same cap as in Walk, so every answer that Decide links already has its labelled node
      // here.
      for (size_t k = 0; k < m.choices.size() && k < (m.is2Choice ? 2u : 3u); ++k)
        labels.push_back(m.choices[k].Choices);
      add("choicesDatas[" + std::to_string(i) + "]", labels);
    }
    for (size_t i = 0; i < s_.explainChoicesDatas.size(); ++i) {
      std::vector<std::string> labels;
      for (size_t k = 0; k < s_.explainChoicesDatas[i].choices.size() && k < 2; ++k)
        labels.push_back(s_.explainChoicesDatas[i].choices[k].Choices);
      add("explainChoicesDatas[" + std::to_string(i) + "]", labels);
    }
    for (size_t i = 0; i < s_.demandDatas.size(); ++i) {
      std::vector<std::string> labels;
      for (size_t k = 0; k < s_.demandDatas[i].demand.size() && k < 3; ++k)
        labels.push_back(s_.demandDatas[i].demand[k].demandName);
      add("demandDatas[" + std::to_string(i) + "]", labels);
    }
  }

  // The answers of a decision: where each one leads (nullptr: the current timeline goes on).
  void Decide(const eng::TimelineAsset& t, const std::string& id,
              const std::vector<const eng::TimelineAsset*>& leads, Counters after, bool& goesOn) {
    Edge(TimelineId(t), id);
    // Stays false unless some answer has no timeline of its own; a decision without answers
    // therefore ends the walk too.
    goesOn = false;
    for (size_t k = 0; k < leads.size(); ++k) {
      const std::string answer = id + "#" + std::to_string(k + 1);
      Edge(id, answer);
      if (const eng::TimelineAsset* lead = leads[k]) {
        Node(TimelineId(*lead), "timeline", lead->name);
        Edge(answer, TimelineId(*lead));
        Walk(*lead, 0, after);
      } else {
        Edge(answer, TimelineId(t), "resume");
        goesOn = true;
      }
    }
  }

  void Walk(const eng::TimelineAsset& t, size_t from, Counters c) {
    Node(TimelineId(t), "timeline", t.name);
    if (++steps_ > kMaxSteps) return;
    // A timeline is walked again only if it is entered with other counters, since those can pick
    // other decisions. This also ends loops that come back unchanged.
    if (!seen_.insert({&t, from, c.Key()}).second) return;
    const auto& events = t.events();
    for (size_t i = from; i < events.size(); ++i) {
      const eng::TimelineEvent& e = events[i];
      if (e.track >= t.tracks.size()) continue;
      const eng::TimelineTrack& track = t.tracks[e.track];
      if (e.kind == eng::TimelineEventKind::Marker) {
        if (e.item >= track.markers.size()) continue;
        auto* change = dynamic_cast<const ChangeTimeLineMarker*>(track.markers[e.item].get());
        if (!change) continue;
        if (const eng::TimelineAsset* next = change->DirectTimeLinePlayProperties.timeline.get()) {
          Node(TimelineId(*next), "timeline", next->name);
          Edge(TimelineId(t), TimelineId(*next));
          Walk(*next, 0, c);
        }
        // A switch marker ends this timeline's walk even when it names no timeline; later events
        // are not read.
        return;
      }
      if (e.kind != eng::TimelineEventKind::Signal || e.item >= track.signals.size()) continue;
      const eng::SignalEmitter& signal = track.signals[e.item];
      // Only signals aimed at this director count.
      if (signal.component.id() != s_.id()) continue;
      const std::string& op = signal.op;
      bool goesOn = true;
      if (op == "ShowChoices") {
        // A counter outside the list asks nothing, and the walk moves on with the counter
        // unchanged.
        if (c.CT < 0 || size_t(c.CT) >= s_.choicesDatas.size()) continue;
        const ChoicesData& m = s_.choicesDatas[size_t(c.CT)];
        std::vector<const eng::TimelineAsset*> leads;
        for (size_t k = 0; k < m.choices.size() && k < (m.is2Choice ? 2u : 3u); ++k)
          leads.push_back(m.choices[k].playable.get());
        Counters after = c;
        // Advanced before the answers are followed: with CT at 0 this asks choicesDatas[0], and
        // the next ShowChoices, in an answer's timeline or further on in this one, asks
        // choicesDatas[1].
        ++after.CT;
        Decide(t, "choicesDatas[" + std::to_string(c.CT) + "]", leads, after, goesOn);
        c = after;
      } else if (op == "ShowDemandExplainChoiceselction") {
        if (c.ET < 0 || size_t(c.ET) >= s_.explainChoicesDatas.size()) continue;
        const ExplainChoice& r = s_.explainChoicesDatas[size_t(c.ET)];
        std::vector<const eng::TimelineAsset*> leads;
        for (size_t k = 0; k < r.choices.size() && k < 2; ++k)
          leads.push_back(r.choices[k].playable.get());
        Counters after = c;
        ++after.ET;
        Decide(t, "explainChoicesDatas[" + std::to_string(c.ET) + "]", leads, after, goesOn);
        c = after;
      } else if (op == "ShowDemandChoices") {
        if (c.DT < 0 || size_t(c.DT) >= s_.demandDatas.size()) continue;
        const DemandData& m = s_.demandDatas[size_t(c.DT)];
        std::vector<const eng::TimelineAsset*> leads;
        for (size_t k = 0; k < m.demand.size() && k < 3; ++k)
          leads.push_back(m.demand[k].playable.get());
        Counters after = c;
        ++after.DT;
        Decide(t, "demandDatas[" + std::to_string(c.DT) + "]", leads, after, goesOn);
        c = after;
      } else if (op == "OnDirectPlayTimeline") {
        if (c.DPT < 0 || size_t(c.DPT) >= s_.DirectPlayableTimelines.size()) continue;
        const eng::TimelineAsset* next = s_.DirectPlayableTimelines[size_t(c.DPT)].get();
        ++c.DPT;
        // An empty entry still uses up its place in the list, and the current timeline goes on.
        if (!next) continue;
        Node(TimelineId(*next), "timeline", next->name);
        Edge(TimelineId(t), TimelineId(*next));
        Walk(*next, 0, c);
        return;
      } else if (op == "UpdateChoiceCounter" && signal.arg.kind == eng::ArgKind::Int) {
        // Taken unchecked; the range test at the next ShowChoices deals with a negative or too
        // large value.
        c.CT = signal.arg.i;
      } else if (op == "UpdateDemandCounter" && signal.arg.kind == eng::ArgKind::Int) {
        c.DT = signal.arg.i;
      }
      if (!goesOn) return;
      // The rest of the timeline depends only on the position and the counters, so it is dropped
      // if another branch has already gone on from here with the same ones.
      if (!seen_.insert({&t, i + 1, c.Key()}).second) return;
    }
  }

  static constexpr int kMaxSteps = 20000;  // a day whose switches loop stops growing here
  const SceneController& s_;
  eng::Json out_;
  std::set<std::string> nodes_;
  std::set<std::pair<std::string, std::string>> edges_;
  // Keyed by the asset's address, not its name, so timelines that share a node are still walked
  // separately.
  std::set<std::tuple<const eng::TimelineAsset*, size_t, std::tuple<int, int, int, int>>> seen_;
  // Counts calls of Walk, not events.
  int steps_ = 0;
};

}  // namespace

eng::Json DescribeDayFlow(const SceneController& director) {
  return Walker(director).Run();
}

}  // namespace game
