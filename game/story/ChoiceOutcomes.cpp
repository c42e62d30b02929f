#include "game/story/ChoiceOutcomes.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <exception>

#include "game/shell/LevelController.h"
#include "game/shell/ResourceManager.h"
#include "game/status/CameraVideoPanel.h"
#include "game/status/LikeDislikeManage.h"
#include "game/status/PopularityPanel.h"
#include "game/story/Dialogue.h"
#include "game/story/UIManager.h"
#include "game/util/JsonHelper.h"

namespace game::outcomes {

namespace {

using R = ResourceManager;

int ClampToInt(long long value) {
  return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text = text;
}

// A whole number with an optional sign and nothing else around it.
bool ParseWholeNumber(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [stop, error] = std::from_chars(begin, end, out);
  return begin != end && error == std::errc() && stop == end;
}

}  // namespace

// ---- the school's money and rejected days --------------------------------------------------

int SavedFunds(eng::Engine& engine) {
  const eng::Prefs& prefs = engine.prefs();
  if (prefs.HasInt(R::Money) || !prefs.HasString(R::Money)) return prefs.GetInt(R::Money);
  const std::string text = prefs.GetString(R::Money);
  int funds = 0;
  if (ParseWholeNumber(text, funds)) return funds;
  engine.log().Warn(std::string("\"") + R::Money + "\" holds \"" + text +
                    "\", not a whole number; the funds read as 0");
  return 0;
}

int BookFunds(eng::Engine& engine, long long change) {
  const int funds = ClampToInt(SavedFunds(engine) + change);
  if (UIManager* ui = UIManager::Instance.get())
    if (InSceneScreen* panel = ui->InScenePanel.get())
      SetText(panel->MoneyText, std::to_string(funds));
  engine.prefs().SetInt(R::Money, funds);
  return funds;
}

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
  std::vector<std::string> days = SavedRejectedDays(engine);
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
  if (money <= 0 && -money >= SavedFunds(engine)) return kDepletesFunds;
  if (prefs.GetInt(R::MAX_TEACHER) < teachers) return kMaxTeacherCapacity;
  if (prefs.GetInt(R::MAX_STUDENT) < students) return kMaxStudentCapacity;
  return nullptr;
}

// ---- the video report and the rejected-demand screen ----------------------------------------

// The spaces inside the brackets line the coloured counts up under the report's frame; the
// red teacher line has one more.
std::string TuitionFeeText(int studentCount) {
  const std::string count = std::to_string(studentCount);
  return studentCount < 0 ? "Tution fee : (         <color=#E50E0E>" + count + "</color> quit)"
                          : "Tution fee : (         <color=#00FF00>+" + count + "</color> join)";
}

std::string TeacherCostText(int teacherCount) {
  const std::string count = std::to_string(teacherCount);
  return teacherCount < 0 ? "Teacher cost : (          <color=#E50E0E>" + count + "</color> quit)"
                          : "Teacher cost : (         <color=#00FF00>+" + count + "</color> join)";
}

void ShowAmount(eng::Text* infoText, int amount) {
  CameraVideoPanel::ChangeTextColorInVideoScreen(infoText, amount);
}

void FillVideoReport(CameraVideoPanel& report, const ProtocolValue& outcome) {
  report.SetLevelProtocolValue(outcome);
}

void SetLevelProtocolValue(const ProtocolValue& outcome) {
  UIManager* ui = UIManager::Instance.get();
  if (CameraVideoPanel* report = ui ? ui->CameraTVPanel.get() : nullptr)
    FillVideoReport(*report, outcome);
}

void ShowDemandRejection(PopularityPanel& screen, const ProtocolValue& outcome) {
  const int s = outcome.studentHappiness;
  const int t = outcome.teacherHappiness;
  LikeDislikeManage* counter = screen.likeDislikeManage.get();
  if (counter) counter->SetLikeDisLikeValue(s, t);
  screen.SetHappinessData(s, t);
  screen.ResetPosition();
  screen.gameObject().SetActive(true);
  screen.MoveHappinessTextUpside();
  if (counter) counter->DisplayLikeDisLikeValue();
}

void DemandRejectionClick() {
  UIManager* ui = UIManager::Instance.get();
  if (PopularityPanel* screen = ui ? ui->demandRejectionScreen.get() : nullptr)
    ShowDemandRejection(*screen, ui->protocolValue);
}

}  // namespace game::outcomes
