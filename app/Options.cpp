/*
 * Turns the command line into an Options value, or into nothing and a one-line reason.
 * ParseOptions makes two passes over the problem: a loop reads the words, checks each value alone
 * and notes which modes were asked for, then the code after the loop picks the mode and refuses
 * combinations that do not fit it. Because of that split, options may come in any order, apart
 * from the check and explore commands. Numbers go through ParseNumber.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>

#include "game/shell/StartOptions.h"

namespace app {

// This text is kept by hand apart from the parser, so a new option has to be added both here and
// in ParseOptions.
const char* UsageText() {
  return "usage:\n"
         "  deskbell [--data-dir DIR] [--content DIR] [--seed N]                 play in a window\n"
         "           [--seconds S] [--screenshots DIR] [--screenshot-every S]\n"
         "           [--day NAME] [--set KEY=VALUE]...\n"
         "  deskbell --headless [--data-dir DIR] [--content DIR] [--seed N] [--fps N]\n"
         "           [--screen WxH] [--input FILE] [--seconds S] [--until-scene NAME]\n"
         "           [--dump FILE] [--screenshots DIR] [--screenshot-every S] [--transcript]\n"
         "           [--autoplay] [--day NAME] [--set KEY=VALUE]...\n"
         "  deskbell check [--content DIR]                                       validate content\n"
         "  deskbell explore [--content DIR] [--runs N] [--seconds S] [--day NAME]  autoplay runs\n"
         "           [--jobs J] [--json FILE] [--html FILE] [--seed N] [--set KEY=VALUE]...\n"
         "  deskbell --help | --version\n";
}

namespace {
// Succeeds only if the whole text is one number that fits T. "12x", an empty text, a leading space
// or plus sign, and a value too large for T all fail, and so does a minus sign when T is unsigned.
// Range limits are left to the caller.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

// A repeated option replaces its earlier value, except --set, which adds to the list. The first
// error ends the parse.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  o.contentDir = DESKBELL_DEFAULT_CONTENT;
  // exploreOnly records that an option reserved for explore was seen; it can be judged only once
  // the mode is known.
  bool headless = false, check = false, explore = false, exploreOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // as an option. The word is taken whatever it looks like: in "--data-dir --headless" the
    // folder is named "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    // Returns at once, so words after --help are not checked, while a bad option before it has
    // already failed. --version works the same way.
    if (arg == "--help" || arg == "-h") {
      o.mode = Options::Mode::Help;
      return o;
    } else if (arg == "--version") {
      o.mode = Options::Mode::Version;
      // A command counts only as the first word; anywhere else "check" falls through to the
      // unknown option error.
      return o;
    } else if (arg == "check" && i == 1) {
      check = true;
    } else if (arg == "explore" && i == 1) {
      explore = true;
    } else if (arg == "--runs") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.runs) || o.runs < 1 || o.runs > 100000)
        return error = "--runs takes a number of runs from 1 to 100000", std::nullopt;
      exploreOnly = true;
    } else if (arg == "--jobs") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.jobs) || o.jobs < 1 || o.jobs > 256)
        return error = "--jobs takes a number of processes from 1 to 256", std::nullopt;
      exploreOnly = true;
    } else if (arg == "--json") {
      if (!value(v)) return std::nullopt;
      o.jsonFile = v;
      exploreOnly = true;
    } else if (arg == "--html") {
      if (!value(v)) return std::nullopt;
      o.htmlFile = v;
      exploreOnly = true;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--transcript") {
      o.transcript = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (arg == "--content") {
      if (!value(v)) return std::nullopt;
      o.contentDir = v;
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed))
        return error = "--seed takes a whole number, not " + v, std::nullopt;
    } else if (arg == "--fps") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000)
        return error = "--fps takes a number of frames per second from 1 to 1000", std::nullopt;
    } else if (arg == "--screen") {
      if (!value(v)) return std::nullopt;
      // Splits at the first x: "540x960" gives 540 and 960. "540x960x2" is refused because "960x2"
      // is not a number.
      auto x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.screenWidth) ||
          !ParseNumber(v.substr(x + 1), o.screenHeight) || o.screenWidth < 16 ||
          o.screenHeight < 16 || o.screenWidth > 8192 || o.screenHeight > 8192)
        return error = "--screen takes WIDTHxHEIGHT in pixels, e.g. 540x960", std::nullopt;
    } else if (arg == "--input") {
      if (!value(v)) return std::nullopt;
      o.inputFile = v;
    } else if (arg == "--seconds") {
      if (!value(v)) return std::nullopt;
      double s = 0;
      if (!ParseNumber(v, s) || s < 0)
        return error = "--seconds takes a number of seconds", std::nullopt;
      o.seconds = s;
    } else if (arg == "--until-scene") {
      if (!value(v)) return std::nullopt;
      o.untilScene = v;
    } else if (arg == "--dump") {
      if (!value(v)) return std::nullopt;
      o.dumpFile = v;
    } else if (arg == "--screenshots") {
      if (!value(v)) return std::nullopt;
      o.screenshotDir = v;
    } else if (arg == "--screenshot-every") {
      if (!value(v)) return std::nullopt;
      // The headless loop adds this interval to the time of the next shot, so zero would never
      // move that time forward.
      if (!ParseNumber(v, o.screenshotEvery) || o.screenshotEvery <= 0)
        return error = "--screenshot-every takes a positive number of seconds", std::nullopt;
    } else if (arg == "--day") {
      if (!value(v)) return std::nullopt;
      o.startDay = v;
    } else if (arg == "--set") {
      if (!value(v)) return std::nullopt;
      // Splits at the first equals sign, so the value may hold more of them: "a=b=c" is key "a"
      // with value "b=c". "a=" passes on an empty value, and "=5" is refused for its empty key.
      const auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0)
        return error = "--set takes KEY=VALUE, e.g. --set scoreValue=1200", std::nullopt;
      std::string key = v.substr(0, eq), text = v.substr(eq + 1);
      // Checked before it is stored, so seeds holds only pairs that CheckSavedValue accepted.
      if (!game::CheckSavedValue(key, text, error)) return std::nullopt;
      o.seeds.emplace_back(std::move(key), std::move(text));
    } else {
      error = "unknown option " + arg + " (see deskbell --help)";
      return std::nullopt;
    }
  }
  // This comes before the mode is chosen, so the options are refused for a window, a headless run
  // and check alike.
  if (exploreOnly && !explore)
    return error = "--runs, --jobs, --json and --html belong to deskbell explore", std::nullopt;
  if (explore) {
    o.mode = Options::Mode::Explore;
    if (headless || check) return error = "explore does not combine with --headless", std::nullopt;
    // These options steer or record a single run, while explore plays many. --seconds, --day,
    // --seed and --set are left out of the test because explore takes them.
    bool runOnly =
        o.inputFile || o.untilScene || o.dumpFile || o.screenshotDir || o.transcript || o.autoplay;
    if (runOnly)
      return error =
                 "explore takes --content, --runs, --seconds, --day, --jobs, --json, --html, "
                 "--seed and --set",
             std::nullopt;
  } else if (check) {
    o.mode = Options::Mode::Check;
    if (headless) return error = "check does not combine with --headless", std::nullopt;
    if (o.startDay || !o.seeds.empty())
      return error = "check does not combine with --day or --set", std::nullopt;
  } else if (headless) {
    o.mode = Options::Mode::Headless;
  } else {
    // A window also takes --seconds and --screenshots (to look at or compare a session).
    bool headlessOnly = o.inputFile || o.untilScene || o.dumpFile || o.transcript || o.autoplay;
    // mode is not set on this path and keeps its default, Play.
    if (headlessOnly) return error = "this option needs --headless", std::nullopt;
  }
  return o;
}

}  // namespace app
