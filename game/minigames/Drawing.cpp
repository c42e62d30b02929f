/*
 * Lets the player draw lines on a board and shows papers for checking one at a time. A press
 * starts a coroutine in DrawLine that makes a line object and adds a point to it every frame; the
 * release stops it and has the line's LineCollider build a collider from the finished points.
 * PaperChecking is separate: each time it is enabled it brings up the next paper, and PaperShow
 * puts that paper away again.
 */
#include "game/minigames/Drawing.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/LineColliders.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/hub/UIManager.h"
#include "game/minigames/MiniGame.h"

namespace game {

// ---- DrawLine ---------------------------------------------------------------------------------

void DrawLine::Update() {
  if (eng::Input::GetMouseButtonDown(0) && !UIManager::IsPointerOverUIObject()) {
    // A stroke still open here missed its release, so it is closed before a new one starts;
    // otherwise two coroutines would draw at once.
    if (drawing) EndStroke();
    drawing = StartCoroutine(Draw(), "drawing");
  } else if (eng::Input::GetMouseButtonUp(0) && drawing) {
    EndStroke();
  }
}

void DrawLine::OnDisable() {
  if (drawing) EndStroke();
}

void DrawLine::EndStroke() {
  StopCoroutine(drawing);
  drawing = {};
  eng::SceneObject* line = lineObject.get();
  if (!line) return;
  // Built only now, when the points are complete, rather than on each added point.
  if (auto* collider = line->GetComponent<LineCollider>()) collider->GenerateMeshCollider();
  ++strokes_;
  eng::NoteForPlayer("a line is drawn on the board");
}

eng::Vec3 DrawLine::PointerOnBoard() const {
  const eng::Camera* cam = camera.get();
  if (!cam) cam = eng::Camera::main();
  if (!cam) return {};
  // Where the pointer's ray meets the board's plane (z = 0).
  const eng::Ray ray = cam->ScreenPointToRay(eng::Input::mousePosition());
  eng::Vec3 p = ray.origin;
  // Solves origin.z + t * direction.z = 0: from z = -10 with direction.z = 1, t is 10. A ray
  // nearly parallel to the board never meets it, so its origin is used and the division by almost
  // zero is avoided.
  if (std::fabs(ray.direction.z) > 1e-6f) p = ray.GetPoint(-ray.origin.z / ray.direction.z);
  p.z = 0;
  return p;
}

// Runs one frame at a time and has no end of its own while the line exists; EndStroke stops it.
eng::Routine DrawLine::Draw() {
  const eng::ObjectTemplate* tmpl = lineTemplate.get();
  eng::SceneObject* line = tmpl ? engine().System<eng::SceneManager>().Instantiate(*tmpl) : nullptr;
  eng::LineRenderer* renderer = line ? line->GetComponent<eng::LineRenderer>() : nullptr;
  if (!renderer) {
    if (line) engine().Destroy(*line);
    // Reported once, although every further press would fail in the same way.
    if (!faulted_) minigame::Fault(*this, "lineTemplate makes no object with a LineRenderer");
    faulted_ = true;
    co_return;
  }
  line->transform().SetRotation({});
  lineObject = eng::Ref<eng::SceneObject>(line);
  // Drops points that came with the template, so the line starts at the pointer.
  renderer->points.clear();
  const eng::Ref<eng::LineRenderer> ref(renderer);
  for (;;) {
    // Looked up again each frame, as the line may be destroyed between two frames.
    eng::LineRenderer* r = ref.get();
    if (!r) co_return;
    eng::AppendPoint(*r, PointerOnBoard());
    co_await eng::NextFrame();
  }
}

void DrawLine::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (drawing || !lineTemplate.get()) return;
  const float w = float(engine().screen().width), h = float(engine().screen().height);
  // A different doodle each time: a wave, a zigzag, a loop.
  eng::AutoplayAction a;
  a.kind = eng::AutoplayAction::Kind::Path;
  a.duration = 0.8f;
  a.label = "draw on the board";
  // The count rises with each finished stroke, the player's included, so the shapes take turns:
  // strokes 0, 1, 2, 3 give wave, zigzag, loop, wave.
  const int shape = strokes_ % 3;
  const int n = 12;
  // Runs to n inclusive, giving 13 points, so t reaches 1 and the loop closes on its starting
  // point.
  for (int i = 0; i <= n; ++i) {
    const float t = float(i) / float(n);
    eng::Vec2 p;
    if (shape == 0) {
      p = {w * (0.25f + 0.5f * t), h * (0.5f + 0.08f * std::sin(t * 6.2832f * 2))};
    } else if (shape == 1) {
      p = {w * (0.3f + 0.4f * t), h * ((i % 2) ? 0.58f : 0.46f)};
    } else {
      p = {w * (0.5f + 0.15f * std::cos(t * 6.2832f)), h * (0.52f + 0.08f * std::sin(t * 6.2832f))};
    }
    a.path.push_back(p);
  }
  out.push_back(a);
}

