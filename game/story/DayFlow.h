#pragma once
// The shape of a day for authoring tools: the timelines its director can play, the decisions
// each timeline asks (with the counters as they stand when the timeline gets there) and where
// every answer leads. Found by walking the timelines' director signals and switch markers from
// the opening timeline, following every answer, without running anything.
#include "engine/reflect/Reflect.h"

namespace game {

class SceneController;

// {"start": "Day00_Open",
//  "nodes": [{"id": "timeline:Day00_Open", "kind": "timeline", "label": "Day00_Open"},
//            {"id": "choicesDatas[0]", "kind": "decision", "label": "Pudding first! | ..."},
//            {"id": "choicesDatas[0]#1", "kind": "answer", "label": "Pudding first!"}],
//  "edges": [{"from": "timeline:Day00_Open", "to": "choicesDatas[0]"}, ...]}
// Answers that keep the current timeline lead back to it (kind "resume" on the edge).
eng::Json DescribeDayFlow(const SceneController& director);

}  // namespace game
