#pragma once
// Analytics and publisher adapters. The recording ones keep events in memory; the file ones also
// append each event as one compact JSON line to a log in the data folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/BasicAdapters.h"
#include "engine/services/Services.h"

namespace eng {

// Append-only JSON-lines file, flushed after every line. A file that cannot be opened or written
// is reported once and then skipped; the in-memory events are unaffected.
class JsonLinesFile {
 public:
  JsonLinesFile(std::filesystem::path path, ProblemReporter report);
  ~JsonLinesFile();
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  void Append(const std::string& line);
  const std::filesystem::path& Path() const { return path_; }

 private:
  void Fail(const std::string& what);

  std::filesystem::path path_;
  ProblemReporter report_;
  std::FILE* file_ = nullptr;
};

class RecordingAnalytics : public Analytics {
 public:
  void Initialize() override { initialized_ = true; }
  void Progression(const std::string& status, const std::string& id,
                   std::optional<int> score = std::nullopt) override;
  void Design(const std::string& id, std::optional<double> value = std::nullopt) override;
  const std::vector<AnalyticsEvent>& Events() const override { return events_; }
  bool Initialized() const { return initialized_; }

 protected:
  virtual void Recorded(const AnalyticsEvent&) {}

 private:
  bool initialized_ = false;
  std::vector<AnalyticsEvent> events_;
};

// Writes <dataDir>/analytics.jsonl.
class FileAnalytics final : public RecordingAnalytics {
 public:
  FileAnalytics(const std::filesystem::path& dataDir, ProblemReporter report = {});
  // One event as its JSON line (no newline).
  static std::string ToJsonLine(const AnalyticsEvent& event);

 private:
  void Recorded(const AnalyticsEvent& event) override { file_.Append(ToJsonLine(event)); }
  JsonLinesFile file_;
};

class RecordingPublisher : public Publisher {
 public:
  void Setup() override { Record("setup", std::nullopt); }
  void MissionStarted(int mission) override { Record("started", mission); }
  void MissionCompleted(int mission) override { Record("completed", mission); }
  void MissionFailed(int mission) override { Record("failed", mission); }
  const std::vector<PublisherEvent>& Events() const override { return events_; }

 protected:
  virtual void Recorded(const PublisherEvent&) {}

 private:
  void Record(const char* call, std::optional<int> mission);
  std::vector<PublisherEvent> events_;
};

// Writes <dataDir>/publisher.jsonl.
class FilePublisher final : public RecordingPublisher {
 public:
  FilePublisher(const std::filesystem::path& dataDir, ProblemReporter report = {});
  static std::string ToJsonLine(const PublisherEvent& event);

 private:
  void Recorded(const PublisherEvent& event) override { file_.Append(ToJsonLine(event)); }
  JsonLinesFile file_;
};

}  // namespace eng