// ---- LineCollider -----------------------------------------------------------------------------

void LineCollider::Awake() {
  Line = eng::Ref<eng::LineRenderer>(gameObject().GetComponent<eng::LineRenderer>());
  meshCollider = eng::Ref<eng::MeshCollider>(gameObject().GetComponent<eng::MeshCollider>());
}

void LineCollider::GenerateMeshCollider() {
  eng::LineRenderer* line = Line.get();
  if (!line) return minigame::Fault(*this, "has no LineRenderer to build a collider from");
  eng::MeshCollider* collider = meshCollider.get();
  // A collider already on the object is reused with its own convex setting; only one added here is
  // made convex.
  if (!collider) {
    collider = &gameObject().AddComponent<eng::MeshCollider>();
    collider->convex = true;
    meshCollider = eng::Ref<eng::MeshCollider>(collider);
  }
  // A tap leaves a one-point line: no strip, so no box standing in for it either.
  collider->SetEnabled(eng::BakeLineCollider(*line, *collider) > 0);
  engine().log().Info("Mesh Collider Generated");
}

void LineCollider::OnTriggerEnter(eng::Collider&) {
  engine().log().Info("Line Collide");
}

// ---- PaperChecking ----------------------------------------------------------------------------

void PaperChecking::OnEnable() {
  // The index is checked at both ends, and an empty slot is treated like a missing paper. In
  // either case the day resumes each time, while the fault is reported once.
  eng::SceneObject* paper =
      paperCount >= 0 && paperCount < int(papers.size()) ? papers[paperCount].get() : nullptr;
  if (!paper) {
    if (!faulted_)
      minigame::Fault(*this,
                      "has no paper " + std::to_string(paperCount) + " in papers; the day goes on");
    faulted_ = true;
    minigame::ResumeDay();
    return;
  }
  minigame::ShowPaper(eng::Ref<eng::SceneObject>(paper), "paper");
  eng::Tween::Scale(paper->transform(), 1, kPopTime);
  // Moves on after showing, so PaperShow finds the visible paper at paperCount - 1: after the
  // first enable the count is 1 and the paper is number 0.
  ++paperCount;
}

// Shrinks the paper shown last and hides the director's recruitingUI. Before any paper has been
// shown, last is -1 and only the hiding is done.
void PaperChecking::PaperShow() {
  const int last = paperCount - 1;
  if (last >= 0 && last < int(papers.size()))
    if (eng::SceneObject* paper = papers[last].get())
      eng::Tween::Scale(paper->transform(), 0, kPopTime);
  if (SceneController* director = minigame::Director())
    minigame::Show(director->recruitingUI, false);
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::DrawLine, "DrawLine") {
  using D = game::DrawLine;
  t.base<eng::Behaviour>();
  t.field("lineTemplate", &D::lineTemplate);
  t.field("camera", &D::camera);
  t.field("lineObject", &D::lineObject);
}

ENG_REGISTER_COMPONENT(game::LineCollider, "LineCollider") {
  using L = game::LineCollider;
  t.base<eng::Behaviour>();
  t.field("Line", &L::Line);
  t.field("meshCollider", &L::meshCollider);
  // Registered by name as well as called from EndStroke; a repeated call bakes the line's current
  // points into the same collider.
  t.op("GenerateMeshCollider", &L::GenerateMeshCollider);
}

ENG_REGISTER_COMPONENT(game::PaperChecking, "PaperChecking") {
  using P = game::PaperChecking;
  t.base<eng::Behaviour>();
  t.field("papers", &P::papers);
  t.field("paperCount", &P::paperCount);
  t.field("isLastPaper", &P::isLastPaper);
  t.op("PaperShow", &P::PaperShow);
}
