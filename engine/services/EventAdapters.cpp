/*
 * Turns analytics and publisher calls into time-stamped events and, in the file-backed variants,
 * into lines of JSON. A recording method fills an event, stores it in its vector and then hands
 * the stored copy to the Recorded hook. The file classes override that hook to build a JSON line
 * and append it through JsonLinesFile. Memory is written first, so a disk failure costs only the
 * file copy.
 */
#include "engine/services/EventAdapters.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
// Keys stay in the order written, so every line reads t, kind/call, ...
using Json = nlohmann::ordered_json;

// An absent value becomes an explicit null, so the field still appears in the line.
template <typename T>
Json OrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}
}  // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path path, ProblemReporter report)
    : path_(std::move(path)), report_(std::move(report)) {
  // Append mode creates a missing file and keeps old lines; the "+" allows the read of the last
  // byte below.
  file_ = std::fopen(path_.c_str(), "a+b");
  if (!file_) {
    Fail("cannot open");
    return;
  }
  // A line cut short by a crash is closed off so it cannot swallow the next one.
  if (std::fseek(file_, -1, SEEK_END) == 0) {
    // An empty file never gets here, because seeking to one byte before its end fails. A file
    // ending in "}" without a newline gets one from the empty Append.
    const int last = std::fgetc(file_);
    std::fseek(file_, 0, SEEK_END);  // required between reading and writing
    if (last != EOF && last != '\n') Append("");
  }
}

JsonLinesFile::~JsonLinesFile() {
  if (file_) std::fclose(file_);
}

void JsonLinesFile::Append(const std::string& line) {
  if (!file_) return;
  // "a" mode writes at the end regardless of the read position.
  const bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                  std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  if (!ok) Fail("cannot write to");
}

void JsonLinesFile::Fail(const std::string& what) {
  // The message is built before fclose, which may change errno. Clearing file_ afterwards turns
  // later Append calls into no-ops, so a failure is reported once.
  const std::string line = "events: " + what + " " + path_.string() + " (" + std::strerror(errno) +
                           "); events are kept in memory only";
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (report_) {
    report_(line);
  } else {
    MemoryLog::EchoLine("[warn] " + line);
  }
}

void RecordingAnalytics::Progression(const std::string& status, const std::string& id,
                                     std::optional<int> score) {
  AnalyticsEvent event;
  event.t = ServiceClockNow();
  event.kind = "progression";
  event.status = status;
  event.id = id;
  event.score = score;
  events_.push_back(event);
  // The hook receives the stored element, not the local one; the reference holds only until the
  // next push_back.
  Recorded(events_.back());
}

void RecordingAnalytics::Design(const std::string& id, std::optional<double> value) {
  AnalyticsEvent event;
  event.t = ServiceClockNow();
  event.kind = "design";
  event.id = id;
  event.value = value;
  events_.push_back(event);
  Recorded(events_.back());
}

FileAnalytics::FileAnalytics(const std::filesystem::path& dataDir, ProblemReporter report)
    : file_(dataDir / "analytics.jsonl", std::move(report)) {}

std::string FileAnalytics::ToJsonLine(const AnalyticsEvent& event) {
  Json line;
  line["t"] = event.t;
  line["kind"] = event.kind;
  // A design event without a value gives {"t":0.0,"kind":"design","id":"x","value":null} when the
  // clock reads 0.
  if (event.kind == "progression") {
    line["status"] = event.status;
    line["id"] = event.id;
    line["score"] = OrNull(event.score);
  } else {
    line["id"] = event.id;
    line["value"] = OrNull(event.value);
  }
  // Replace, not throw, on invalid UTF-8 in an id.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void RecordingPublisher::Record(const char* call, std::optional<int> mission) {
  PublisherEvent event;
  event.t = ServiceClockNow();
  event.call = call;
  event.mission = mission;
  events_.push_back(event);
  Recorded(events_.back());
}

FilePublisher::FilePublisher(const std::filesystem::path& dataDir, ProblemReporter report)
    : file_(dataDir / "publisher.jsonl", std::move(report)) {}

std::string FilePublisher::ToJsonLine(const PublisherEvent& event) {
  Json line;
  line["t"] = event.t;
  line["call"] = event.call;
  line["mission"] = OrNull(event.mission);
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
