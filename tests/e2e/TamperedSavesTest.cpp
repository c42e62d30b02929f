// Saved values a player (or a broken disk) could have tampered with: the game never crashes,
// never loads a scene outside its build list, and plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/SqlitePrefs.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;

// Wraps the items in the object form {"list": [...]} that the cases save as text.
std::string List(const nlohmann::json& items) {
  return nlohmann::json{{"list", items}}.dump();
}

// As numbers the entries run from 0 to 99999 without repeats. As names they cycle through Day00 to
// Day04, so i = 7 gives Day02 and each name occurs 20,000 times.
std::string ManyEntries(bool numbers) {
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < 100000; ++i)
    items.push_back(numbers ? nlohmann::json(i) : nlohmann::json("Day0" + std::to_string(i % 5)));
  return List(items);
}

// tamper is applied on top of the save that Played makes, so a case needs to change only the keys
// it is about. readOnly takes away write access after saving.
struct Case {
  const char* what;
  std::function<void(eng::SqlitePrefs&)> tamper;
  bool readOnly = false;
};

// The boot object's day list entry for a saved `level`.
std::string DayOfLevel(size_t level) {
  // The last argument lets the content hold comments. Broken content throws and so fails the test.
  const nlohmann::json boot = nlohmann::json::parse(
      std::ifstream(std::string(DESKBELL_DEFAULT_CONTENT_DIR) + "/scenes/Boot.json"), nullptr, true,
      true);
  std::string day;
  // A std::function, because the walk has to call itself by name. It searches the whole tree, so
  // it does not depend on where in the scene the list stands.
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      // level counts from 0, so level 2 gives the third entry. A level past the end leaves day
      // empty.
      if (auto it = j.find("levelName"); it != j.end() && it->is_array() && level < it->size())
        day = (*it)[level].get<std::string>();
      for (const auto& [key, value] : j.items()) find(value);
    } else if (j.is_array()) {
      for (const auto& value : j) find(value);
    }
  };
  find(boot);
  return day;
}

// Whether this machine can trace a program's file opens (strace present and tracing allowed).
bool CanTraceOpens() {
  // The probe runs once per process and its answer is kept for the cases that follow.
  static const bool can = std::system("strace -f -qq -o /dev/null true >/dev/null 2>&1") == 0;
  return can;
}

// Every path of a traced run's opens (strace -f output) that lies outside `allowed` folders and
// the system's own files (libraries, devices, the loader's and TLS configuration).
std::vector<std::string> OpenedOutside(const std::string& trace,
                                       const std::vector<fs::path>& allowed) {
  static const char* kSystem[] = {"/lib/",         "/lib64/",      "/usr/lib/",   "/usr/lib64/",
                                  "/usr/share/",   "/dev/",        "/sys/",       "/proc/",
                                  "/etc/ld.so.",   "/etc/gnutls/", "/etc/fonts/", "/etc/ssl/",
                                  "/etc/localtime"};
  std::vector<std::string> outside;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    // "open" also finds openat and openat2. The result of the call is not looked at, so a failed
    // attempt to open a path counts as well.
    const size_t call = line.find("open");
    if (call == std::string::npos && line.find("creat(") == std::string::npos) continue;
    // The path is the first quoted text of the line: openat(AT_FDCWD, "/tmp/x", O_RDONLY) gives
    // /tmp/x. Lines without a complete pair of quotes are skipped.
    const size_t q0 = line.find('"');
    const size_t q1 = q0 == std::string::npos ? q0 : line.find('"', q0 + 1);
    if (q1 == std::string::npos) continue;
    // Folds ".." before the prefix tests. Otherwise /lib/../etc/passwd would pass as a path under
    // /lib/; folded, it is /etc/passwd and is reported.
    const std::string path = fs::path(line.substr(q0 + 1, q1 - q0 - 1)).lexically_normal();
    bool ok = false;
    for (const char* root : kSystem) ok = ok || path.rfind(root, 0) == 0;
    for (const fs::path& root : allowed) {
      const std::string r = fs::path(root).lexically_normal().string();
      // The slash added after the folder name keeps /tmp/database from passing as part of
      // /tmp/data.
      ok = ok || path == r || path.rfind(r + (r.back() == '/' ? "" : "/"), 0) == 0;
    }
    if (!ok) outside.push_back(path);
  }
  return outside;
}

