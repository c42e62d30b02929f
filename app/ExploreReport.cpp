// The report of deskbell explore: per day, what the runs met and how often; as text, JSON and
// one HTML page that draws each day's flow.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "app/Explore.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// Starts inverted, with lo above hi, which is how empty() knows that nothing was added; the first
// Add sets both ends to the same value. Json gives null when empty, so readers must test for that
// before taking min or max.
struct Range {
  int lo = INT_MAX, hi = INT_MIN;
  void Add(int v) { lo = std::min(lo, v), hi = std::max(hi, v); }
  bool empty() const { return lo > hi; }
  ordered_json Json() const {
    return empty() ? ordered_json(nullptr) : ordered_json({{"min", lo}, {"max", hi}});
  }
  std::string Text() const {
    if (empty()) return "-";
    return lo == hi ? std::to_string(lo) : std::to_string(lo) + ".." + std::to_string(hi);
  }
};

// labels and taken run in parallel; answer number k sits at index k - 1. Fit grows both together
// and never shrinks them, so earlier counts survive.
struct Decision {
  std::vector<std::string> labels;
  std::vector<int> taken;
  void Fit(size_t n) {
    if (labels.size() < n) labels.resize(n), taken.resize(n);
  }
};

// Totals for one scene name over the runs. runs is a set because a run may visit the day more than
// once, while visits and finished count visits.
struct Day {
  std::string name;
  std::set<uint64_t> runs;
  int visits = 0, finished = 0;
  Range funds, level;
  std::map<std::string, Decision> decisions;
  std::vector<std::string> decisionOrder;
  std::map<std::string, int> screens, minigames;  // runs that met each
  ordered_json flow;
  // The map sorts by id, so decisionOrder keeps the order of first appearance. New decisions have
  // to enter through here, or they would be missing from the report.
  Decision& At(const std::string& id) {
    if (!decisions.count(id)) decisionOrder.push_back(id);
    return decisions[id];
  }
};

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// n is a limit in bytes and must be at least 1. Thirty plain letters with n = 26 become 25 letters
// and an ellipsis. If the cut falls inside a UTF-8 character it moves back to that character's
// first byte, so no half character is left.
std::string Short(const std::string& s, size_t n) {
  if (s.size() <= n) return s;
  size_t cut = n - 1;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
  return s.substr(0, cut) + "\xE2\x80\xA6";
}

}  // namespace

