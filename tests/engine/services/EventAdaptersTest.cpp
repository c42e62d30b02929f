// Analytics and publisher adapters: in-memory events and their JSON lines.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/services/EventAdapters.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// A last piece without a line break still counts as a line, so a half-written event would show up
// in the result.
std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(file));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Installs a fixed service clock for one test.
struct FixedClock {
  explicit FixedClock(double t) {
    // Copies t, because the installed function is called after this constructor has returned.
    eng::SetServiceClock([t] { return t; });
  }
  // An empty function removes the clock. Left installed, it would carry its time into later tests,
  // and the first check of the next test relies on reading zero.
  ~FixedClock() { eng::SetServiceClock({}); }
};

TEST(EventAdaptersTest, ServiceClockReadsZeroUntilInstalled) {
  EXPECT_EQ(eng::ServiceClockNow(), 0.0);
  FixedClock clock(4.5);
  EXPECT_EQ(eng::ServiceClockNow(), 4.5);
}

// Covers both forms of each call: without a number the line carries null, and with one it carries
// the number. The events kept in memory must agree with the file.
TEST(EventAdaptersTest, AnalyticsWritesOneLinePerEvent) {
  TempDir dir;
  FixedClock clock(1.5);
  eng::FileAnalytics analytics(dir.path());
  EXPECT_FALSE(analytics.Initialized());
  analytics.Initialize();
  EXPECT_TRUE(analytics.Initialized());
  analytics.Design("ui:open_map");
  analytics.Design("budget:spent", 2.25);
  analytics.Progression("start", "level_001");
  analytics.Progression("complete", "level_001", 120);

  // The file is read while analytics is still open, so every event must have reached it without
  // waiting for the destructor.
  EXPECT_EQ(
      Lines(dir.path() / "analytics.jsonl"),
      (std::vector<std::string>{
          R"({"t":1.5,"kind":"design","id":"ui:open_map","value":null})",
          R"({"t":1.5,"kind":"design","id":"budget:spent","value":2.25})",
          R"({"t":1.5,"kind":"progression","status":"start","id":"level_001","score":null})",
          R"({"t":1.5,"kind":"progression","status":"complete","id":"level_001","score":120})",
      }));
  const auto& events = analytics.Events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].kind, "design");
  EXPECT_EQ(events[1].value, 2.25);
  EXPECT_EQ(events[3].status, "complete");
  EXPECT_EQ(events[3].score, 120);
  EXPECT_EQ(events[3].t, 1.5);
}

TEST(EventAdaptersTest, PublisherAppendsAfterEarlierRunsAndClosesACutLine) {
  TempDir dir;
  const fs::path file = dir.path() / "publisher.jsonl";
  // The last line is cut off and has no line break. The publisher has to add one before its first
  // event, or "setup" would be glued to the fragment and both would be lost to a line reader.
  WriteFile(file, "{\"t\":0,\"call\":\"setup\",\"mission\":null}\n{\"t\":1,\"ca");  // crashed run
  FixedClock clock(2);
  eng::FilePublisher publisher(dir.path());
  publisher.Setup();
  publisher.MissionStarted(1);
  publisher.MissionCompleted(1);
  publisher.MissionFailed(2);

  // The fragment stays in the file as it was. The time prints as 2.0 because it is a double, while
  // the mission is a whole number.
  EXPECT_EQ(Lines(file), (std::vector<std::string>{
                             R"({"t":0,"call":"setup","mission":null})",
                             R"({"t":1,"ca)",
                             R"({"t":2.0,"call":"setup","mission":null})",
                             R"({"t":2.0,"call":"started","mission":1})",
                             R"({"t":2.0,"call":"completed","mission":1})",
                             R"({"t":2.0,"call":"failed","mission":2})",
                         }));
  // The file now has six lines, but Events() holds only the four of this run; earlier lines are
  // not read back.
  ASSERT_EQ(publisher.Events().size(), 4u);
  EXPECT_EQ(publisher.Events()[0].mission, std::nullopt);
  EXPECT_EQ(publisher.Events()[3].call, "failed");
  EXPECT_EQ(publisher.Events()[3].mission, 2);
}

// Losing the file must not lose the events or flood the log: two failed writes give one problem
// line, and both events can still be read from memory.
TEST(EventAdaptersTest, UnwritableLogIsReportedOnceAndEventsStayInMemory) {
  TempDir dir;
  fs::create_directory(dir.path() / "analytics.jsonl");  // a folder where the file should be
  std::vector<std::string> problems;
  // The reporter refers to problems, which is declared first and so outlives analytics.
  eng::FileAnalytics analytics(dir.path(),
                               [&](const std::string& line) { problems.push_back(line); });
  analytics.Design("a");
  analytics.Design("b");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("analytics.jsonl"), std::string::npos) << problems[0];
  EXPECT_EQ(analytics.Events().size(), 2u);
}

}  // namespace