// A player who has finished the intro and is on day 2.
void Played(eng::SqlitePrefs& p) {
  p.SetInt("isGameFirstTimeOpen", 1);
  p.SetInt("ISPlayIntro_1", 1);
  p.SetInt("level", 2);
  p.SetInt("scoreValue", 5000);
  p.SetInt("SchoolRank", 9000);
  p.SetString("sound", "ON");
  p.SetString("haptic", "ON");
}

// A test's parameter is an index into this table, and its name is made from the first field.
const Case kCases[] = {
    {"lists naming paths and unknown scenes",
     [](eng::SqlitePrefs& p) {
       p.SetString("RejectionLevels",
                   List({"../../../etc/passwd", "/tmp/Day01", "Day01/../Boot", "NoSuchDay", ""}));
       p.SetString("MetaAssets", List({-1, INT_MAX, INT_MIN}));
     }},
    {"lists that are not lists",
     [](eng::SqlitePrefs& p) {
       // The brackets balance, so this is well-formed JSON that tries nesting depth, not syntax.
       // The 1e400 below is a number too large for a double.
       p.SetString("RejectionLevels", std::string(100000, '[') + std::string(100000, ']'));
       p.SetString("MetaAssets", "{\"list\": [1e400]}");
     }},
    {"lists of 100,000 entries",
     [](eng::SqlitePrefs& p) {
       p.SetString("RejectionLevels", ManyEntries(false));
       p.SetString("MetaAssets", ManyEntries(true));
     }},
    {"level at the top int limit", [](eng::SqlitePrefs& p) { p.SetInt("level", INT_MAX); }},
    {"level at the bottom int limit", [](eng::SqlitePrefs& p) { p.SetInt("level", INT_MIN); }},
    {"negative level", [](eng::SqlitePrefs& p) { p.SetInt("level", -4); }},
    {"ranks and counters at the int limits",
     [](eng::SqlitePrefs& p) {
       p.SetInt("SchoolRank", INT_MIN);
       for (const char* key : {"scoreValue", "diamond", "StudentCount", "TeacherCount", "Like",
                               "DisLike", "maxteacher", "maxstudent", "StudentHappiness"})
         p.SetInt(key, INT_MAX);
       p.SetInt("TeacherHappiness", INT_MIN);
     }},
    {"funds as text",
     [](eng::SqlitePrefs& p) {
       // Removes the number Played saved, so the funds exist only as text.
       p.DeleteKey("scoreValue");
       p.SetString("scoreValue", "a lot of money");
       p.SetString("level", "3");
     }},
    {"a read-only data folder", [](eng::SqlitePrefs&) {}, true},
};

class TamperedSaves : public ::testing::TestWithParam<size_t> {};

