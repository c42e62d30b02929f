#pragma once
// Paper minigames: one case per activation of their object (the timeline switches the object on
// again for the next case, and the case counter survives in between), and the teacher hire.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Assets.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/minigames/MiniGame.h"

namespace game {

// A paper with a tick and a cross button; a tilted verdict at once, the timeline resumes 1 s on.
class FancyDressClass : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> recruitingUI;
  std::vector<eng::Ref<eng::SceneObject>> papers;
  eng::Ref<eng::SceneObject> correctBtn, wrongBtn, correctSign, incorrectSign;
  eng::Ref<SceneController> sceneController;
  int currentCharacter = 0;

  void OnEnable() override;
  void RecruitingTestPaperCaller(bool val);
  void CorrectBtnCall();
  void IncorrectBtnCall();

 protected:
  virtual void Judged(bool correct);
  void Answer(bool correct);
  void HandBack(const std::string& fault);  // logs, skips the case and resumes the day
  bool pauses_ = true;                      // pauses the timeline itself when a case opens
  bool open_ = false;
  bool answered_ = false;
};

// Only shows a paper: closing it (or switching the object off) hands the day back.
class MiniGame27Script : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> recruitingUI;
  std::vector<eng::Ref<eng::SceneObject>> papers;
  eng::Ref<SceneController> sceneController;
  int currentCharacter = 0;

  void OnEnable() override;
  void OnDisable() override;
  void RecruitingTestPaperCaller(bool val);

 private:
  bool open_ = false;
};

// As FancyDressClass, with a happy or sad reaction timeline per case instead of a caption; it
// leaves pausing to the director's StartMiniGame.
class MiniGame32Script : public FancyDressClass {
 public:
  MiniGame32Script() { pauses_ = false; }
  std::vector<eng::Asset<eng::TimelineAsset>> happy, sad;

 protected:
  void Judged(bool correct) override;
};

// Two candidates, one hire: the first tap switches both buttons off.
class SelectTeacherMinigame : public MiniGame {
 public:
  eng::Ref<eng::SceneObject> Hired1, Hired2, Btn1, Btn2;
  eng::Asset<eng::TimelineAsset> happy1, happy2;

  void Start() override;
  void BtnHire1();
  void BtnHire2();
  void OnFinishGame1();
  void OnFinishGame2();

 private:
  void Hire(const eng::Ref<eng::SceneObject>& hired, int which);
  void Finish(const eng::Asset<eng::TimelineAsset>& happy);
  bool hired_ = false;
};

}  // namespace game
