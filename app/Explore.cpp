// deskbell explore: many seeded autoplay runs, each in a process of its own (a crash or a hang
// of one run is reported, not inherited), and what they covered, day by day.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "app/Commands.h"
#include "app/Explore.h"
#include "app/GameHost.h"
#include "app/Presenter.h"
#include "engine/core/Transcript.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Autoplay.h"
#include "game/hub/ResourceManager.h"
#include "game/story/DayFlow.h"
#include "game/story/SceneController.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr double kStuckAfter = 60;  // seconds of game time with nothing noticed, no scene change

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// What a transcript line tells about the day: a screen the player sees or a minigame.
std::string ScreenOf(const std::string& line) {
  for (const char* screen : {"video report", "popularity screen", "completion screen",
                             "failure screen", "tap to continue", "next button", "black screen"})
    if (line == screen) return line;
  // Popup lines that differ after this prefix collapse into one name, so the report counts them
  // together; the empty result below means the line is no screen.
  if (StartsWith(line, "warning popup")) return "warning popup";
  if (StartsWith(line, "screen ")) return line;
  return {};
}

// One stay in a scene. An end below zero marks the visit as still open, and closeVisit relies on
// that to fill in the closing values once.
struct Visit {
  std::string day;
  double start = 0, end = -1;
  ordered_json answers = ordered_json::array();  // {"decision", "answer", "of", "label"}
  std::set<std::string> screens, minigames;
  int funds = 0, level = 0;
  bool left = false;  // another scene came after it
};

ordered_json VisitJson(const Visit& v) {
  ordered_json j;
  j["day"] = v.day;
  j["start"] = v.start;
  j["end"] = v.end;
  j["left"] = v.left;
  j["funds"] = v.funds;
  j["level"] = v.level;
  j["answers"] = v.answers;
  j["screens"] = v.screens;
  j["minigames"] = v.minigames;
  return j;
}

}  // namespace

