// The sample content folder plays headless and shows each toolkit piece working.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace {

std::string RunDeskbell(const std::string& args, int& exitCode) {
  test_support::TempDir dir;
  const std::filesystem::path out = dir.path() / "out.txt";
  const std::string cmd = std::string(DESKBELL_BINARY) + " " + args + " --data-dir " +
                          (dir.path() / "data").string() + " > " + out.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return test_support::ReadFile(out);
}

const std::string kSamples = std::string(DESKBELL_DEFAULT_CONTENT_DIR) + "/samples";

TEST(ToolkitSample, ContentChecksClean) {
  int code = 0;
  const std::string out = RunDeskbell("check --content " + kSamples, code);
  EXPECT_EQ(code, 0) << out;
}

TEST(ToolkitSample, FiveSecondsHeadlessShowEachPiece) {
  int code = 0;
  const std::string out =
      RunDeskbell("--headless --content " + kSamples + " --seconds 5 --transcript", code);
  ASSERT_EQ(code, 0) << out;
  for (const char* line : {
           "scene Toolkit",
           // the currency sample's buttons
           "SampleScript Small: Result --> short(1K)  long(1 Thousand)  exponent(1+e3)   "
           "SaveAbleString --> 1,3",
           "SampleScript Small: Result --> short(0)  llong(0)",
           "SampleScript Small: Result --> short(250K)",
           "SampleScript Small: Result --> True",
           "SampleScript Big: Result --> short(1.5aa)  long(1.5 Quadrillion)",
           "SampleScript Big: Divide failed: Attempted to divide by zero.",
           "SampleScript Big: Result --> False",
           // hub, rings, coins, web
           "toolkit: time loop 7 fired (1)",
           "toolkit: time loop 7 fired (3)",
           "toolkit: second loop refused",
           "toolkit: ring list a b c a; ring array back from the start: c",
           "toolkit: empty ring",
           "toolkit: coins: 9999 9999, 12345 12.35k, 1500000 1.5M, billion x 2.5 = 2500000000.0",
           "toolkit: coin overflow",
           "toolkit: web http://127.0.0.1:9/hello: ConnectionError",
           "toolkit: web ftp://127.0.0.1/secret.txt: Refused",
           "toolkit: hub heard the game pause",
           "toolkit: hub heard the game resume",
           "toolkit: hub rebroadcast",
           // effects and motions
           "toolkit: click effect done",
           "toolkit: shake done, z rotation back to",
           "toolkit: tween queue step 3 of 3 done",
           "toolkit: shine passed",
           "toolkit: fade shown",
           "toolkit: fade hidden",
           "toolkit: gone: Sparkles",
           "toolkit: gone: Burst",
           "toolkit: spin ran down to 0.0",
           "toolkit: wave at",
           "toolkit: banner pass done",
           // the screen switch
           "toolkit: switching to the shop; UI input off",
           "screen Shop",
           "toolkit: shop greets: Welcome to the shop!",
           "toolkit: switch done; UI input on",
           "toolkit: Buy pressed",
           "toolkit: back at the menu",
       })
    EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;
  // The press made while the switch ran found UI input off: one purchase only.
  EXPECT_EQ(out.find("Buy pressed"), out.rfind("Buy pressed")) << out;
  // Dividing by zero is the only failure of the tour.
  EXPECT_EQ(out.find("failed:"), out.rfind("failed:")) << out;
}

}  // namespace
