#include "game/story/ChoiceOutcomes.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <exception>

#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/shell/LevelController.h"
#include "game/util/JsonHelper.h"

namespace game::outcomes {

namespace {
using R = ResourceManager;
}  // namespace

// ---- the school's money and rejected days --------------------------------------------------

std::vector<std::string> SavedRejectedDays(eng::Engine& engine) {
  const std::string saved = engine.prefs().GetString(R::RejectionLevels);
  if (saved.empty()) return {};  // the first run writes the empty text
  try {
    return JsonHelper::Deserialize<std::string>(saved);
  } catch (const std::exception& error) {
    engine.log().Warn(std::string("\"") + R::RejectionLevels + "\" is not a saved list (" +
                      error.what() + "); the rejected days start again from none");
    return {};
  }
}

bool RecordRejectedDay(eng::Engine& engine, const std::string& scene) {
  LevelController* boot = LevelController::instance.get();
  if (!boot || boot->IsAllLevelCompleted || engine.prefs().GetInt(R::Level) <= 0) return false;
  // The boot object's list is the whole list (loaded from the save at boot, or configured in
  // the boot scene); rebuilding it from the saved text would drop a configured one.
  std::vector<std::string> days = boot->rejectLevelName;
  days.push_back(scene);
  engine.prefs().SetString(R::RejectionLevels, JsonHelper::Serialize(days));
  boot->rejectLevelName = std::move(days);
  return true;
}

// ---- the approval gate ----------------------------------------------------------------------

const char* ApprovalWarning(eng::Engine& engine, const UIManager& display,
                            const ProtocolValue& record) {
  const eng::Prefs& prefs = engine.prefs();
  // Sums of saved values and scene data stay exact in 64 bits.
  const int64_t teachers = int64_t(prefs.GetInt(R::TeacherCount)) + record.teacherCount;
  const int64_t students = int64_t(prefs.GetInt(R::StudentCount)) + record.studentCount;
  const int64_t money = int64_t(record.approveAmount) + record.cost_plusAmount +
                        record.tutionFeeAmount + record.teacherCostAmount;
  if (teachers < display.minTeacher) return kCriticalTeacherCount;
  if (students < display.minStudent) return kCriticalStudentCount;
  if (money <= 0 && -money >= school::SavedFunds(engine)) return kDepletesFunds;
  if (prefs.GetInt(R::MAX_TEACHER) < teachers) return kMaxTeacherCapacity;
  if (prefs.GetInt(R::MAX_STUDENT) < students) return kMaxStudentCapacity;
  return nullptr;
}

}  // namespace game::outcomes
