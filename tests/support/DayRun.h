#pragma once
// One built-in day played by the real game binary, headless: a content root holding the
// built-in content with a boot scene whose only day is the day under test, a fresh data folder,
// and what the run left behind (transcript, warnings of the log, dump).
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct DayRun {
  int exitCode = -1;
  std::vector<std::string> transcript;
  std::vector<std::string> problems;  // the log's lines other than [info]
  nlohmann::json dump;

  int Count(const std::string& part) const;
  // Seconds of the nth transcript line containing `part`; -1 when none.
  double TimeOf(const std::string& part, int nth = 0) const;
  bool Active(const std::string& path) const;
  int Rank() const;
  int ScenesLoaded(const std::string& scene) const;
  // The day came to its end: the completion screen is up, or it was left (paid or replayed)
  // and the day loaded again.
  bool CompletedOrPlayedAgain(const std::string& day) const;
  // The transcript and the log, for failure messages.
  std::string All() const;
};

std::vector<std::string> Lines(const std::filesystem::path& file);

// Changes made to a day's file before the run: (pattern, replacement) pairs, each of which
// must change something.
using DayEdits = std::vector<std::pair<std::string, std::string>>;

// A content root under `dir` whose boot scene goes straight to `day`.
std::filesystem::path DayContent(const std::filesystem::path& dir, const std::string& day,
                                 const DayEdits& edits = {});

// Plays `day` with the given command-line options and `--input` script (none when empty).
DayRun PlayDay(const std::string& name, const std::string& day, const std::string& options,
               const std::string& input = "", const DayEdits& edits = {});

// `deskbell check` of the content root made for `day`; its output is the run's transcript.
DayRun CheckDay(const std::string& name, const std::string& day, const DayEdits& edits = {});

}  // namespace test_support
