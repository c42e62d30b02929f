/*
 * Builds the two service sets, one wholly in memory and one backed by files, and picks the data
 * folder the second needs. It also holds the process-wide clock that event adapters read for their
 * time stamps.
 */
#include "engine/services/Services.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine/services/BasicAdapters.h"
#include "engine/services/EventAdapters.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SqlitePrefs.h"

namespace eng {

namespace {
// A function-local static is built on first use, so the clock can be set even during the start-up
// of other statics.
std::function<double()>& ServiceClock() {
  static std::function<double()> clock;
  return clock;
}
}  // namespace

void SetServiceClock(std::function<double()> clock) {
  ServiceClock() = std::move(clock);
}

double ServiceClockNow() {
  const auto& clock = ServiceClock();
  return clock ? clock() : 0.0;
}

Services Services::Recording(uint64_t seed) {
  Services services;
  services.prefs = std::make_unique<MemoryPrefs>();
  services.analytics = std::make_unique<RecordingAnalytics>();
  services.publisher = std::make_unique<RecordingPublisher>();
  services.haptics = std::make_unique<RecordingHaptics>();
  services.random = std::make_unique<SeededRandom>(seed);
  services.log = std::make_unique<MemoryLog>();
  return services;
}

Services Services::Persistent(const std::filesystem::path& dataDir, uint64_t seed) {
  Services services;
  // The log is made first because the file adapters may report while being constructed. Services
  // destroys its members in reverse order, so the log goes before prefs; the reporters hold it
  // weakly and still reach stderr.
  auto log = std::make_unique<MemoryLog>();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);  // a failure shows up as a prefs warning
  // Problems found while opening the files land in the log (and on stderr).
  services.prefs = std::make_unique<SqlitePrefs>(dataDir, log->WarningReporter());
  services.analytics = std::make_unique<FileAnalytics>(dataDir, log->WarningReporter());
  services.publisher = std::make_unique<FilePublisher>(dataDir, log->WarningReporter());
  services.haptics = std::make_unique<RecordingHaptics>();  // desktop builds have no motor
  services.random = std::make_unique<SeededRandom>(seed);
  services.log = std::move(log);
  return services;
}

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (overrideDir) {
    if (overrideDir->empty()) throw std::runtime_error("--data-dir needs a folder path");
    dir = *overrideDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME");
             xdg && *xdg && fs::path(xdg).is_absolute()) {
    dir = fs::path(xdg) / "deskbell";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share" / "deskbell";
  } else {
    throw std::runtime_error(
        "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
  }
  std::error_code ec;
  // One error code runs through the three steps, each skipped after a failure, so the message
  // names the first thing that went wrong.
  dir = fs::absolute(dir, ec);
  if (!ec) fs::create_directories(dir, ec);
  if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    throw std::runtime_error("cannot create data folder " + dir.string() + ": " + ec.message());
  }
  return dir;
}

}  // namespace eng
