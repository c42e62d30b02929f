// `deskbell check` on the slapstick days: the day played as day 14 and incomplete punishments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened comes back as an empty string, not as an error.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The built-in content with `day` as the only day (so it is the one played as day 14), its
// scene text passed through `edit`.
class OneDay {
 public:
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's folders.
  OneDay(const std::string& name, const std::string& day,
         const std::function<std::string(std::string)>& edit = {}) {
    dir_ =
        fs::temp_directory_path() / ("deskbell-check-" + name + "-" + std::to_string(::getpid()));
    // Leftovers must go first: creating a symlink whose name already exists throws.
    fs::remove_all(dir_);
    const fs::path builtIn = DESKBELL_DEFAULT_CONTENT_DIR;
    fs::create_directories(dir_ / "scenes");
    // Other content folders are linked, not copied, while `scenes` is a real folder, so the files
    // written below never touch the built-in content.
    for (const auto& entry : fs::directory_iterator(builtIn))
      if (entry.is_directory() && entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
    std::string scene = Read(builtIn / "scenes" / (day + ".json"));
    // An empty std::function tests false, so without `edit` the scene is copied unchanged.
    if (edit) scene = edit(scene);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // check reads it.
    std::ofstream(dir_ / "scenes" / (day + ".json")) << scene;
    // The intro is not in this build list, so the boot goes straight to the day.
    const std::string boot = std::regex_replace(
        std::regex_replace(Read(builtIn / "scenes" / "Boot.json"),
                           std::regex(R"("levelName": \[[^\]]*\])"),
                           "\"levelName\": [\"" + day + "\"]"),
        std::regex(R"("isStartWithPlayIntro": true)"), "\"isStartWithPlayIntro\": false");
    std::ofstream(dir_ / "scenes" / "Boot.json") << boot;
    // For GymGames this writes { "scenes": ["Boot", "GymGames"] }.
    std::ofstream(dir_ / "scenes.json") << "{ \"scenes\": [\"Boot\", \"" << day << "\"] }\n";
  }
  ~OneDay() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which would end the process from a
    // destructor. Symlinks are removed themselves, not followed.
    fs::remove_all(dir_, ec);
  }
  // Exit status and output of the check.
  std::pair<int, std::string> Check() const {
    const std::string cmd =
        std::string(DESKBELL_BINARY) + " check --content " + dir_.string() + " 2>&1";
    // The deleter closes the pipe if reading throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    // Ownership is released first, so the pipe is closed once and its wait status is kept.
    const int status = pclose(pipe.release());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
  }

 private:
  fs::path dir_;
};

TEST(PunishmentCheck, WarnsWhenTheDayPlayedAsDay14CountsGamesWithoutACounter) {
  {
    // The temporary OneDay lives until the end of this statement: its folder exists during the
    // check and is gone before the expectations run.
    const auto [code, out] = OneDay("glove14", "FoamGlove").Check();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(
        out.find("scenes/FoamGlove.json: Director: warning: this day is played as level 14 and "
                 "finishes punishments, but has no MultiplePunishmentLevel14"),
        std::string::npos)
        << out;
  }
  {
    const auto [code, out] = OneDay("gym14", "GymGames").Check();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("0 errors, 0 warnings"), std::string::npos) << out;
  }
  {
    // One direct timeline is one too few to hand on twice.
    const auto [code, out] =
        OneDay("gym14-short", "GymGames", [](std::string s) {
          // The pattern includes the closing bracket, so only an entry at the end of a list is
          // dropped: `"a", "timeline:GymGames_Boop" ]` becomes `"a" ]`.
          return std::regex_replace(s, std::regex(R"(, "timeline:GymGames_Boop" \])"), " ]");
        }).Check();
    EXPECT_NE(out.find("fewer than two entries left"), std::string::npos) << out;
  }
}

TEST(PunishmentCheck, NamesTheObjectFieldAndReasonOfIncompletePunishments) {
  const auto [code, out] =
      OneDay("broken", "FoamGlove", [](std::string s) {
        // One replacement breaks two fields, so a single run has to report both.
        return std::regex_replace(s, std::regex(R"("slap_Punishment": "controller:PunishSlap")"),
                                  R"("slap_Punishment": "controller:Applicant",
               "LerpProgressBar": "@HUD/Canvas/Punishments/SlapUI/Hint#Text")");
      }).Check();
  // Errors give exit status 1, whereas the warning in the test above leaves it 0.
  EXPECT_EQ(code, 1) << out;
  for (const char* line :
       {"SwipeLogger on HUD/Canvas/Punishments/SlapUI: LerpProgressBar is not a progress bar",
        "SwipeLogger on HUD/Canvas/Punishments/SlapUI: slap_Punishment (Applicant) has no state "
        "\"RightToLeftSlap\""})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

}  // namespace
