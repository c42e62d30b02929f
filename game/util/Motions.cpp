/*
 * Moves objects by rewriting their local transform every frame from the frame time. The three
 * rotation classes multiply small turns onto the current rotation, so they build on whatever
 * rotation is there, while the wave and the banner compute a position outright from accumulated
 * time and overwrite changes made elsewhere. Random start offsets come from the engine's random
 * service and are applied once, in Start.
 */
#include "game/util/Motions.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace game {

namespace {

// The step is multiplied on the right, so it turns about the object's own, already rotated axes.
void Turn(eng::Transform& t, eng::Vec3 degrees) {
  t.localRotation = t.localRotation * eng::Quat::FromEuler(degrees);
}

// False for an object without a parent, so ObjectRotation on a root object does not turn.
bool ParentActive(const eng::SceneObject& o) {
  return o.parent() && o.parent()->activeInHierarchy();
}

}  // namespace

// Each enable restarts the spin and replaces a `val` set in scene data.
void ConstantRotation::OnEnable() {
  val = 5.5f;
}

void ConstantRotation::Update() {
  if (!gameObject().parent()) {
    // Logged once per component instead of every frame.
    if (!warned_)
      engine().log().Warn("ConstantRotation on " + gameObject().path() +
                          " needs a parent object; it stays still");
    warned_ = true;
    return;
  }
  if (val >= 0 && ParentActive(gameObject())) {
    // Lowered before use, so the first turn uses 5.45 with the default decrement, and the last may
    // use a value slightly below zero. The drop is per frame, not per second: 110 frames last
    // about 1.8 s at 60 frames per second. An inactive parent pauses it.
    val -= decrement;
    Turn(transform(), rotationVector * (val * eng::Time::deltaTime()));
  }
}

void ContinueRotation::Start() {
  // With speed.y = 90 and a draw of -2, the object starts turned by -180 degrees about y.
  if (randomInStart) Turn(transform(), speed * engine().services().random->Range(-10.f, 10.f));
}

void ContinueRotation::Update() {
  Turn(transform(), speed * eng::Time::deltaTime());
}

void ObjectRotation::Update() {
  if (ParentActive(gameObject())) Turn(transform(), rotationVector * eng::Time::deltaTime());
}

void WaveFunction::Start() {
  // The centre of the motion, read once; Update writes positions from it, so moving the object
  // later has no lasting effect.
  InitPosition = transform().localPosition;
  if (randomInStart) delta += engine().services().random->Range(-100.f, 100.f);
}

void WaveFunction::Update() {
  delta += eng::Time::deltaTime();
  // The half factor makes `offset` the full width of the swing: offset.x = 2 moves x between -1
  // and +1 around the start. z stays as it was.
  transform().localPosition = {InitPosition.x + offset.x * std::cos(delta * speed.x) * 0.5f,
                               InitPosition.y + offset.y * std::sin(delta * speed.y) * 0.5f,
                               InitPosition.z};
}

void UITextAsDisplayAsBanner::LateUpdate() {
  // Counts passes, not seconds: at speed 100 it grows by 1 per second.
  totalTime += eng::Time::deltaTime() * 0.01f * speed;
  float t = std::fmod(totalTime, 1.1f);
  // fmod keeps the sign of its first argument, so a negative speed needs this: -0.3 becomes 0.8
  // and the text runs backwards.
  if (t < 0) t += 1.1f;
  const float a = std::clamp(t, 0.0f, 1.0f);
  // With a listener the count restarts at once, which skips the rest from 1 to 1.1 and keeps the
  // event from firing on every frame of it. `a` is already 1, so the text is still placed at
  // range.y in this frame.
  if (t >= 1 &&
      (!onTextAnimationCompleted.empty() || onTextAnimationCompletedListeners.HasListeners())) {
    totalTime = 0;
    eng::InvokeAll(onTextAnimationCompleted, engine(), nullptr, "onTextAnimationCompleted");
    onTextAnimationCompletedListeners.Raise();
  }
  if (eng::RectTransform* text = targetTextRT.get())
    text->anchoredPosition.x = range.x + (range.y - range.x) * a;
}

void UITextAsDisplayAsBanner::Recalculate(const std::string& data) {
  eng::RectTransform* text = targetTextRT.get();
  if (!text) return;
  if (auto* label = text->gameObject().GetComponentInChildren<eng::Text>(true)) label->text = data;
  const eng::RectTransform* own = gameObject().rectTransform();
  const float w = own ? eng::UiLayout::Compute(*own).size().x : 0;
  const float tw = eng::UiLayout::Compute(*text).size().x;
  // A banner 300 wide with a text 120 wide gives 160 and -280. The text's full width counts at the
  // end because all of it must pass the left edge. Without a RectTransform of its own the banner
  // counts as 0 wide.
  range = {w / 2 + 10, -(w / 2 + tw + 10)};
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::ConstantRotation, "ConstantRotation") {
  t.base<eng::Behaviour>();
  t.field("rotationVector", &game::ConstantRotation::rotationVector);
  t.field("val", &game::ConstantRotation::val);
  t.field("decrement", &game::ConstantRotation::decrement);
}
ENG_REGISTER_COMPONENT(game::ContinueRotation, "ContinueRotation") {
  t.base<eng::Behaviour>();
  t.field("speed", &game::ContinueRotation::speed);
  t.field("randomInStart", &game::ContinueRotation::randomInStart);
}
ENG_REGISTER_COMPONENT(game::ObjectRotation, "ObjectRotation") {
  t.base<eng::Behaviour>();
  t.field("rotationVector", &game::ObjectRotation::rotationVector);
}
ENG_REGISTER_COMPONENT(game::WaveFunction, "WaveFunction") {
  t.base<eng::Behaviour>();
  t.field("speed", &game::WaveFunction::speed);
  t.field("offset", &game::WaveFunction::offset);
  t.field("randomInStart", &game::WaveFunction::randomInStart);
}
ENG_REGISTER_COMPONENT(game::UITextAsDisplayAsBanner, "UITextAsDisplayAsBanner") {
  t.base<eng::Behaviour>();
  t.field("targetTextRT", &game::UITextAsDisplayAsBanner::targetTextRT);
  t.field("range", &game::UITextAsDisplayAsBanner::range);
  t.field("totalTime", &game::UITextAsDisplayAsBanner::totalTime);
  t.field("speed", &game::UITextAsDisplayAsBanner::speed);
  t.field("onTextAnimationCompleted", &game::UITextAsDisplayAsBanner::onTextAnimationCompleted);
  // Registered as an op taking the text; the C++ listener list is left out, unlike the bindings.
  t.op("Recalculate", &game::UITextAsDisplayAsBanner::Recalculate);
}
