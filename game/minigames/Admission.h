#pragma once
// The queue minigames: applicants walk up to the desk one at a time, the player reads each
// one's paper and admits or rejects, a verdict caption says whether that was wise, and the
// applicant walks out along the exit path while the queue steps up. After the last applicant
// the day is complete.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Animator.h"

namespace game {

// What StudentRecrute and studentTest share; the two differ in the rules below.
class ApplicantQueue : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> student;
  std::vector<eng::Ref<eng::Animator>> currentCharacterAnim;
  std::vector<eng::Vec3> charPos;
  std::vector<eng::Ref<eng::Transform>> posStore;
  std::vector<eng::Vec3> posList;
  std::vector<eng::Vec3> posAry;
  int currentCharacter = 0;
  eng::Ref<eng::SceneObject> recruitingUI;
  std::vector<eng::Ref<eng::SceneObject>> papers;
  int m_Pos = 0;

  void Start() override;
  void characterWalk();
  eng::Routine BtnPress(bool isAccepted);

 protected:
  struct Rules {
    const char* good;
    const char* bad;
    bool (*isBad)(int applicant, bool admitted);
    bool tilt;
  };
  explicit ApplicantQueue(const Rules& rules) : rules_(rules) {}
  virtual void ShowPaper(bool val) = 0;  // the RecruitingTestPaperCaller of each kind
  // Why no applicant could be judged (the buttons are missing); nullptr when they are there.
  virtual const char* MissingButtons() const = 0;
  bool waiting_ = false;  // a paper is up and one tap may judge it

 private:
  void SetAnim(const char* param, bool value);
  void Finish();
  Rules rules_;
  bool finished_ = false;
};

// Admission at the desk: the HUD's accept/reject panel, stamps, the tilted verdict.
class StudentRecrute : public ApplicantQueue {
 public:
  StudentRecrute();
  eng::Ref<eng::SceneObject> admitStamp, rejectStamp;
  void btnCaller(bool isAccepted);
  void RecruitingTestPaperCaller(bool val);

 protected:
  void ShowPaper(bool val) override { RecruitingTestPaperCaller(val); }
  const char* MissingButtons() const override;
};

// Marking test papers: buttons on its own paper panel, no stamps and no tilt.
class studentTest : public ApplicantQueue {
 public:
  studentTest();
  eng::Ref<eng::SceneObject> lvlNoteShow;  // scene data only
  void btnCaller(bool isAccepted);
  void btnPass() { btnCaller(true); }
  void btnFail() { btnCaller(false); }
  void RecruitingTestPaperCaller(bool val);

 protected:
  void ShowPaper(bool val) override { RecruitingTestPaperCaller(val); }
  const char* MissingButtons() const override;
};

// On the HUD's accept/reject panel: button 1 admits, any other rejects.
class AcceptRejectScreen : public eng::Behaviour {
 public:
  eng::Ref<StudentRecrute> studentRecrute;
  void Start() override;
  void BtnSelectedChoice(int index);
};

// On each applicant: the walk to a queue place.
class CharacterMove : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> characterAnim;
  void Start() override;
  void WalkCharacter(eng::Vec3 pos, float walkSpeed);
};

}  // namespace game