TEST_P(TamperedSaves, TheGamePlaysOnInsideItsBuildList) {
  const Case& c = kCases[GetParam()];
  SCOPED_TRACE(c.what);
  TempDir dir;
  // Two folders, so that data can be closed to writing while the log and the dump still go to out.
  const fs::path data = dir.path() / "data", out = dir.path() / "out";
  fs::create_directories(data);
  fs::create_directories(out);
  {
    // The block ends the life of prefs before the game opens the same data and before its bytes
    // are read for comparison.
    eng::SqlitePrefs prefs(data, [](const std::string&) {});
    Played(prefs);
    c.tamper(prefs);
  }
  // The log is echoed so the warnings can be read.
  std::string cmd = "env -u DESKBELL_QUIET_LOG " + std::string(DESKBELL_BINARY) +
                    " --headless --autoplay --seconds 240" + " --data-dir " + data.string() +
                    " --dump " + (out / "dump.json").string() + " > " + (out / "log.txt").string() +
                    " 2>&1";
  // The hostile values must never make the game open a file outside its folders.
  const bool traced = CanTraceOpens();
  // The sanitizers' leak check cannot run under a tracer; other runs keep it.
  if (traced)
    cmd =
        "env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -e "
        "trace=open,openat,openat2,creat -o " +
        (out / "opens.txt").string() + " " + cmd;
  else
    std::cerr << "[note] strace cannot trace here: the opened files are not checked\n";
  std::string savedBytes;
  if (c.readOnly) {
    // Read after the last change made here, so any later difference would come from the game.
    savedBytes = ReadFile(data / "prefs.db");
    fs::permissions(data / "prefs.db",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder loses write access too, because SQLite would otherwise be able to create its
    // journal beside the database.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    // The game may run under another user id below, which still has to reach data through the
    // parent folder and write into out.
    fs::permissions(out, fs::perms::all);
    fs::permissions(dir.path(), fs::perms::all);
    // Root writes anywhere: run the game as an unprivileged user, as a player would be.
    if (::geteuid() == 0) cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups " + cmd;
  }
  const int status = std::system(cmd.c_str());
  // Must come before the first ASSERT: a failing one leaves the test at once, and the folder could
  // then not be emptied.
  if (c.readOnly) fs::permissions(data, fs::perms::owner_all);
  const std::string log = ReadFile(out / "log.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

  // A missing or broken dump does not throw here; the object check reports it together with the
  // log.
  const auto dump = nlohmann::json::parse(ReadFile(out / "dump.json"), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << log;
  // Shows that the game played its full 240 seconds; the 0.1 leaves room for rounding in the
  // clock.
  EXPECT_GE(dump["time"].get<double>(), 239.9);
  const nlohmann::json content = nlohmann::json::parse(
      std::ifstream(std::string(DESKBELL_DEFAULT_CONTENT_DIR) + "/scenes.json"), nullptr, true,
      true);
  std::set<std::string> buildList;
  for (const auto& name : content["scenes"]) buildList.insert(name.get<std::string>());
  for (const auto& scene : dump["scenes_loaded"])
    EXPECT_TRUE(buildList.count(scene.get<std::string>())) << scene;
  EXPECT_GE(dump["scenes_loaded"].size(), 2u) << log;  // past the boot scene
  if (traced) {
    // The game may open its content, its data and the folder that takes the dump.
    const std::vector<std::string> outside =
        OpenedOutside(ReadFile(out / "opens.txt"), {DESKBELL_DEFAULT_CONTENT_DIR, data, out});
    EXPECT_TRUE(outside.empty()) << "opened outside the game's folders: "
                                 << ::testing::PrintToString(outside);
  }

  if (c.readOnly) {
    // Played from the saved day, said once, and nothing written.
    ASSERT_GE(dump["scenes_loaded"].size(), 2u);
    // Entry 0 is the boot scene and entry 1 the one loaded after it. It matches only if the saved
    // level 2 was read although nothing can be written.
    EXPECT_EQ(dump["scenes_loaded"][1], DayOfLevel(2)) << log;
    size_t said = 0;
    // Each search starts one past the last hit, so the loop counts all occurrences; a warning
    // repeated at every save would give more than 1.
    for (size_t at = log.find("will not be saved this session"); at != std::string::npos;
         at = log.find("will not be saved this session", at + 1))
      ++said;
    EXPECT_EQ(said, 1u) << log;
    EXPECT_EQ(ReadFile(data / "prefs.db"), savedBytes);
  }
}

// The range follows the size of the table, so a new case becomes a test by itself.
INSTANTIATE_TEST_SUITE_P(EachTamper, TamperedSaves, ::testing::Range<size_t>(0, std::size(kCases)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           // GoogleTest allows only letters, digits and underscores here, so
                           // "negative level" becomes negative_level. Names must also be unique:
                           // two texts that differ only in punctuation would clash.
                           std::string name = kCases[info.param].what;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
