// The director's decision moments: opening the panels and carrying out the chosen answer.
#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/hub/UIManager.h"
#include "game/story/ChoiceOutcomes.h"
#include "game/story/ChoicePanels.h"
#include "game/story/Dialogue.h"
#include "game/story/SceneController.h"

namespace game {

namespace {
// Joins at most `count` labels with " | " for the log. The second bound keeps a list shorter than
// `count` from being read past its end. Labels A, B and C with a count of 2 give "A | B".
std::string Labels(const std::vector<Choice>& choices, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && i < choices.size(); ++i)
    out += (i ? " | " : "") + choices[i].Choices;
  return out;
}

// One line per decision taken, so a run can be read back as the answers it gave.
void NoteAnswer(const char* array, int moment, int index, size_t count, const std::string& label) {
  // `moment` counts from 0 and `index` from 1, so the second answer of the opening moment reads
  // "answer choicesDatas[0]: 2 of 3, " and then its label.
  eng::NoteForPlayer(std::string("answer ") + array + "[" + std::to_string(moment) +
                     "]: " + std::to_string(index) + " of " + std::to_string(count) + ", " + label);
}
}  // namespace

void SceneController::Haptic() {
  school::Haptic(engine());
}

// Every active stat counter view under the display's ProtocolPanel starts again from zero.
void SceneController::ResetStatCounters() {
  if (UIManager* ui = UIManager::Instance.get()) ui->InitCounters();
}

// Turns a panel's answer number, which starts at 1, into a pointer into the given list. Of three
// choices, 3 gives choices[2], while 0 and 4 report a content error and give null. Callers must
// leave on null before they change any state. The pointer holds only as long as the list is not
// altered.
const Choice* SceneController::Answer(const std::vector<Choice>& choices, int index,
                                      const std::string& where) {
  // The lower bound matters for 0: as a size_t it would pass the upper test, and 0 - 1 would then
  // index far outside the list.
  if (index >= 1 && size_t(index) <= choices.size()) return &choices[size_t(index - 1)];
  ContentError(where + " has no answer " + std::to_string(index) + " (it has " +
               std::to_string(choices.size()) + "); choice ignored");
  return nullptr;
}

// The part that story choices and explained requests have in common. The steps do not depend on
// each other: a spoken answer without a bubble is reported, yet its timeline and action still
// start.
void SceneController::PlayAnswer(const Choice& answer) {
  // The flag is negative: false means the answer is spoken, so a bubble is expected.
  if (!answer.isAnsNotBubbleAvailable) {
    if (answer.speechBubble)
      StartCoroutine(SpeechBubble::Ter(answer.speechBubble, answer.Dialog, 0), "Ter");
    else
      ContentError("the answer \"" + answer.Choices + "\" is spoken but has no speechBubble");
  }
  if (answer.playable) StartDirector(answer.playable);
  // An empty ActionEvent means the answer has no follow-up to schedule.
  if (!answer.ActionEvent.empty()) ScheduleAction(answer.ActionEvent, answer.ActionInvokeTime);
  if (UIManager* ui = UIManager::Instance.get())
    if (InSceneText* caption = ui->sceneText.get()) caption->HideInsceneText();
}

// ---- opening ------------------------------------------------------------------------------

// A moment missing from the script is skipped without pausing, so the day goes on.
void SceneController::ShowChoices() {
  // CTCounter picks the moment but is not advanced here. SelectChoice does that, so calling this
  // again before an answer is taken opens the same moment.
  if (!InRange("CTCounter", CTCounter, choicesDatas.size(), "choicesDatas")) return;
  const ChoicesData& moment = choicesDatas[size_t(CTCounter)];
  // OpenChoicePanel reads its choices by plain index, up to c[2] for the larger panel, so a short
  // list has to be stopped here. This too comes before the pause, so the timeline keeps running
  // when the moment is refused.
  const size_t needed = moment.is2Choice ? 2 : 3;
  if (moment.choices.size() < needed)
    return ContentError("choicesDatas[" + std::to_string(CTCounter) + "] has " +
                        std::to_string(moment.choices.size()) + " choices; its panel needs " +
                        std::to_string(needed));
  if (eng::TimelinePlayer* player = Player()) player->Pause();
  OpenChoicePanel(moment);
}

