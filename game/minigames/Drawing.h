#pragma once
// Free drawing on a board: each press starts a new line that follows the finger until it is
// lifted; lines stay on the board and get colliders along them. And papers (the pupils'
// drawings, say) that pop up one at a time.
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Autoplay.h"

namespace game {

class DrawLine : public eng::Behaviour, public eng::AutoplayOffer {
 public:
  eng::Asset<eng::ObjectTemplate> lineTemplate;  // carries a LineRenderer
  eng::RoutineHandle drawing;
  eng::Ref<eng::Camera> camera;
  eng::Ref<eng::SceneObject> lineObject;

  void Update() override;
  void OnDisable() override;
  void OfferAutoplay(std::vector<eng::AutoplayAction>& out) override;
  int strokes() const { return strokes_; }

 private:
  eng::Routine Draw();
  void EndStroke();
  eng::Vec3 PointerOnBoard() const;
  int strokes_ = 0;
  bool faulted_ = false;
};

// On a drawn line: its collider follows the line once generated.
class LineCollider : public eng::Behaviour {
 public:
  eng::Ref<eng::LineRenderer> Line;
  eng::Ref<eng::MeshCollider> meshCollider;

  void Awake() override;
  void GenerateMeshCollider();
  void OnTriggerEnter(eng::Collider& other) override;
};

// Each activation pops the next paper up; PaperShow puts it down again.
class PaperChecking : public eng::Behaviour {
 public:
  static constexpr float kPopTime = 0.2f;
  std::vector<eng::Ref<eng::SceneObject>> papers;
  int paperCount = 0;
  bool isLastPaper = false;  // scene data only

  void OnEnable() override;
  void PaperShow();

 private:
  bool faulted_ = false;
};

}  // namespace game
