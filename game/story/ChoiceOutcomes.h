#pragma once
// What a decision does to the school beyond the director's script steps: the day recorded when
// a request is rejected and the approval gate that refuses answers the school cannot afford or
// staff. The director and the choice panels call these; every saved value is read at the
// moment of the change (read, add, write), never cached.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/hub/ScriptRecords.h"

namespace game {

class UIManager;

namespace outcomes {

// The approval gate's warnings, in the order the gate checks them.
inline constexpr char kCriticalTeacherCount[] =
    "Critical teacher count. Can't approve request to maintain count.";
inline constexpr char kCriticalStudentCount[] =
    "Critical student count. Can't approve request to maintain count.";
inline constexpr char kDepletesFunds[] = "Approving this request will deplete funds!";
inline constexpr char kMaxTeacherCapacity[] =
    "Max teacher capacity reached. Upgrade school to increase capacity.";
inline constexpr char kMaxStudentCapacity[] =
    "Max student capacity reached. Upgrade school to increase capacity.";

// ---- the school's money and rejected days --------------------------------------------------

// The saved rejected days; an empty list, with a log line, when the saved text is not a list.
std::vector<std::string> SavedRejectedDays(eng::Engine& engine);
// Appends `scene` to the saved rejected days (and to the boot object's copy, which the boot
// replays from) unless every day is completed, the day is 0 or there is no boot object.
// Returns whether the day was recorded.
bool RecordRejectedDay(eng::Engine& engine, const std::string& scene);

// ---- the approval gate ----------------------------------------------------------------------

// The first warning that forbids approving an answer with the outcome `record`, checked against
// the saved staff, pupils, funds and capacities and the display's minimum counts; nullptr when
// the answer may be approved.
const char* ApprovalWarning(eng::Engine& engine, const UIManager& display,
                            const ProtocolValue& record);

}  // namespace outcomes
}  // namespace game