// Opens the request at ETCounter. Unlike the other two kinds of moment, this one does not pause
// the timeline itself.
void SceneController::ShowDemandExplainChoiceselction() {
  engine().log().Info("calling ShowDemandExplainChoiceselction()");
  if (!InRange("ETCounter", ETCounter, explainChoicesDatas.size(), "explainChoicesDatas")) return;
  const ExplainChoice& request = explainChoicesDatas[size_t(ETCounter)];
  // The order of the pair is fixed: SelectExplainChoice treats answer 2 as the rejection.
  if (request.choices.size() < 2)
    return ContentError("explainChoicesDatas[" + std::to_string(ETCounter) +
                        "] needs two choices (approve, reject)");
  OpenExplainPanel(request);
}

// The argument is ignored; DTCounter alone decides which demands are shown.
void SceneController::ShowDemandChoices(const std::string&) {
  if (!InRange("DTCounter", DTCounter, demandDatas.size(), "demandDatas")) return;
  const DemandData& moment = demandDatas[size_t(DTCounter)];
  // OpenDemandPanel reads d[0] to d[2] without a check of its own, so fewer than three must not
  // get through.
  if (moment.demand.size() < 3)
    return ContentError("demandDatas[" + std::to_string(DTCounter) + "] needs three demands");
  if (eng::TimelinePlayer* player = Player()) player->Pause();
  OpenDemandPanel(moment);
}

// The moment also goes to the log, so a run without a display still shows what was asked. A
// display without the panel cannot ask it: that is a scene-data fault.
void SceneController::OpenChoicePanel(const ChoicesData& moment) {
  // The caller has already made sure that the list holds as many choices as the panel shows.
  const std::vector<Choice>& c = moment.choices;
  engine().log().Info("choices: " + Labels(c, moment.is2Choice ? 2 : 3));
  UIManager* ui = SceneDisplay();
  if (!ui) return;
  // The two-answer panel takes an emoji for each answer; the three-answer panel takes labels only.
  if (moment.is2Choice) {
    if (ChoiceSelection* panel = ui->choiceSelection.get())
      return panel->ShowChoices(c[0].Choices, c[1].Choices, c[0].Emoji, c[1].Emoji);
    return ContentError("the display has no choiceSelection panel to ask the choice on");
  }
  if (ChoiceSelectionWith3* panel = ui->choiceSelectionWith3.get())
    return panel->ShowChoices(c[0].Choices, c[1].Choices, c[2].Choices);
  ContentError("the display has no choiceSelectionWith3 panel to ask the choice on");
}

void SceneController::OpenExplainPanel(const ExplainChoice& request) {
  // Needs at least two choices, which ShowDemandExplainChoiceselction checks before calling.
  const std::vector<Choice>& c = request.choices;
  engine().log().Info("explained choices: " + Labels(c, 2));
  UIManager* ui = SceneDisplay();
  if (!ui) return;
  if (ExplainChoiceSelection* panel = ui->ExplainChoiceselction.get())
    return panel->ShowExplainChoices(c[0].Choices, c[1].Choices, c[0].Emoji, c[1].Emoji);
  ContentError("the display has no ExplainChoiceselction panel to ask the request on");
}

void SceneController::OpenDemandPanel(const DemandData& moment) {
  const std::vector<Demand>& d = moment.demand;
  std::string names;
  for (size_t i = 0; i < 3 && i < d.size(); ++i) names += (i ? " | " : "") + d[i].demandName;
  engine().log().Info("demands: " + names);
  UIManager* ui = SceneDisplay();
  if (!ui) return;
  if (DemandSelection* panel = ui->demandSelection.get())
    return panel->ShowChoices(d[0].demandName, d[1].demandName, d[2].demandName, d[0].signimage,
                              d[1].signimage, d[2].signimage);
  ContentError("the display has no demandSelection panel to ask the demands on");
}

// ---- answers ------------------------------------------------------------------------------

