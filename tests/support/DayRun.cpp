#include "tests/support/DayRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace test_support {

namespace fs = std::filesystem;

int DayRun::Count(const std::string& part) const {
  return int(std::count_if(transcript.begin(), transcript.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

double DayRun::TimeOf(const std::string& part, int nth) const {
  for (const std::string& l : transcript)
    if (l.find(part) != std::string::npos && nth-- == 0) return std::atof(l.c_str() + 1);
  return -1;
}

bool DayRun::Active(const std::string& path) const {
  const auto& a = dump["active"];
  return std::find(a.begin(), a.end(), path) != a.end();
}

int DayRun::Rank() const {
  return dump["prefs"]["int"].value("SchoolRank", 0);
}

int DayRun::ScenesLoaded(const std::string& scene) const {
  const auto& s = dump["scenes_loaded"];
  return int(std::count(s.begin(), s.end(), scene));
}

bool DayRun::CompletedOrPlayedAgain(const std::string& day) const {
  return Active("HUD/Canvas/CompletionScreen") || Count("scene " + day) >= 2;
}

std::string DayRun::All() const {
  std::ostringstream out;
  for (const auto& l : transcript) out << l << "\n";
  for (const auto& l : problems) out << "log: " << l << "\n";
  return out.str();
}

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder for one run, named after the test's run.
fs::path RunFolder(const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / ("deskbell-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

int ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

fs::path DayContent(const fs::path& dir, const std::string& day, const DayEdits& edits) {
  const fs::path builtIn = DESKBELL_DEFAULT_CONTENT_DIR;
  const fs::path root = dir / "content";
  fs::create_directories(root / "scenes");
  for (const auto& entry : fs::directory_iterator(builtIn))
    if (entry.is_directory() && entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  std::string edited = ReadText(builtIn / "scenes" / (day + ".json"));
  for (const auto& [from, to] : edits) {
    const std::string before = edited;
    edited = std::regex_replace(edited, std::regex(from), to);
    EXPECT_NE(edited, before) << "the edit " << from << " changed nothing";
  }
  std::ofstream(root / "scenes" / (day + ".json")) << edited;
  std::string boot = ReadText(builtIn / "scenes" / "Boot.json");
  boot = std::regex_replace(boot, std::regex(R"("levelName": \[[^\]]*\])"),
                            "\"levelName\": [\"" + day + "\"]");
  boot = std::regex_replace(boot, std::regex(R"("isStartWithPlayIntro": true)"),
                            "\"isStartWithPlayIntro\": false");
  std::ofstream(root / "scenes" / "Boot.json") << boot;
  std::ofstream(root / "scenes.json") << "{ \"scenes\": [\"Boot\", \"" << day << "\"] }\n";
  return root;
}

DayRun PlayDay(const std::string& name, const std::string& day, const std::string& options,
               const std::string& input, const DayEdits& edits) {
  const fs::path dir = RunFolder(name);
  const fs::path content = DayContent(dir, day, edits);
  // Warnings are read from the log, so they must be echoed.
  std::string cmd = "env -u DESKBELL_QUIET_LOG " + std::string(DESKBELL_BINARY) +
                    " --headless --content " + content.string() + " --data-dir " +
                    (dir / "data").string() + " --dump " + (dir / "dump.json").string() +
                    " --transcript " + options;
  if (!input.empty()) {
    std::ofstream(dir / "input.json") << input;
    cmd += " --input " + (dir / "input.json").string();
  }
  cmd += " > " + (dir / "transcript.txt").string() + " 2> " + (dir / "log.txt").string();
  DayRun run;
  run.exitCode = ExitCode(std::system(cmd.c_str()));
  run.transcript = Lines(dir / "transcript.txt");
  for (const std::string& line : Lines(dir / "log.txt"))
    // The fixture plays the day as saved day 0, which the analytics wrapper refuses by rule, and
    // without the intro, where the principal is chosen.
    if (line.rfind("[info]", 0) != 0 &&
        line.find("Level num should start from 1") == std::string::npos &&
        line.find("no principal chosen yet") == std::string::npos)
      run.problems.push_back(line);
  std::ifstream dump(dir / "dump.json");
  if (dump) run.dump = nlohmann::json::parse(dump, nullptr, false);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return run;
}

DayRun CheckDay(const std::string& name, const std::string& day, const DayEdits& edits) {
  const fs::path dir = RunFolder(name);
  const fs::path content = DayContent(dir, day, edits);
  const std::string cmd = std::string(DESKBELL_BINARY) + " check --content " + content.string() +
                          " > " + (dir / "transcript.txt").string() + " 2>&1";
  DayRun run;
  run.exitCode = ExitCode(std::system(cmd.c_str()));
  run.transcript = Lines(dir / "transcript.txt");
  std::error_code ec;
  fs::remove_all(dir, ec);
  return run;
}

}  // namespace test_support
