/*
 * Makes the day script's records and the NextAction enum known to the reflection system under text
 * names, and adds up the money of an answer. The records nest: ChoicesData and ExplainChoice hold
 * Choice entries, each Choice carries a ProtocolValue by value, and DemandData holds Demand
 * entries.
 */
#include "game/hub/ScriptRecords.h"

#include <algorithm>
#include <climits>

#include "engine/reflect/Reflect.h"

namespace game {

int ProtocolValue::TotalMoney() const {
  // The first cast makes the whole left-to-right sum 64-bit, where four ints cannot overflow.
  // Amounts of 2000000000 and 500000000 with two zeros add up to 2500000000, which the clamp then
  // cuts to 2147483647.
  const int64_t total =
      int64_t(approveAmount) + cost_plusAmount + tutionFeeAmount + int64_t(teacherCostAmount);
  return int(std::clamp<int64_t>(total, INT_MIN, INT_MAX));
}

// Pairs each enumerator with its text name; a new NextAction value needs its own row here to have
// one.
ENG_REGISTER_ENUM(NextAction, "NextAction",
                  {{"None", NextAction::None},
                   {"Paused", NextAction::Paused},
                   {"Choice", NextAction::Choice},
                   {"AutoHide", NextAction::AutoHide},
                   {"PauseWithTap", NextAction::PauseWithTap},
                   {"SpeedyHide", NextAction::SpeedyHide}});

ENG_REGISTER_RECORD(SpeechData, "SpeechData") {
  t.field("Dialogue", &SpeechData::Dialogue);
  t.field("nextAction", &SpeechData::nextAction);
  t.field("DelayHideSpeechData", &SpeechData::DelayHideSpeechData);
}

// The text names repeat the member spellings exactly, odd ones such as "tutionFeeAmount" included,
// so text and member have to be changed with care for data that uses the name.
ENG_REGISTER_RECORD(ProtocolValue, "ProtocolValue") {
  t.field("levelTitleText", &ProtocolValue::levelTitleText);
  t.field("approveText", &ProtocolValue::approveText);
  t.field("approveAmount", &ProtocolValue::approveAmount);
  t.field("cost_plusText", &ProtocolValue::cost_plusText);
  t.field("cost_plusAmount", &ProtocolValue::cost_plusAmount);
  t.field("studentCount", &ProtocolValue::studentCount);
  t.field("tutionFeeAmount", &ProtocolValue::tutionFeeAmount);
  t.field("studentHappiness", &ProtocolValue::studentHappiness);
  t.field("teacherCount", &ProtocolValue::teacherCount);
  t.field("teacherCostAmount", &ProtocolValue::teacherCostAmount);
  t.field("teacherHappiness", &ProtocolValue::teacherHappiness);
  t.field("SecretaryText", &ProtocolValue::SecretaryText);
  t.field("SecretaryVoiceOver", &ProtocolValue::SecretaryVoiceOver);
}

ENG_REGISTER_RECORD(Choice, "Choice") {
  t.field("isAnsNotBubbleAvailable", &Choice::isAnsNotBubbleAvailable);
  t.field("Choices", &Choice::Choices);
  t.field("Emoji", &Choice::Emoji);
  t.field("ActionEvent", &Choice::ActionEvent);
  t.field("ActionInvokeTime", &Choice::ActionInvokeTime);
  t.field("playable", &Choice::playable);
  t.field("Dialog", &Choice::Dialog);
  t.field("protocolValue", &Choice::protocolValue);
}

// The entries are Choice records, so a field added to Choice is registered once, there, and serves
// ExplainChoice as well.
ENG_REGISTER_RECORD(ChoicesData, "ChoicesData") {
  t.field("is2Choice", &ChoicesData::is2Choice);
  t.field("choices", &ChoicesData::choices);
}

ENG_REGISTER_RECORD(ExplainChoice, "ExplainChoice") {
  t.field("choices", &ExplainChoice::choices);
}

ENG_REGISTER_RECORD(Demand, "Demand") {
  t.field("demandName", &Demand::demandName);
  t.field("signimage", &Demand::signimage);
  t.field("playable", &Demand::playable);
}

ENG_REGISTER_RECORD(DemandData, "DemandData") {
  t.field("demand", &DemandData::demand);
}

}  // namespace game