void SceneController::SelectChoice(int index) {
  // Nothing changes until the answer has been found. A wrong index therefore leaves CTCounter
  // where it was, and the same moment can still be answered.
  if (!InRange("CTCounter", CTCounter, choicesDatas.size(), "choicesDatas")) return;
  const Choice* answer = Answer(choicesDatas[size_t(CTCounter)].choices, index,
                                "choicesDatas[" + std::to_string(CTCounter) + "]");
  if (!answer) return;
  NoteAnswer("choicesDatas", CTCounter, index, choicesDatas[size_t(CTCounter)].is2Choice ? 2 : 3,
             answer->Choices);
  Haptic();
  ResetStatCounters();
  // Reads the counter before it is advanced, so the recruiting display is put away from the third
  // moment (CTCounter 2) onwards and left alone in the first two.
  if (CTCounter > 1)
    if (eng::SceneObject* recruiting = recruitingUI.get(); recruiting && recruiting->activeSelf())
      recruiting->SetActive(false);
  // Keeps the number as the panel sent it, counted from 1, and is set before PlayAnswer starts
  // anything.
  selectIndex = index;
  PlayAnswer(*answer);
  // Moves to the next moment only after the note and the recruiting test above have used the old
  // value.
  ++CTCounter;
  HideDialogue();
  GenderChangeAudio(engine().prefs().GetInt(ResourceManager::PrincipalGender));
}

void SceneController::SelectExplainChoice(int index) {
  // Works like SelectChoice on the explained requests, with its own counter, and adds the
  // bookkeeping of a rejection.
  if (!InRange("ETCounter", ETCounter, explainChoicesDatas.size(), "explainChoicesDatas")) return;
  const Choice* answer = Answer(explainChoicesDatas[size_t(ETCounter)].choices, index,
                                "explainChoicesDatas[" + std::to_string(ETCounter) + "]");
  if (!answer) return;
  // A rejection always books the first request's rejection record, whatever ETCounter is.
  const Choice* rejection = nullptr;
  // Looked up before any effect, so a first request without a second answer stops the whole call
  // with no funds booked and no counter moved. Entry 0 exists, because ETCounter has just passed
  // the range check. With ETCounter 2 and index 2, entry 2 supplies what is played and entry 0
  // what is booked.
  if (index == 2) {
    rejection = Answer(explainChoicesDatas[0].choices, 2, "explainChoicesDatas[0]");
    if (!rejection) return;
  }
  NoteAnswer("explainChoicesDatas", ETCounter, index, 2, answer->Choices);
  Haptic();
  if (eng::SceneObject* recruiting = recruitingUI.get(); recruiting && recruiting->activeSelf())
    recruiting->SetActive(false);
  if (rejection) {
    // The display holds the outcome for later screens: DemandRejectionClick and
    // SetLevelProtocolValueOfCurrentOutcome read it from there.
    if (UIManager* ui = UIManager::Instance.get()) ui->protocolValue = rejection->protocolValue;
    // Booked whether or not there is a display.
    school::BookFunds(engine(), rejection->protocolValue.TotalMoney());
    if (auto* scenes = engine().FindSystem<eng::SceneManager>())
      outcomes::RecordRejectedDay(engine(), scenes->activeSceneName());
  }
  ResetStatCounters();
  selectIndex = index;
  PlayAnswer(*answer);
  ++ETCounter;
  HideDialogue();
  GenderChangeAudio(engine().prefs().GetInt(ResourceManager::PrincipalGender));
}

void SceneController::SelectDemandChoice(int index) {
  // Demands are not Choice records, so this checks the index itself, by the same count from 1.
  // Only the demand's timeline is started: no speech, scheduled action or counter reset, and
  // selectIndex stays as it was.
  if (!InRange("DTCounter", DTCounter, demandDatas.size(), "demandDatas")) return;
  const std::vector<Demand>& demands = demandDatas[size_t(DTCounter)].demand;
  if (index < 1 || size_t(index) > demands.size())
    return ContentError("demandDatas[" + std::to_string(DTCounter) + "] has no demand " +
                        std::to_string(index) + "; choice ignored");
  NoteAnswer("demandDatas", DTCounter, index, 3, demands[size_t(index - 1)].demandName);
  Haptic();
  const Demand& demand = demands[size_t(index - 1)];
  if (demand.playable) StartDirector(demand.playable);
  ++DTCounter;
  HideDialogue();
}

}  // namespace game
