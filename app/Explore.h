#pragma once
// deskbell explore: one seeded autoplay run's record, and the report over many runs.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// Plays one autoplay run with `seed` in `dataDir` and tells what it met, per scene visited:
// {"seed", "outcome": "ok"|"stuck"|"error", "time", "visits": [{"day", "start", "end", "left",
//  "funds", "level", "answers": [{"decision", "answer", "of", "label"}], "screens",
//  "minigames"}], "flows": {DAY: flow}, "errors": [log lines]}.
nlohmann::ordered_json PlayExploreRun(const Options& options, uint64_t seed,
                                      const std::filesystem::path& dataDir);

struct ExploreReport {
  nlohmann::ordered_json json;  // what --json writes
  bool troubled = false;        // a run got stuck, crashed or logged a content problem
};

// Runs in seed order ("outcome": "crashed" for a run that did not come back); `wallSeconds`
// the time the whole exploration took.
ExploreReport SummariseRuns(const std::vector<nlohmann::ordered_json>& runs, double wallSeconds);
std::string ReportText(const ExploreReport& report);
// One self-contained page: each day's flow as a graph coloured by how often it was played.
std::string ReportHtml(const ExploreReport& report);

}  // namespace app