// Goes over the runs twice, then turns the totals into JSON. The first pass only fixes the order
// of the days; the second adds a run's flows before its visits, so labels and answers are known
// from the flow first. Entries that are not objects are skipped but still count in the number of
// runs.
ExploreReport SummariseRuns(const std::vector<ordered_json>& runs, double wallSeconds) {
  std::vector<Day> days;
  // Finds the day by name or appends it. The reference points into a vector, so it must not be
  // kept across another dayOf call, which may move the elements.
  auto dayOf = [&](const std::string& name) -> Day& {
    for (Day& d : days)
      if (d.name == name) return d;
    days.push_back({});
    days.back().name = name;
    return days.back();
  };
  ordered_json stuck = ordered_json::array(), crashed = ordered_json::array();
  std::map<std::string, ordered_json> errors;  // line -> {"count", "seeds"}
  std::vector<std::string> errorOrder;
  double gameSeconds = 0;
  // Days in the order the runs met them.
  for (const ordered_json& run : runs)
    if (run.is_object())
      for (const auto& v : run.value("visits", ordered_json::array())) dayOf(v.value("day", ""));
  for (const ordered_json& run : runs) {
    if (!run.is_object()) continue;
    const uint64_t seed = run.value("seed", uint64_t(0));
    const std::string outcome = run.value("outcome", "");
    gameSeconds += run.value("time", 0.0);
    if (outcome == "stuck")
      stuck.push_back(
          {{"seed", seed}, {"day", run.value("stuckOn", "")}, {"at", run.value("stuckAt", 0.0)}});
    if (outcome == "crashed")
      crashed.push_back(
          {{"seed", seed}, {"how", run.value("how", "")}, {"log", run.value("log", "")}});
    for (const auto& line : run.value("errors", ordered_json::array())) {
      const std::string text = line.get<std::string>();
      if (!errors.count(text)) {
        errorOrder.push_back(text);
        errors[text] = {{"line", text}, {"count", 0}, {"seeds", ordered_json::array()}};
      }
      ordered_json& e = errors[text];
      e["count"] = e["count"].get<int>() + 1;
      // The seed list stops at ten entries while count keeps rising.
      if (e["seeds"].size() < 10) e["seeds"].push_back(seed);
    }
    if (run.contains("flows"))
      for (const auto& [name, flow] : run["flows"].items()) {
        Day& d = dayOf(name);
        // The first flow seen for a day is used and later ones are ignored. Its decisions are
        // entered up front, so an answer that no run chose still shows up with a count of 0.
        if (d.flow.is_null()) {
          d.flow = flow;
          for (const auto& node : flow.value("nodes", ordered_json::array())) {
            const std::string id = node.value("id", "");
            if (node.value("kind", "") == "decision") d.At(id);
            if (node.value("kind", "") != "answer") continue;
            // An answer node's id is the decision's id, a # and a number from 1. With
            // "choicesDatas[0]#2" the decision is "choicesDatas[0]", k is 2, Fit makes room for
            // two answers and the label goes to index 1.
            const size_t hash = id.rfind('#');
            const size_t k = size_t(std::stoi(id.substr(hash + 1)));
            Decision& dec = d.At(id.substr(0, hash));
            dec.Fit(k);
            dec.labels[k - 1] = node.value("label", "");
          }
        }
      }
    // Fresh for each run, so a screen met in two visits to the same day adds 1, not 2. The key
    // joins day and name, so the same screen on another day counts there too.
    std::set<std::string> screensSeen, minigamesSeen;
    for (const auto& v : run.value("visits", ordered_json::array())) {
      Day& d = dayOf(v.value("day", ""));
      d.runs.insert(seed);
      ++d.visits;
      // Funds and level enter the ranges only for visits that were left; a visit cut off by the
      // end of the run would mix in the values of an unfinished day.
      if (v.value("left", false)) {
        ++d.finished;
        d.funds.Add(v.value("funds", 0));
        d.level.Add(v.value("level", 0));
      }
      for (const auto& a : v["answers"]) {
        Decision& dec = d.At(a.value("decision", ""));
        const int k = a.value("answer", 0), of = a.value("of", 0);
        // Answer numbers start at 1; a 0 would wrap to a huge index in the subtraction below.
        if (k < 1) continue;
        // Answer 2 of 3 makes room for three, so the third shows as not taken even when the day
        // has no flow.
        dec.Fit(size_t(std::max(k, of)));
        if (dec.labels[size_t(k - 1)].empty()) dec.labels[size_t(k - 1)] = a.value("label", "");
        ++dec.taken[size_t(k - 1)];
      }
      for (const auto& s : v["screens"])
        if (screensSeen.insert(d.name + "\n" + s.get<std::string>()).second)
          ++d.screens[s.get<std::string>()];
      for (const auto& m : v["minigames"])
        if (minigamesSeen.insert(d.name + "\n" + m.get<std::string>()).second)
          ++d.minigames[m.get<std::string>()];
    }
  }

  ExploreReport report;
  ordered_json& j = report.json;
  j["runs"] = runs.size();
  j["gameSeconds"] = gameSeconds;
  j["wallSeconds"] = wallSeconds;
  j["speed"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  j["days"] = ordered_json::array();
  int untaken = 0;
  for (Day& d : days) {
    ordered_json day;
    day["day"] = d.name;
    day["runs"] = d.runs.size();
    day["visits"] = d.visits;
    day["finished"] = d.finished;
    day["funds"] = d.funds.Json();
    day["level"] = d.level.Json();
    day["decisions"] = ordered_json::array();
    for (const std::string& id : d.decisionOrder) {
      const Decision& dec = d.decisions[id];
      ordered_json answers = ordered_json::array();
      for (size_t k = 0; k < dec.labels.size(); ++k) {
        answers.push_back({{"answer", k + 1}, {"label", dec.labels[k]}, {"taken", dec.taken[k]}});
        if (dec.taken[k] == 0) ++untaken;
      }
      day["decisions"].push_back({{"decision", id}, {"answers", answers}});
    }
    day["screens"] = d.screens;
    day["minigames"] = d.minigames;
    day["flow"] = d.flow.is_null() ? ordered_json::object() : d.flow;
    j["days"].push_back(std::move(day));
  }
  j["untakenAnswers"] = untaken;
  j["stuck"] = stuck;
  j["crashed"] = crashed;
  j["errors"] = ordered_json::array();
  for (const std::string& line : errorOrder) j["errors"].push_back(errors[line]);
  // Runs that failed to boot are covered through their error line; an untaken answer alone is no
  // trouble.
  report.troubled = !stuck.empty() || !crashed.empty() || !errorOrder.empty();
  return report;
}

// Builds the text from the JSON alone, so the numbers printed here come from the same data that
// --json writes.
std::string ReportText(const ExploreReport& report) {
  const ordered_json& j = report.json;
  std::ostringstream out;
  char line[256];
  for (const auto& day : j["days"]) {
    const auto range = [](const ordered_json& r) {
      if (r.is_null()) return std::string("-");
      const int lo = r["min"], hi = r["max"];
      return lo == hi ? std::to_string(lo) : std::to_string(lo) + ".." + std::to_string(hi);
    };
    std::snprintf(line, sizeof line, "%-12s runs %3d  finished %3d  funds %-12s level %s\n",
                  day["day"].get<std::string>().c_str(), day["runs"].get<int>(),
                  day["finished"].get<int>(), range(day["funds"]).c_str(),
                  range(day["level"]).c_str());
    out << line;
    for (const auto& dec : day["decisions"]) {
      out << "  " << dec["decision"].get<std::string>() << ":";
      const char* sep = " ";
      for (const auto& a : dec["answers"]) {
        out << sep << a["answer"].get<int>() << " \"" << a["label"].get<std::string>() << "\" "
            << a["taken"].get<int>() << (a["taken"] == 0 ? " (never)" : "");
        sep = " | ";
      }
      out << "\n";
    }
    // Prints nothing for an empty map; the names come sorted, since SummariseRuns kept them in a
    // std::map.
    auto list = [&](const char* what, const ordered_json& m) {
      if (m.empty()) return;
      out << "  " << what << ":";
      const char* sep = " ";
      for (const auto& [name, count] : m.items()) {
        out << sep << name << " " << count.get<int>();
        sep = ", ";
      }
      out << "\n";
    };
    list("screens", day["screens"]);
    list("minigames", day["minigames"]);
  }
  for (const auto& s : j["stuck"])
    out << "stuck: seed " << s["seed"].get<uint64_t>() << " on " << s["day"].get<std::string>()
        << " at " << s["at"].get<double>() << " s\n";
  for (const auto& c : j["crashed"])
    out << "crashed: seed " << c["seed"].get<uint64_t>() << " (" << c["how"].get<std::string>()
        << ")\n";
  for (const auto& e : j["errors"]) {
    out << "logged " << e["count"].get<int>() << "x (seed";
    for (const auto& s : e["seeds"]) out << " " << s.get<uint64_t>();
    out << "): " << e["line"].get<std::string>() << "\n";
  }
  std::snprintf(line, sizeof line,
                "%d runs, %.0f s of game time in %.1f s (%.0fx real time); %d answers never "
                "taken; %zu stuck, %zu crashed, %zu problems logged\n",
                j["runs"].get<int>(), j["gameSeconds"].get<double>(),
                j["wallSeconds"].get<double>(), j["speed"].get<double>(),
                j["untakenAnswers"].get<int>(), j["stuck"].size(), j["crashed"].size(),
                j["errors"].size());
  out << line;
  return out.str();
}

namespace {

// The flow as an SVG: timelines, decisions and answers in columns by their distance from the
// opening timeline; answers green when some run took them, red when none did.
std::string FlowSvg(const ordered_json& day) {
  const ordered_json& flow = day["flow"];
  if (!flow.contains("nodes") || flow["nodes"].empty())
    return "<p>No director in this scene: no flow to draw.</p>";
  // The keys have the same form as the ids of answer nodes, decision id, # and number, so a node
  // finds its count by its own id.
  std::map<std::string, int> taken;
  for (const auto& dec : day["decisions"])
    for (const auto& a : dec["answers"])
      taken[dec["decision"].get<std::string>() + "#" + std::to_string(a["answer"].get<int>())] =
          a["taken"];
  struct N {
    std::string id, kind, label;
    int column = -1, row = 0;
    bool reached = true;
  };
  std::vector<N> nodes;
  std::map<std::string, size_t> index;
  for (const auto& n : flow["nodes"]) {
    index[n["id"]] = nodes.size();
    nodes.push_back({n["id"], n["kind"], n["label"]});
  }
  // Resume edges are left out of the walk, so they do not affect the columns; they are still drawn
  // later, dashed.
  std::multimap<std::string, std::string> out;
  for (const auto& e : flow["edges"])
    if (e.value("kind", "") != "resume") out.emplace(e["from"], e["to"]);
  // Columns by breadth-first distance from the opening timeline; unreached nodes go last.
  const std::string start = "timeline:" + flow.value("start", "");
  // The vector serves as the queue and grows during the loop below, hence the index rather than
  // iterators.
  std::vector<std::string> queue;
  if (index.count(start)) {
    nodes[index[start]].column = 0;
    queue.push_back(start);
  }
  for (size_t q = 0; q < queue.size(); ++q) {
    // The opening timeline at 0 puts a decision it leads to at 1 and that decision's answers at 2.
    // A node keeps its first column, which is its shortest distance, and this also ends the walk
    // when the flow has loops.
    const int c = nodes[index[queue[q]]].column;
    auto [lo, hi] = out.equal_range(queue[q]);
    for (auto it = lo; it != hi; ++it)
      if (index.count(it->second) && nodes[index[it->second]].column < 0) {
        nodes[index[it->second]].column = c + 1;
        queue.push_back(it->second);
      }
  }
  // What the walk never reached goes below the rest: timelines, decisions, answers side by side.
  for (N& n : nodes)
    if (n.column < 0) {
      n.reached = false;
      n.column = n.kind == "timeline" ? 0 : n.kind == "decision" ? 1 : 2;
    }
  // Two passes share the row counters: reached nodes take the upper rows of a column and the rest
  // continue below. With two reached nodes in column 0, the first unreached timeline gets row 3.
  std::map<int, int> rows;
  int maxRows = 0;
  for (bool reached : {true, false})
    for (N& n : nodes)
      if (n.reached == reached) maxRows = std::max(maxRows, n.row = rows[n.column]++ + 1);
  // A node in column 2, row 3 gets x = 10 + 2 * 260 = 530 and y = 10 + 2 * 48 = 106. If no node
  // lies further right or lower, the picture is 750 wide and 164 high.
  const int w = 210, gap = 50, h = 34, vgap = 14;
  auto x = [&](const N& n) { return 10 + n.column * (w + gap); };
  auto y = [&](const N& n) { return 10 + (n.row - 1) * (h + vgap); };
  int width = 0;
  for (const N& n : nodes) width = std::max(width, x(n) + w + 10);
  const int height = 20 + maxRows * (h + vgap);
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" class=\"flow\"><defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" "
         "refY=\"5\" markerWidth=\"7\" markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 "
         "L0,10 z\" fill=\"#667\"/></marker></defs>\n";
  // Edges are written first, so that the node boxes are painted over them.
  for (const auto& e : flow["edges"]) {
    if (!index.count(e["from"]) || !index.count(e["to"])) continue;
    const N& a = nodes[index[e["from"]]];
    const N& b = nodes[index[e["to"]]];
    const bool resume = e.value("kind", "") == "resume";
    // The curve leaves the middle of a's right side and enters the middle of b's left side; the
    // control points 40 units out keep both ends horizontal.
    const int x1 = x(a) + w, y1 = y(a) + h / 2, x2 = x(b), y2 = y(b) + h / 2;
    svg << "<path d=\"M" << x1 << "," << y1 << " C" << x1 + 40 << "," << y1 << " " << x2 - 40 << ","
        << y2 << " " << x2 << "," << y2 << "\" fill=\"none\" stroke=\"#667\" "
        << (resume ? "stroke-dasharray=\"5,4\" " : "") << "marker-end=\"url(#arrow)\"/>\n";
  }
  for (const N& n : nodes) {
    std::string fill = "#dfe8f7", stroke = "#5577aa", note;
    if (n.kind == "answer") {
      // Looking up a missing id directly would add it to taken, and the decision nodes would then
      // count it as one more answer.
      const int t = taken.count(n.id) ? taken[n.id] : 0;
      fill = t ? "#c9efc9" : "#f7c9c9";
      stroke = t ? "#2e8b3a" : "#c0392b";
      note = " (" + std::to_string(t) + ")";
    } else if (n.kind == "decision") {
      int answers = 0, played = 0;
      // The # in the prefix keeps a decision from matching another whose id merely starts the
      // same. With three answers of which two were taken, played is 2 and the box is amber; 0
      // gives red and 3 gives green.
      for (const auto& [id, t] : taken)
        if (id.rfind(n.id + "#", 0) == 0) ++answers, played += t > 0;
      fill = played == 0 ? "#f7c9c9" : played < answers ? "#fbe3b5" : "#c9efc9";
      stroke = played == 0 ? "#c0392b" : played < answers ? "#c98a10" : "#2e8b3a";
    }
    // The count takes room from the label: a note of " (12)" is 5 long, so the label gets 21
    // bytes. The cap of 8 leaves it at least 18. The full label stays readable in the title
    // element.
    const std::string label =
        n.kind == "decision" ? n.id : Short(n.label, 26 - std::min<size_t>(note.size(), 8)) + note;
    svg << "<g class=\"node " << n.kind << "\"><title>" << Escape(n.id + ": " + n.label)
        << "</title><rect x=\"" << x(n) << "\" y=\"" << y(n) << "\" width=\"" << w << "\" height=\""
        << h << "\" rx=\"" << (n.kind == "timeline" ? 3 : 12) << "\" fill=\"" << fill
        << "\" stroke=\"" << stroke << "\"/><text x=\"" << x(n) + 8 << "\" y=\"" << y(n) + h / 2 + 5
        << "\">" << Escape(label) << "</text></g>\n";
  }
  svg << "</svg>";
  return svg.str();
}

}  // namespace

// Builds the page from the report's JSON, with styles and SVG inline. Names, labels and log lines
// go through Escape here; the output of FlowSvg is markup already and must not be escaped again.
std::string ReportHtml(const ExploreReport& report) {
  const ordered_json& j = report.json;
  std::ostringstream html;
  html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
          "<title>Deskbell exploration</title><style>\n"
          "body{font-family:DejaVu Sans,sans-serif;margin:24px;color:#223;background:#fbfbfd}\n"
          "h1{font-size:22px}h2{font-size:18px;margin-top:28px;border-bottom:1px solid #ccd}\n"
          "table{border-collapse:collapse;margin:6px 0}td,th{border:1px solid #ccd;padding:3px "
          "8px;font-size:13px;text-align:left}\n"
          ".never{background:#f7c9c9}.taken{background:#c9efc9}.trouble{color:#c0392b}\n"
          ".flow text{font-size:12px;fill:#223}.scroll{overflow-x:auto}\n"
          ".legend span{display:inline-block;padding:2px 8px;margin-right:6px;border:1px solid "
          "#999;border-radius:8px;font-size:12px}\n"
          "</style></head><body>\n<h1>Deskbell exploration</h1>\n";
  char summary[256];
  std::snprintf(summary, sizeof summary,
                "%d runs, %.0f s of game time in %.1f s (%.0fx real time); %d answers never "
                "taken.",
                j["runs"].get<int>(), j["gameSeconds"].get<double>(),
                j["wallSeconds"].get<double>(), j["speed"].get<double>(),
                j["untakenAnswers"].get<int>());
  html << "<p id=\"summary\">" << summary << "</p>\n";
  html << "<p class=\"legend\"><span style=\"background:#dfe8f7\">timeline</span><span "
          "class=\"taken\">played</span><span style=\"background:#fbe3b5\">partly "
          "played</span><span class=\"never\">never played</span> dashed: the answer keeps the "
          "timeline</p>\n";
  if (report.troubled) {
    html << "<h2 class=\"trouble\">Trouble</h2><ul>\n";
    for (const auto& s : j["stuck"])
      html << "<li>stuck: seed " << s["seed"].get<uint64_t>() << " on "
           << Escape(s["day"].get<std::string>()) << " at " << s["at"].get<double>() << " s</li>\n";
    for (const auto& c : j["crashed"])
      html << "<li>crashed: seed " << c["seed"].get<uint64_t>() << " ("
           << Escape(c["how"].get<std::string>()) << ")<pre>" << Escape(c["log"].get<std::string>())
           << "</pre></li>\n";
    for (const auto& e : j["errors"]) {
      html << "<li>logged " << e["count"].get<int>() << "&times; (seed";
      for (const auto& s : e["seeds"]) html << " " << s.get<uint64_t>();
      html << "): " << Escape(e["line"].get<std::string>()) << "</li>\n";
    }
    html << "</ul>\n";
  }
  for (const auto& day : j["days"]) {
    const std::string name = day["day"];
    html << "<section class=\"day\" id=\"day-" << Escape(name) << "\"><h2>" << Escape(name)
         << "</h2>\n<p>" << day["runs"].get<int>() << " runs reached it, "
         << day["finished"].get<int>() << " visits finished it";
    auto range = [](const ordered_json& r) {
      if (r.is_null()) return std::string("-");
      return std::to_string(r["min"].get<int>()) + " to " + std::to_string(r["max"].get<int>());
    };
    html << "; funds at its end " << range(day["funds"]) << ", level " << range(day["level"])
         << ".</p>\n";
    if (!day["decisions"].empty()) {
      html << "<table><tr><th>decision</th><th>answers (times taken)</th></tr>\n";
      for (const auto& dec : day["decisions"]) {
        html << "<tr><td>" << Escape(dec["decision"].get<std::string>()) << "</td><td>";
        for (const auto& a : dec["answers"])
          html << "<span class=\"" << (a["taken"] == 0 ? "never" : "taken") << "\">"
               << a["answer"].get<int>() << ". " << Escape(a["label"].get<std::string>()) << " ("
               << a["taken"].get<int>() << ")</span> ";
        html << "</td></tr>\n";
      }
      html << "</table>\n";
    }
    // The words serve both as JSON keys and as captions, so they have to match the keys
    // SummariseRuns writes.
    for (const char* what : {"screens", "minigames"}) {
      if (day[what].empty()) continue;
      html << "<p>" << what << ": ";
      const char* sep = "";
      for (const auto& [n, count] : day[what].items()) {
        html << sep << Escape(n) << " (" << count.get<int>() << ")";
        sep = ", ";
      }
      html << "</p>\n";
    }
    // The scroll wrapper gives a flow wider than the page its own scroll bar, so the rest of the
    // page keeps its width.
    html << "<div class=\"scroll\">" << FlowSvg(day) << "</div></section>\n";
  }
  html << "</body></html>\n";
  return html.str();
}

}  // namespace app