ordered_json PlayExploreRun(const Options& base, uint64_t seed, const fs::path& dataDir) {
  Options o = base;
  o.seed = seed;
  o.dataDir = dataDir;
  o.autoplay = true;
  ordered_json run;
  run["seed"] = seed;
  run["outcome"] = "ok";
  // The host exists before Boot, so the listeners below are in place when the first scenes load.
  GameHost host(o);
  eng::Engine& engine = host.engine();

  // Created on the first capture, so a run that takes no picture never sets up a renderer.
  // Declared after host, it is destroyed before the engine it was given.
  std::unique_ptr<Presenter> presenter;
  std::string drawError;
  engine.System<eng::ScreenCapture>().SetProvider([&](const fs::path& path, std::string& why) {
    if (!presenter) {
      auto renderer = eng::Renderer::CreateHeadless(o.screenWidth, o.screenHeight, &drawError);
      if (!renderer) return why = "cannot draw headless: " + drawError, false;
      presenter = std::make_unique<Presenter>(engine, std::move(renderer), o.contentDir);
    }
    presenter->DrawFrame();
    return presenter->renderer().SavePNG(path, &why);
  });

  std::vector<Visit> visits;
  ordered_json flows = ordered_json::object();
  double lastNews = 0;
  bool wrapped = false;
  std::set<std::string> seenDays;
  // Money and level are read at the moment of closing. A second call changes nothing because end
  // is already set, so the call after the frame loop is harmless when the last visit is closed.
  auto closeVisit = [&](double now) {
    if (visits.empty() || visits.back().end >= 0) return;
    Visit& v = visits.back();
    v.end = now;
    v.funds = engine.prefs().GetInt(game::ResourceManager::Money);
    v.level = engine.prefs().GetInt(game::ResourceManager::Level);
  };
  host.scenes().AddSceneLoadedListener([&](const std::string& name) {
    const double now = engine.time().unscaledTime;
    lastNews = now;
    eng::NoteForPlayer("scene " + name);
    if (!visits.empty()) {
      closeVisit(now);
      visits.back().left = true;
      // Back at a day this run already left: the story has gone round once.
      if (visits.back().day != name && seenDays.count(name)) wrapped = true;
    }
    // Inserted after the wrap test, otherwise a day would look already seen on its first load.
    // Days A, B, A set wrapped at the third load; A, A does not, since that is a reload.
    seenDays.insert(name);
    Visit v;
    v.day = name;
    v.start = now;
    visits.push_back(std::move(v));
    if (!flows.contains(name))
      if (game::SceneController* d = game::SceneController::Live())
        flows[name] = game::DescribeDayFlow(*d);
  });
  engine.System<eng::Transcript>().AddListener([&](const eng::Transcript::Line& line) {
    lastNews = line.t;
    if (visits.empty()) return;
    Visit& v = visits.back();
    const std::string& text = line.text;
    if (StartsWith(text, "answer ")) {
      // "answer choicesDatas[0]: 2 of 2, Vegetables first"
      const size_t colon = text.find("]: ");
      // In the example colon is 21, so the decision is the 15 characters from 7,
      // "choicesDatas[0]". sscanf reads 2 and 2, and the label is what follows the first comma and
      // space, so later commas stay in it. A line without both numbers is ignored.
      int index = 0, of = 0;
      if (colon == std::string::npos ||
          std::sscanf(text.c_str() + colon + 3, "%d of %d", &index, &of) != 2)
        return;
      const size_t comma = text.find(", ", colon);
      v.answers.push_back({{"decision", text.substr(7, colon + 1 - 7)},
                           {"answer", index},
                           {"of", of},
                           {"label", comma == std::string::npos ? "" : text.substr(comma + 2)}});
    } else if (StartsWith(text, "minigame ")) {
      v.minigames.insert(text.substr(9));
    } else if (std::string screen = ScreenOf(text); !screen.empty()) {
      v.screens.insert(screen);
    }
  });

  std::string error;
  if (!host.Boot(error)) {
    run["outcome"] = "error";
    run["errors"] = ordered_json::array({error});
    return run;
  }
  eng::AutoPlayer autoplayer(engine, seed);
  const float dt = 1.0f / float(o.fps);
  const double seconds = o.seconds.value_or(1200.0);
  // The small subtraction keeps rounding noise from adding a frame: 1200 s at 60 fps is 72000, and
  // a product of 72000.0000001 would otherwise be rounded up to 72001.
  const uint64_t frames = uint64_t(std::ceil(seconds * o.fps - 1e-6));
  for (uint64_t frame = 0; frame < frames; ++frame) {
    autoplayer.BeforeFrame();
    engine.Tick(dt);
    const double now = engine.time().unscaledTime;
    // News at 100 s and none since makes the run stuck on the first frame later than 160 s.
    if (now - lastNews > kStuckAfter) {
      run["outcome"] = "stuck";
      run["stuckAt"] = now;
      break;
    }
    // With --day the run is about that day: it ends when the day is left.
    if (o.startDay && visits.size() > 2 && visits[visits.size() - 2].day == *o.startDay) {
      // With visits Start, Day, Next the size is 3 and the one before last is the day. Next is
      // dropped, so the closeVisit below meets a closed visit and changes nothing.
      visits.pop_back();  // the scene after it has only just loaded
      break;
    }
    if (wrapped) break;
  }
  // Closes the visit still open when time ran out, the run got stuck or the story wrapped; its
  // left stays false, so the report does not count it as finished.
  closeVisit(engine.time().unscaledTime);
  run["time"] = engine.time().unscaledTime;
  if (run["outcome"] == "stuck" && !visits.empty()) run["stuckOn"] = visits.back().day;
  run["visits"] = ordered_json::array();
  for (const Visit& v : visits) run["visits"].push_back(VisitJson(v));
  run["flows"] = std::move(flows);
  // Logged warnings and errors leave the outcome at ok, so callers have to look at this list too.
  ordered_json problems = ordered_json::array();
  for (const std::string& line : engine.log().Lines())
    if (StartsWith(line, "[warn] ") || StartsWith(line, "[error] ")) problems.push_back(line);
  run["errors"] = std::move(problems);
  return run;
}

