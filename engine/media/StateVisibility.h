#pragma once
// Shows an object only while an animator is in one of the listed states (or, with
// `showInStates` false, only while it is in none of them): the visible side of a state, such
// as a "z z z" over a dozing figure, without a picture per pose.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Animator.h"

namespace eng {

class StateVisibility : public Behaviour {
 public:
  Ref<Animator> animator;  // empty: the animator on this object
  Ref<SceneObject> target;
  std::vector<std::string> states;
  bool showInStates = true;

  void LateUpdate() override;
  bool ShouldShow() const;
};

}  // namespace eng
