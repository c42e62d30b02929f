// What `deskbell check` reports about scanner and look-around scene data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/ContentCheck.h"

namespace {

// Matches the content errors of one faulty scene against a fixed list, one to one and in any
// order. An error that matches is taken out of the found list, so a missing entry and a leftover
// error both fail the test with their text.
TEST(ScannerLookCheck, EachFaultIsNamedWithItsObjectAndField) {
  struct Expected {
    std::string field, part;  // the place is the component's JSON pointer plus the field
  };
  const std::vector<Expected> expected = {
      {"cam", "ThiefScannerScript on Scanner: `cam` is missing"},
      {"posStore", "ThiefScannerScript on Scanner: `posStore` has no path points"},
      {"cam", "ThiefScannerScript on Scanner: `cam` has no ScanFillScript panel"},
      {"cam", "ThiefScannerScript on Scanner: `cam` finds 1 suspects tagged Thief"},
      {"cam", "ScannerCamGame on Beam: `cam` finds 1 pupils tagged Thief for 3 cases"},
      {"StudentLetGO", "ScannerCamGame on Beam: `StudentLetGO` has 2 entries for 3 cases"},
      {"circleFillImage", "ExamCheatingMinigame on Rig: `circleFillImage` is missing"},
      {"circleFillImage", "counts on dotsLength 3 but the scene has 2 targets tagged CheatStud"},
      {"studIndex", "ChangeKissinganimation on Pair: `studIndex` has no box collider to catch"},
      {"right", "SwipeCheckScript on Swipe: `right` has no reaction timeline for case 2"},
  };
  std::vector<eng::ContentError> found =
      eng::CheckContent(DESKBELL_FIXTURES "/minigames/lookcheck");
  for (const Expected& x : expected) {
    // The slash before the field keeps `cam` from matching a longer name that merely ends in it.
    auto it = std::find_if(found.begin(), found.end(), [&](const eng::ContentError& e) {
      return e.where.rfind("/objects/", 0) == 0 && e.where.ends_with("/" + x.field) &&
             e.message.find(x.part) != std::string::npos;
    });
    // A missing entry is reported and the loop goes on, so one run shows all the differences.
    if (it == found.end()) {
      ADD_FAILURE() << "missing: " << x.field << " " << x.part;
      continue;
    }
    EXPECT_EQ(it->file, "scenes/Faulty.json");
    EXPECT_FALSE(it->warning);
    // Several entries share the field `cam`; erasing the match keeps one error from answering for
    // two of them.
    found.erase(it);
  }
  for (const eng::ContentError& e : found) ADD_FAILURE() << "unexpected: " << e.ToString();
}

}  // namespace