namespace {

struct Child {
  pid_t pid;
  uint64_t seed;
  fs::path dir;
};

// Reads the whole file and joins its last lines: with 15 lines and a limit of 12 it starts at
// index 3. A file that cannot be opened gives an empty string.
std::string Tail(const fs::path& file, size_t lines) {
  std::ifstream in(file);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  std::string out;
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
    out += (out.empty() ? "" : "\n") + all[i];
  return out;
}

// Runs one seed in a child process; the child writes its report to dir/run.json.
pid_t Spawn(const Options& options, uint64_t seed, const fs::path& dir) {
  // Text still buffered at the fork would be copied into the child and written twice.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // The child: its log goes to a file of its own, kept for a crash report.
  const int log = ::open((dir / "log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) {
    ::dup2(log, 1);
    ::dup2(log, 2);
    ::close(log);
  }
  int status = 0;
  try {
    const ordered_json run = PlayExploreRun(options, seed, dir / "data");
    // The temporary stream closes at the end of this statement, so the report is written out
    // before _exit.
    std::ofstream(dir / "run.json") << run.dump() << "\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "deskbell: %s\n", e.what());
    status = 3;
  }
  // _exit skips the stdio flush as well as the exit handlers inherited from the parent, so
  // buffered log text has to be pushed out here.
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace

// Keeps up to jobs children running, collects them in whatever order they end and reports in seed
// order. Returns 1 when a run had trouble, or when runs cannot be started or a report file cannot
// be opened.
int RunExplore(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  int jobs = options.jobs;
  // hardware_concurrency may return 0 when the number is not known; the clamp turns that into one
  // job.
  if (jobs <= 0) jobs = int(std::clamp(std::thread::hardware_concurrency(), 1u, 32u));
  // mkdtemp writes the chosen name over the X characters, so this must be a writable array, not a
  // pointer to a literal.
  char pattern[] = "/tmp/deskbell-explore-XXXXXX";
  if (!::mkdtemp(pattern)) {
    std::fprintf(stderr, "deskbell: cannot make a scratch folder for the runs\n");
    return 1;
  }
  const fs::path scratch = pattern;

  // A slot that is never filled stays null, and SummariseRuns skips it.
  std::vector<ordered_json> runs(size_t(options.runs));
  std::vector<Child> children;
  int next = 0, done = 0, troubled = 0;
  auto progress = [&] {
    std::fprintf(stderr, "\rexplore: %d/%d runs done, %d with trouble", done, options.runs,
                 troubled);
    std::fflush(stderr);
  };
  progress();
  while (done < options.runs) {
    while (int(children.size()) < jobs && next < options.runs) {
      const uint64_t seed = options.seed + uint64_t(next);
      const fs::path dir = scratch / std::to_string(seed);
      fs::create_directories(dir);
      const pid_t pid = Spawn(options, seed, dir);
      if (pid < 0) {
        std::fprintf(stderr, "\ndeskbell: cannot start a run\n");
        return 1;
      }
      children.push_back({pid, seed, dir});
      ++next;
    }
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) break;
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const Child& c) { return c.pid == pid; });
    if (it == children.end()) continue;
    // Seeds are handed out consecutively, so with a base seed of 7 the child with seed 9 fills
    // slot 2.
    const size_t index = size_t(it->seed - options.seed);
    ordered_json run;
    std::ifstream in(it->dir / "run.json");
    // A report counts only after exit status 0. Parsing without exceptions yields a discarded
    // value for broken JSON, and a run left null fails the object test, so both land in the
    // crashed branch.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && in)
      run = ordered_json::parse(in, nullptr, false);
    if (run.is_discarded() || !run.is_object() || !run.contains("outcome")) {
      run = ordered_json::object();
      run["seed"] = it->seed;
      run["outcome"] = "crashed";
      run["how"] = WIFSIGNALED(status) ? std::string("signal ") + ::strsignal(WTERMSIG(status))
                                       : "exit status " + std::to_string(WEXITSTATUS(status));
      run["log"] = Tail(it->dir / "log.txt", 12);
    }
    if (run["outcome"] != "ok" || !run.value("errors", ordered_json::array()).empty()) ++troubled;
    runs[index] = std::move(run);
    std::error_code ec;
    fs::remove_all(it->dir, ec);
    // Last use of the iterator: erase invalidates it, so the folder had to be removed first.
    children.erase(it);
    ++done;
    progress();
  }
  std::fprintf(stderr, "\n");
  std::error_code ec;
  fs::remove_all(scratch, ec);

  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const ExploreReport report = SummariseRuns(runs, wall);
  std::fputs(ReportText(report).c_str(), stdout);
  if (options.jsonFile) {
    std::ofstream out(*options.jsonFile);
    if (!out)
      return std::fprintf(stderr, "deskbell: cannot write %s\n", options.jsonFile->c_str()), 1;
    out << report.json.dump(2) << "\n";
  }
  if (options.htmlFile) {
    std::ofstream out(*options.htmlFile);
    if (!out)
      return std::fprintf(stderr, "deskbell: cannot write %s\n", options.htmlFile->c_str()), 1;
    out << ReportHtml(report);
  }
  return report.troubled ? 1 : 0;
}

}  // namespace app
