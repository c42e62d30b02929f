/*
 * Runs three scan-and-judge games, in which the player moves a scanner until a ray meets a
 * collider tagged as a suspect and then picks a verdict. In the thief and phone games a scanner
 * script and a panel script pass control back and forth: a find clears GameCheck and starts the
 * panel's scan, the finished scan swaps the scanner for buttons, and a button calls the scanner's
 * verdict. The verdict adds to a count, and scanner::CaseJudged either completes the day or brings
 * the scanner back after a pause. ScannerCamGame keeps scan and verdict in one class, switches
 * itself off between cases and is armed again by OnEnable. Delayed steps hold eng::Ref handles and
 * test them before use, because the object may be gone by then.
 */
#include "game/minigames/Scanner.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/LookRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Transcript.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Animator.h"
#include "engine/media/Renderers.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/UIManager.h"
#include "game/minigames/Tutorials.h"
#include "game/util/GameUtility.h"

namespace game {

namespace {
constexpr float kBorderPause = 0.1f;
constexpr float kScanFill = 2;
constexpr float kAfterScan = 1.5f;
constexpr float kSirenScale = 1.1f;
constexpr float kSirenPulse = 0.5f;
// Eight pulses of 0.5 last 4, longer than the 2 + 1.5 of a whole scan, so RunScan has to stop the
// siren itself.
constexpr int kSirenLoops = 8;
constexpr float kDragTutFor = 3;
constexpr float kLeadAway = 8;
constexpr float kLookAhead = 10;
constexpr float kLetGoHop = 2;
constexpr float kSlideCount = 3;
constexpr float kThiefRestart = 1;
// Compared with the count after it is raised, so the third verdict completes the day.
constexpr int kThieves = 3;
constexpr float kPhoneRestart = 4;
constexpr int kPhones = 4;
constexpr float kStudent3Scan = 1;
constexpr float kBeamTurn = 0.5f;
constexpr float kBeamGrow = 1;
constexpr int kCamCases = 3;
constexpr float kCamDayEnd = 2.5f;

// Accepts a null object or one without an Animator and does nothing, so callers can pass Body()
// unchecked.
void SetAnim(eng::SceneObject* o, const char* param, bool value) {
  if (eng::Animator* a = o ? o->GetComponent<eng::Animator>() : nullptr) a->SetBool(param, value);
}

void SetOutline(eng::SceneObject* o, bool on) {
  if (eng::Outline* outline = o ? o->GetComponent<eng::Outline>() : nullptr)
    outline->SetEnabled(on);
}

eng::SceneObject* ChildAt(eng::SceneObject* o, size_t i) {
  return o && i < o->children().size() ? o->children()[i].get() : nullptr;
}

// Ends the day through whatever director minigame::Director yields for the component's own
// reference. Without one the day stays open and a fault is reported.
void Complete(eng::Behaviour& game, const eng::Ref<SceneController>& own) {
  if (SceneController* d = minigame::Director(own))
    d->Levelcompletetion();
  else
    minigame::Fault(game, "no director to complete the day");
}

// Colliders tagged "Thief" that a ray can still find.
std::vector<eng::Collider*> Suspects(eng::Engine& engine) {
  std::vector<eng::Collider*> out;
  engine.ForEachObject(
      [&](eng::SceneObject& o) {
        // Suspects found in the thief and phone games have already lost this tag, so they drop out
        // here.
        if (o.tag != scanner::kThiefTag) return;
        if (auto* c = o.GetComponent<eng::Collider>(); c && c->isActiveAndEnabled())
          out.push_back(c);
      },
      false);
  return out;
}

// `heightShare` is a fraction of the screen height: 0.3 on a 1000 by 600 screen gives the point
// (500, 180).
eng::Vec2 ScreenMiddle(eng::Engine& engine, float heightShare) {
  return {float(engine.screen().width) * 0.5f, float(engine.screen().height) * heightShare};
}
}  // namespace

namespace scanner {

// Fills the bar for 2, waits another 1.5, clears both images and then calls `done`, so the buttons
// appear 3.5 after a find. If the panel is gone when the bar is full, `done` is not called.
void RunScan(eng::Behaviour& panel, eng::Image* scanImg, eng::Image* siren,
             std::function<void()> done) {
  eng::NoteForPlayer("scanner: scanning...");
  // The callbacks run long after this function returns, so they keep handles rather than the raw
  // pointers passed in.
  const eng::Ref<eng::Image> img(scanImg), pulse(siren);
  const eng::Ref<eng::Behaviour> host(&panel);
  auto finish = [host, img, pulse, done = std::move(done)]() mutable {
    eng::Behaviour* h = host.get();
    if (!h) return;
    minigame::After(*h, kAfterScan, [img, pulse, done] {
      if (eng::Image* s = pulse.get()) {
        // The siren still has pulses left at this point. Its tween must be killed before the scale
        // is set, or the next step would overwrite the reset.
        eng::Tween::KillTarget(s->transform());
        s->transform().localScale = {1, 1, 1};
      }
      if (eng::Image* i = img.get()) {
        // Emptied now so that the next scan has a bar to fill; one left at 1 would already be
        // full.
        i->fillAmount = 0;
        i->gameObject().SetActive(false);
      }
      done();
    });
  };
  if (siren)
    eng::Tween::Scale(siren->transform(), kSirenScale, kSirenPulse)
        .SetEase(eng::Ease::Linear)
        .SetLoops(kSirenLoops, eng::LoopType::Restart);
  if (!scanImg) {
    // No bar to watch: the scan still takes its time.
    minigame::After(panel, kScanFill, std::move(finish));
    return;
  }
  // The bar was hidden at the end of the previous scan, so it is shown again before the fill
  // starts.
  scanImg->gameObject().SetActive(true);
  eng::UiTween::Fill(*scanImg, 1, kScanFill).OnComplete(std::move(finish));
}

void SwitchButtons(std::initializer_list<eng::Ref<eng::SceneObject>> buttons, bool on) {
  for (const auto& b : buttons)
    if (eng::SceneObject* o = b.get()) o->SetActive(on);
}

// Switches the first two children and leaves the scanner object itself active. Fewer than two
// children is accepted.
void SwitchScannerParts(eng::SceneObject& scanner, bool on) {
  for (size_t i = 0; i < 2; ++i)
    if (eng::SceneObject* c = ChildAt(&scanner, i)) c->SetActive(on);
}

// A case judged (`judged` of `cases`): the last completes the day; before it, the scanner and
// its panel come back after `pause`.
template <class Game, class Panel>
void CaseJudged(Game& game, int judged, int cases, float pause, const char* doneLog) {
  // `judged` already includes the current verdict: with three cases, 1 and 2 lead to a restart and
  // 3 completes the day.
  if (judged == cases) {
    game.engine().log().Info(doneLog);
    return Complete(game, game.sceneController);
  }
  // A verdict past the last case neither completes the day again nor brings the scanner back.
  if (judged > cases) return;
  const eng::Ref<Game> self(&game);
  minigame::After(game, pause, [self] {
    Game* s = self.get();
    if (!s) return;
    // The panel re-enables the scanner component and its parts, and GameCheck then lets its Update
    // act. Both are needed, since a find clears the flag and the end of the scan disables the
    // component.
    if (Panel* panel = Panel::instance.get()) panel->scannerOnOffCall(true);
    s->GameCheck = true;
  });
}

// Gives the pixel position of a point, or nothing when it lies behind the camera (z of 0 or less)
// or outside the picture. The edges count as inside: at a width of 1920, x = 1920 passes and 1921
// does not.
std::optional<eng::Vec2> OnScreen(eng::Vec3 world) {
  eng::Camera* main = eng::Camera::main();
  if (!main) return std::nullopt;
  const eng::Vec3 s = main->WorldToScreenPoint(world);
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > float(main->pixelWidth()) ||
      s.y > float(main->pixelHeight()))
    return std::nullopt;
  return eng::Vec2{s.x, s.y};
}

}  // namespace scanner

// ---- ThiefScannerScript -----------------------------------------------------------------------

void ThiefScannerScript::Update() {
  // GameCheck is the on switch of the whole game: it is off during a border pause, and from a find
  // until CaseJudged restarts the search.
  if (!GameCheck) return;
  eng::Transform& t = transform();
  eng::Vec3 p = t.position();
  if (p.x >= maxPos.x || p.x <= minPos.x) {
    const bool max = p.x >= maxPos.x;
    engine().log().Info(max ? "max border" : "min border");
    p.x = max ? maxPos.x : minPos.x;
    t.SetPosition(p);
    // There is no return after the clamp, so this frame can still take a step, and that step is
    // what frees the scanner from the limit. With maxPos.x at 5, a step of 0.1 to the left gives
    // 4.9, which is inside the range when Update acts again.
    GameCheck = false;
    Invoke("Resume", kBorderPause);
  }
  if (!eng::Input::GetMouseButton(0)) return;
  thiefChecker();
  const eng::Vec2 pointer = eng::Input::mousePosition();
  currentPos = {pointer.x, pointer.y, 0};
  const float step = float(speed) * engine().time().deltaTime;
  // The direction of the pointer sets the step, not its distance, so a quick drag moves the
  // scanner no faster than a slow one. Moving right needs more than one pixel: from 100, a pointer
  // at 99 steps left, 101 does nothing and 102 steps right.
  if (currentPos.x < startPos.x) {
    engine().log().Info("left");
    t.SetPosition(t.position() + eng::Vec3{-step, 0, 0});
  } else if (currentPos.x > startPos.x + 1) {
    engine().log().Info("right");
    t.SetPosition(t.position() + eng::Vec3{step, 0, 0});
  }
  // The next frame compares with this position, so a finger held still moves nothing.
  startPos = currentPos;
}

// Called by name from Update, so the string there, the registered operation and this method must
// keep the same name.
void ThiefScannerScript::Resume() {
  GameCheck = true;
}

// Resets the reference point for a new drag. Otherwise its first frame would be compared with the
// place where the last drag ended and could step the wrong way.
void ThiefScannerScript::OnPointerDown(const eng::PointerEventData& e) {
  startPos = currentPos = {e.position.x, e.position.y, 0};
}

// Casts a ray straight ahead from the scanner camera and, on a tagged collider, stops the search,
// records the suspect and starts the panel's scan. Without a camera nothing could be found, so the
// day is completed at once.
void ThiefScannerScript::thiefChecker() {
  eng::Camera* camera = cam.get();
  if (!camera) {
    minigame::Fault(*this, "has no scanner camera in `cam`");
    GameCheck = false;
    return Complete(*this, sceneController);
  }
  // The camera's own culling mask filters the ray, so layers the camera leaves out cannot be hit
  // either.
  if (!eng::RaycastForward(camera->transform(), hit, camera->cullingMask)) return;
  eng::SceneObject* found = hit.gameObject();
  if (!found || found->tag != scanner::kThiefTag) return;
  GameCheck = false;
  found->tag = scanner::kUntagged;  // never found again
  // The tagged collider is a child of the suspect. The suspect's child 0 is the marker hidden
  // below, and child 1 is what Body() returns, so the order of children in the scene matters.
  eng::SceneObject* suspect = found->parent();
  thief = eng::Ref<eng::SceneObject>(suspect);
  eng::NoteForPlayer("scanner: found " + std::string(suspect ? suspect->name : found->name));
  GameUtility::SetLayerRecursively(found->transform(), 0);
  if (eng::SceneObject* marker = ChildAt(suspect, 0)) marker->SetActive(false);
  // Body() reads `thief`, so this has to follow the assignment above.
  SetOutline(Body(), true);
  if (ScanFillScript* panel = ScanFillScript::instance.get()) {
    panel->scanCall();
  } else {
    // No panel, so no buttons: let the suspect go rather than stop the day here.
    minigame::Fault(*this, "no ScanFillScript panel to run the scan");
    thiefLetGo();
  }
}

eng::SceneObject* ThiefScannerScript::Body() const {
  return ChildAt(thief.get(), 1);
}

// Starts the arrest animation, sends the suspect along the stored points and counts the case at
// once, without waiting for the walk to end.
void ThiefScannerScript::thiefCatched() {
  eng::SceneObject* suspect = thief.get();
  eng::NoteForPlayer("verdict: arrested " + std::string(suspect ? suspect->name : "nobody"));
  SetAnim(Body(), "isArrested", true);
  // Rebuilt at each arrest from where the points stand now. Without the clear, a second arrest
  // would append the route to the first one; unset points are skipped.
  posList.clear();
  for (const auto& p : posStore)
    if (eng::Transform* point = p.get()) posList.push_back(point->position());
  posAry = posList;
  if (suspect && !posAry.empty())
    eng::PathTween::Path(suspect->transform(), posAry, kLeadAway, kLookAhead);
  Count();
}

// Holds the isFree animation flag for 2 and then counts the case. With the restart pause of 1, the
// scanner returns 3 after the button press.
void ThiefScannerScript::thiefLetGo() {
  eng::SceneObject* suspect = thief.get();
  eng::NoteForPlayer("verdict: let go " + std::string(suspect ? suspect->name : "nobody"));
  SetOutline(Body(), false);
  SetAnim(Body(), "isFree", true);
  const eng::Ref<ThiefScannerScript> self(this);
  minigame::After(*this, kLetGoHop, [self] {
    ThiefScannerScript* s = self.get();
    if (!s) return;
    // `thief` still names the same suspect here, because the search stays off until Count leads to
    // a restart.
    SetAnim(s->Body(), "isFree", false);
    s->Count();
  });
}

// Hides the suspect and the scanner camera, plays the slide timeline that belongs to the suspect's
// name and counts the case 3 later. A name outside the list plays nothing but is still counted.
void ThiefScannerScript::swimmerCatched() {
  eng::SceneObject* suspect = thief.get();
  const std::string name = suspect ? suspect->name : "";
  eng::NoteForPlayer("verdict: slide " + (name.empty() ? std::string("nobody") : name));
  SetOutline(Body(), false);
  if (suspect) suspect->SetActive(false);
  if (eng::Camera* camera = cam.get()) camera->gameObject().SetActive(false);
  // The position in this list is also the index into `timeLines`: "student2" plays timeLines[1].
  static const char* kNames[] = {"student1", "student2", "student3"};
  for (int i = 0; i < 3; ++i) {
    if (name != kNames[i]) continue;
    SceneController* director = minigame::Director(sceneController);
    if (i < int(timeLines.size()) && director)
      director->PlayNewTimeline(timeLines[i]);
    else
      minigame::Fault(*this, "no slide timeline " + std::to_string(i) + " in `timeLines`");
  }
  Invoke("thiefCounterCheck", kSlideCount);
}

void ThiefScannerScript::Count() {
  thiefCounterCheck();
}

// Arrest, release and slide all end here, and each must do so once per find. A missed call would
// leave the scanner off, and a doubled one would use up a case without a suspect.
void ThiefScannerScript::thiefCounterCheck() {
  scanner::CaseJudged<ThiefScannerScript, ScanFillScript>(
      *this, ++thiefCount, kThieves, kThiefRestart,
      "thief catch game completed || swim game completed");
}

// Proposes one swipe toward the suspect nearest in x. The swipe direction has to agree with
// Update, where a pointer moving right moves the scanner right.
void ThiefScannerScript::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  eng::Camera* camera = cam.get();
  if (!GameCheck || !camera) return;
  // Toward the nearest suspect still to find.
  const float x = camera->transform().position().x;
  float best = 0;
  bool any = false;
  for (eng::Collider* c : Suspects(engine())) {
    // Keeps its sign, since the sign picks the swipe direction; the comparison uses the absolute
    // value.
    const float dx = c->transform().position().x - x;
    if (!any || std::fabs(dx) < std::fabs(best)) best = dx, any = true;
  }
  if (!any) return;
  // Travel time plus a margin, held between 0.3 and 2: a distance of 3 at speed 2 gives 1.7, while
  // 10 at speed 2 would give 5.2 and is cut to 2. The lower bound of 1 on speed prevents a
  // division by zero.
  const float seconds = std::clamp(std::fabs(best) / float(std::max(1, speed)) + 0.2f, 0.3f, 2.0f);
  const eng::Vec2 from = ScreenMiddle(engine(), 0.3f);
  const float reach = float(engine().screen().width) * 0.35f;
  out.push_back({eng::AutoplayAction::Kind::Swipe,
                 from,
                 {from.x + (best < 0 ? -reach : reach), from.y},
                 seconds,
                 {},
                 "drag the scanner " + std::string(best < 0 ? "left" : "right")});
}

// ---- ScanFillScript ---------------------------------------------------------------------------

eng::Ref<ScanFillScript> ScanFillScript::instance;

// The first live panel keeps the slot. The scanner finds its panel through this handle, so a
// second panel in the scene would not be called.
void ScanFillScript::Awake() {
  if (!instance.get()) instance = eng::Ref<ScanFillScript>(this);
}

// Looks for a scanner in the scene when none was assigned, then shows the drag tutorial for 3.
void ScanFillScript::Start() {
  if (!thiefScannerScript.get())
    if (auto* s = engine().FindObjectOfType<ThiefScannerScript>())
      thiefScannerScript = eng::Ref<ThiefScannerScript>(s);
  UIManager* ui = UIManager::Instance.get();
  if (TutorialManager* tut = ui ? As<TutorialManager>(ui->tutorial) : nullptr) {
    minigame::Show(tut->DragTut, true);
    Invoke("HideDragTut", kDragTutFor);
  }
}

void ScanFillScript::HideDragTut() {
  UIManager* ui = UIManager::Instance.get();
  if (TutorialManager* tut = ui ? As<TutorialManager>(ui->tutorial) : nullptr)
    minigame::Show(tut->DragTut, false);
}

// Repeats the lookup in Start while the reference is empty. The result can still be null, so
// callers test it.
ThiefScannerScript* ScanFillScript::Scanner() {
  if (!thiefScannerScript.get()) Start();
  return thiefScannerScript.get();
}

// The buttons go before the verdict is passed on, so they are not left to be pressed again while
// the reaction plays.
void ScanFillScript::arrestBtnCall() {
  btnCaller(false);
  if (ThiefScannerScript* s = Scanner()) s->thiefCatched();
}

void ScanFillScript::letGoBtnCall() {
  btnCaller(false);
  if (ThiefScannerScript* s = Scanner()) s->thiefLetGo();
}

void ScanFillScript::slideBtnCall() {
  btnCaller(false);
  if (ThiefScannerScript* s = Scanner()) s->swimmerCatched();
}

// Hands over from scanning to judging: after the scan the buttons come up, and the scanner goes
// off until CaseJudged turns it on again.
void ScanFillScript::scanCall() {
  const eng::Ref<ScanFillScript> self(this);
  scanner::RunScan(*this, scanImg.get(), scanSirenImg.get(), [self] {
    ScanFillScript* p = self.get();
    if (!p) return;
    p->btnCaller(true);
    p->scannerOnOffCall(false);
    eng::NoteForPlayer("scanner: what now? (arrest or let go)");
  });
}

void ScanFillScript::btnCaller(bool val) {
  scanner::SwitchButtons({arrestBtn, letGoBtn}, val);
}

// Keeps the heading, the scanner component and its two parts in the same state. With `val` false
// the scanner's Update no longer runs, while its object stays active.
void ScanFillScript::scannerOnOffCall(bool val) {
  minigame::Show(heading, val);
  if (ThiefScannerScript* s = Scanner()) {
    s->SetEnabled(val);
    scanner::SwitchScannerParts(s->gameObject(), val);
  }
}

// ---- PhoneScannerScript -----------------------------------------------------------------------

float PhoneScannerScript::Tilt() const {
  // A read-back of 350 becomes -10, so it compares correctly with limits such as -30 and 30.
  float x = transform().localEulerAngles().x;
  // Euler read-back gives the same rotation as another triple near +-90; keep x in -180..180.
  while (x > 180) x -= 360;
  while (x < -180) x += 360;
  return x;
}

// Changes x alone; y and z are read back and written unchanged.
void PhoneScannerScript::SetTilt(float degrees) {
  eng::Vec3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({degrees, e.y, e.z});
}

// Works like ThiefScannerScript::Update, but turns the scanner about x from the pointer's vertical
// movement instead of sliding it. The limits are angles here, taken from the x of minPos and
// maxPos.
void PhoneScannerScript::Update() {
  if (!GameCheck) return;
  const float tilt = Tilt();
  if (tilt >= maxPos.x || tilt <= minPos.x) {
    const bool max = tilt >= maxPos.x;
    engine().log().Info(max ? "max border" : "min border");
    SetTilt(max ? maxPos.x : minPos.x);
    GameCheck = false;
    const eng::Ref<PhoneScannerScript> self(this);
    minigame::After(*this, kBorderPause, [self] {
      if (PhoneScannerScript* s = self.get()) s->GameCheck = true;
    });
  }
  if (!eng::Input::GetMouseButton(0)) return;
  PhoneChecker();
  const eng::Vec2 pointer = eng::Input::mousePosition();
  currentPos = {pointer.x, pointer.y, 0};
  const float step = float(speed) * engine().time().deltaTime;
  // Pointer down lowers the tilt and pointer up raises it, again with one pixel of slack upward:
  // from 50, 49 lowers, 51 does nothing and 52 raises.
  if (currentPos.y < startPos.y)
    SetTilt(Tilt() - step);
  else if (currentPos.y > startPos.y + 1)
    SetTilt(Tilt() + step);
  startPos = currentPos;
}

// Runs when the panel disables this component after a scan, not just at the end of the game.
// Before the `::`, `minigame` is the namespace; the argument is the member of the same name.
void PhoneScannerScript::OnDisable() {
  minigame::Show(minigame, false);
}

// Differs from thiefChecker in what it records: `thief` is the tagged phone itself, and its parent
// is the student who owns it. The verdicts rely on that parent link.
void PhoneScannerScript::PhoneChecker() {
  eng::Camera* camera = cam.get();
  if (!camera) {
    minigame::Fault(*this, "has no scanner camera in `cam`");
    GameCheck = false;
    return Complete(*this, sceneController);
  }
  if (!eng::RaycastForward(camera->transform(), hit, camera->cullingMask)) return;
  eng::SceneObject* found = hit.gameObject();
  if (!found) return;
  if (found->tag != scanner::kThiefTag) {
    eng::SceneObject* parent = found->parent();
    if (!parent || parent->name != "STUDENT 3") return;
    // A scan of the previous phone again, without choosing a new one.
    GameCheck = false;
    engine().log().Info("name is student 3 found");
    const eng::Ref<PhoneScannerScript> self(this);
    // `thief` is left as it was, so the verdict that follows concerns the phone found before. The
    // buttons come after 1 + 3.5 = 4.5.
    minigame::After(*this, kStudent3Scan, [self] {
      if (!self.get()) return;
      if (ScanDetectScript* panel = ScanDetectScript::instance.get()) panel->scanCall();
    });
    return;
  }
  GameCheck = false;
  found->tag = scanner::kUntagged;
  thief = eng::Ref<eng::SceneObject>(found);
  eng::SceneObject* owner = found->parent();
  eng::NoteForPlayer("scanner: found " + found->name + (owner ? " of " + owner->name : ""));
  GameUtility::SetLayerRecursively(found->transform(), 0);
  SetOutline(found, true);
  if (ScanDetectScript* panel = ScanDetectScript::instance.get()) {
    panel->scanCall();
  } else {
    minigame::Fault(*this, "no ScanDetectScript panel to run the scan");
    // Without a panel there are no buttons to press, so the owner is let in and the case is
    // counted, which keeps the day moving.
    letIn();
  }
}

void PhoneScannerScript::phoneCatched() {
  eng::SceneObject* phone = thief.get();
  eng::SceneObject* owner = phone ? phone->parent() : nullptr;
  const std::string name = owner ? owner->name : "";
  engine().log().Info("thief.transform.parent.name:=" + name);
  eng::NoteForPlayer("verdict: phone taken from " + (name.empty() ? std::string("nobody") : name));
  // Names must match exactly, capitals and space included, and their order is that of `timeLines`:
  // "STUDENT 3" plays timeLines[2].
  static const char* kOwners[] = {"STUDENT 1", "STUDENT 2", "STUDENT 3", "STUDENT 4"};
  for (int i = 0; i < 4; ++i) {
    if (name != kOwners[i]) continue;
    SceneController* director = minigame::Director(sceneController);
    if (i < int(timeLines.size()) && director)
      director->PlayNewTimeline(timeLines[i]);
    else
      minigame::Fault(*this, "no kick-out timeline " + std::to_string(i) + " in `timeLines`");
  }
  phoneCounterCheck();
}

// Calls ResumeDay where phoneCatched would play a timeline; both then count the case.
void PhoneScannerScript::letIn() {
  eng::SceneObject* phone = thief.get();
  eng::SceneObject* owner = phone ? phone->parent() : nullptr;
  eng::NoteForPlayer("verdict: let in " + std::string(owner ? owner->name : "nobody"));
  minigame::ResumeDay();
  phoneCounterCheck();
}

// Hides the judged phone and counts the case. The first three verdicts bring the scanner back
// after 4 and the fourth completes the day.
void PhoneScannerScript::phoneCounterCheck() {
  minigame::Show(thief, false);
  scanner::CaseJudged<PhoneScannerScript, ScanDetectScript>(
      *this, ++phoneCount, kPhones, kPhoneRestart, "phone check game completed");
}

// Finds the needed tilt by trial: it turns the scanner through its range, casts the same ray as
// PhoneChecker at each angle and keeps the hit closest to the present tilt.
void PhoneScannerScript::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  eng::Camera* camera = cam.get();
  if (!GameCheck || !camera) return;
  // The tilt at which the scan ray meets a phone still to find: try the range in small steps.
  const float now = Tilt();
  const float lo = std::min(minPos.x, maxPos.x), hi = std::max(minPos.x, maxPos.x);
  std::optional<float> best;
  // Both limits stay out, because Update pauses there: for -30 to 30 the trial runs from -29.5 to
  // 29.5.
  for (float a = lo + 0.5f; a < hi; a += 0.5f) {
    SetTilt(a);
    eng::RaycastHit probe;
    if (eng::RaycastForward(camera->transform(), probe, camera->cullingMask) &&
        probe.gameObject() && probe.gameObject()->tag == scanner::kThiefTag)
      if (!best || std::fabs(a - now) < std::fabs(*best - now)) best = a;
  }
  // The trial moved the real transform, so the tilt must be put back before any return.
  SetTilt(now);
  if (!best) return;
  const float delta = *best - now;
  // A turn of 10 at speed 5 gives 2.2. The cap is 8 here, against 2 in the thief game.
  const float seconds = std::clamp(std::fabs(delta) / float(std::max(1, speed)) + 0.2f, 0.3f, 8.0f);
  const eng::Vec2 from = ScreenMiddle(engine(), 0.5f);
  const float reach = float(engine().screen().height) * 0.3f;
  out.push_back({eng::AutoplayAction::Kind::Swipe,
                 from,
                 {from.x, from.y + (delta < 0 ? -reach : reach)},
                 seconds,
                 {},
                 "tilt the scanner " + std::string(delta < 0 ? "down" : "up")});
}

// ---- ScanDetectScript -------------------------------------------------------------------------

eng::Ref<ScanDetectScript> ScanDetectScript::instance;

void ScanDetectScript::Awake() {
  if (!instance.get()) instance = eng::Ref<ScanDetectScript>(this);
}

// Also called for a repeated scan of "STUDENT 3", so it must not assume that a new phone was just
// recorded.
void ScanDetectScript::scanCall() {
  const eng::Ref<ScanDetectScript> self(this);
  scanner::RunScan(*this, scanImg.get(), scanSirenImg.get(), [self] {
    ScanDetectScript* p = self.get();
    if (!p) return;
    p->btnCaller(true);
    p->scannerOnOffCall(false);
    eng::NoteForPlayer("scanner: what now? (kick out or let in)");
  });
}

void ScanDetectScript::btnCaller(bool val) {
  scanner::SwitchButtons({kickOutBtn, letInBtn}, val);
}

// Does not search the scene as ScanFillScript does: the reference has to be assigned, or a fault
// is reported and nothing is switched.
void ScanDetectScript::scannerOnOffCall(bool val) {
  PhoneScannerScript* s = phoneScannerScript.get();
  if (!s) {
    minigame::Fault(*this, "has no `phoneScannerScript`");
    return;
  }
  s->SetEnabled(val);
  scanner::SwitchScannerParts(s->gameObject(), val);
}

void ScanDetectScript::kickOutBtnCall() {
  btnCaller(false);
  if (PhoneScannerScript* s = phoneScannerScript.get()) s->phoneCatched();
}

void ScanDetectScript::letInBtnCall() {
  btnCaller(false);
  if (PhoneScannerScript* s = phoneScannerScript.get()) s->letIn();
}

// ---- ScannerCamGame ---------------------------------------------------------------------------

void ScannerCamGame::OnEnable() {
  CanDrag = true;
  judged_ = false;
  if (eng::Transform* pivot = lookCam.get()) pivot->gameObject().SetActive(true);
  // Flattens the beam along z; Update grows it back to 1 when a pupil is found.
  if (eng::Transform* beam = ScanImg.get()) beam->localScale = {1, 1, 0};
  minigame::Show(UIGO, true);
}

// While the button is held, turns the pivot toward the point under the pointer. A tagged hit ends
// the drag, swings the beam onto the pupil and brings up the verdict buttons.
void ScannerCamGame::Update() {
  if (!CanDrag || !eng::Input::GetMouseButton(0)) return;
  eng::Camera* camera = cam.get();
  if (!camera) {
    minigame::Fault(*this, "has no camera in `cam`");
    CanDrag = false;
    return Complete(*this, sceneController);
  }
  if (!eng::RaycastThrough(*camera, eng::Input::mousePosition(), hit)) return;
  eng::Transform* pivot = lookCam.get();
  if (pivot) pivot->SetRotation(eng::LookRotation(hit.point - pivot->position()));
  eng::SceneObject* found = hit.gameObject();
  if (!found || found->tag != scanner::kThiefTag) return;
  // Also unlocks Verdict, which refuses to act while dragging is still possible.
  CanDrag = false;
  eng::NoteForPlayer("scanner: found " + (found->parent() ? found->parent()->name : found->name));
  if (pivot) {
    // Aims at the found object's own position instead of the point hit, so the beam ends on the
    // same spot wherever the pointer touched it.
    const eng::Vec3 angles =
        eng::LookRotation(found->transform().position() - pivot->position()).ToEuler();
    eng::Tween::Rotate(*pivot, angles, kBeamTurn);
  }
  if (eng::Transform* beam = ScanImg.get()) {
    eng::Vec3 s = beam->localScale;
    eng::Tween::Scale(*beam, {s.x, s.y, 1}, kBeamGrow);
  }
  const eng::Ref<ScannerCamGame> self(this);
  // Waits for the beam's growth of 1; the turn of 0.5 is over by then.
  minigame::After(*this, kBeamGrow, [self] {
    ScannerCamGame* g = self.get();
    if (!g) return;
    if (!g->btnCanvas.get()) {
      minigame::Fault(*g, "has no `btnCanvas`: letting the pupil go");
      return g->BtnLetgo();
    }
    minigame::Show(g->btnCanvas, true);
    eng::NoteForPlayer("scanner: what now? (kick out or let go)");
  });
}

void ScannerCamGame::BtnKickout() {
  Verdict(StudentKickout, "kick out");
}

void ScannerCamGame::BtnLetgo() {
  Verdict(StudentLetGO, "let go");
}

// Shared by both buttons, which differ in the list of timelines and the logged word. It plays the
// entry for the current case, moves on to the next, and then switches the game off or completes
// the day.
void ScannerCamGame::Verdict(const std::vector<eng::Asset<eng::TimelineAsset>>& reactions,
                             const char* what) {
  // CanDrag still set means that nobody has been found; judged_ set means that this pupil already
  // has a verdict.
  if (judged_ || CanDrag) return;  // one verdict per found pupil
  judged_ = true;
  eng::NoteForPlayer(std::string("verdict: ") + what + " (case " + std::to_string(index) + ")");
  minigame::Show(btnCanvas, false);
  if (eng::Transform* pivot = lookCam.get()) pivot->gameObject().SetActive(false);
  SceneController* director = minigame::Director(sceneController);
  if (index < int(reactions.size()) && director)
    director->StartDirector(reactions[index]);
  else
    minigame::Fault(*this,
                    std::string("no ") + what + " timeline for case " + std::to_string(index));
  // Raised after the reaction is chosen, so the first pupil uses entry 0. From here on `index` is
  // the number of cases judged.
  ++index;
  if (index < kCamCases) {
    // The reaction's timeline starts the minigame again for the next pupil.
    if (!(index < int(reactions.size()) && director)) minigame::ResumeDay();
    // OnEnable clears judged_ when the object is switched on again, which is what allows the next
    // verdict.
    gameObject().SetActive(false);
    return;
  }
  const eng::Ref<ScannerCamGame> self(this);
  // Reached on the third verdict, when `index` is 3. The object stays active here, and the day is
  // completed after 2.5.
  minigame::After(*this, kCamDayEnd, [self] {
    if (ScannerCamGame* g = self.get()) Complete(*g, g->sceneController);
  });
}

// Offers a swipe to the first suspect that is on screen, starting from the middle of the screen at
// the same height.
void ScannerCamGame::OfferAutoplay(std::vector<eng::AutoplayAction>& out) {
  if (!CanDrag) return;
  for (eng::Collider* c : Suspects(engine())) {
    std::optional<eng::Vec2> at = scanner::OnScreen(c->transform().position());
    if (!at) continue;
    const eng::Vec2 from{float(engine().screen().width) * 0.5f, at->y};
    out.push_back({eng::AutoplayAction::Kind::Swipe,
                   from,
                   *at,
                   0.5f,
                   {},
                   "move the scanner beam onto " + c->gameObject().name});
    // One action per call; the remaining suspects wait for a later one.
    return;
  }
}

// ---- ScannerScript ----------------------------------------------------------------------------

void ScannerScript::Start() {
  // A suspect without a renderer is reported and the loop goes on, so the others still get their
  // render queue.
  for (const auto& t : thiefs) {
    eng::SceneObject* o = t.get();
    eng::WorldRenderer* r = o ? o->GetComponentInChildren<eng::WorldRenderer>(true) : nullptr;
    if (r)
      r->material().renderQueue = 3002;
    else
      minigame::Fault(*this, "a suspect in `thiefs` has no renderer");
  }
}

}  // namespace game

// The strings are the names by which scene data and button bindings reach these members. Renaming
// a C++ member is harmless while its string stays the same.
ENG_REGISTER_COMPONENT(game::ThiefScannerScript, "ThiefScannerScript") {
  using T = game::ThiefScannerScript;
  t.base<eng::Behaviour>();
  t.field("cam", &T::cam);
  t.field("GameCheck", &T::GameCheck);
  t.field("startPos", &T::startPos);
  t.field("currentPos", &T::currentPos);
  t.field("speed", &T::speed);
  t.field("thiefCount", &T::thiefCount);
  t.field("minPos", &T::minPos);
  t.field("maxPos", &T::maxPos);
  t.field("thief", &T::thief);
  t.field("posStore", &T::posStore);
  t.field("posList", &T::posList);
  t.field("posAry", &T::posAry);
  t.field("timeLines", &T::timeLines);
  t.field("sceneController", &T::sceneController);
  t.op("thiefChecker", &T::thiefChecker);
  t.op("thiefCatched", &T::thiefCatched);
  t.op("thiefLetGo", &T::thiefLetGo);
  t.op("swimmerCatched", &T::swimmerCatched);
  t.op("thiefCounterCheck", &T::thiefCounterCheck);
  t.op("Resume", &T::Resume);
}

ENG_REGISTER_COMPONENT(game::ScanFillScript, "ScanFillScript") {
  using S = game::ScanFillScript;
  t.base<eng::Behaviour>();
  t.field("scanImg", &S::scanImg);
  t.field("scanSirenImg", &S::scanSirenImg);
  t.field("arrestBtn", &S::arrestBtn);
  t.field("letGoBtn", &S::letGoBtn);
  // May be left unset in the scene, since Start looks for a scanner itself.
  t.field("thiefScannerScript", &S::thiefScannerScript);
  t.field("heading", &S::heading);
  t.op("HideDragTut", &S::HideDragTut);
  t.op("arrestBtnCall", &S::arrestBtnCall);
  t.op("letGoBtnCall", &S::letGoBtnCall);
  t.op("slideBtnCall", &S::slideBtnCall);
  t.op("scanCall", &S::scanCall);
  t.op("btnCaller", &S::btnCaller);
  t.op("scannerOnOffCall", &S::scannerOnOffCall);
}

ENG_REGISTER_COMPONENT(game::PhoneScannerScript, "PhoneScannerScript") {
  using P = game::PhoneScannerScript;
  t.base<eng::Behaviour>();
  t.field("cam", &P::cam);
  t.field("GameCheck", &P::GameCheck);
  t.field("startPos", &P::startPos);
  t.field("currentPos", &P::currentPos);
  t.field("speed", &P::speed);
  t.field("minPos", &P::minPos);
  t.field("maxPos", &P::maxPos);
  t.field("thief", &P::thief);
  t.field("timeLines", &P::timeLines);
  t.field("letIntimeLines", &P::letIntimeLines);
  t.field("sceneController", &P::sceneController);
  t.field("minigame", &P::minigame);
  t.field("phoneCount", &P::phoneCount);
  t.op("PhoneChecker", &P::PhoneChecker);
  t.op("phoneCatched", &P::phoneCatched);
  t.op("letIn", &P::letIn);
  t.op("kickOut", &P::kickOut);
  t.op("phoneCounterCheck", &P::phoneCounterCheck);
}

ENG_REGISTER_COMPONENT(game::ScanDetectScript, "ScanDetectScript") {
  using S = game::ScanDetectScript;
  t.base<eng::Behaviour>();
  t.field("scanImg", &S::scanImg);
  t.field("scanSirenImg", &S::scanSirenImg);
  t.field("kickOutBtn", &S::kickOutBtn);
  t.field("letInBtn", &S::letInBtn);
  // Must be set in the scene, as the panel does no search of its own.
  t.field("phoneScannerScript", &S::phoneScannerScript);
  t.op("scanCall", &S::scanCall);
  t.op("btnCaller", &S::btnCaller);
  t.op("scannerOnOffCall", &S::scannerOnOffCall);
  t.op("kickOutBtnCall", &S::kickOutBtnCall);
  t.op("letInBtnCall", &S::letInBtnCall);
}

// Builds on game::MiniGame rather than eng::Behaviour, unlike the other components here. judged_
// has no entry because OnEnable resets it each round.
ENG_REGISTER_COMPONENT(game::ScannerCamGame, "ScannerCamGame") {
  using S = game::ScannerCamGame;
  t.base<game::MiniGame>();
  t.field("cam", &S::cam);
  t.field("lookCam", &S::lookCam);
  t.field("ScanImg", &S::ScanImg);
  t.field("IcnAlert", &S::IcnAlert);
  t.field("btnCanvas", &S::btnCanvas);
  t.field("StudentLetGO", &S::StudentLetGO);
  t.field("StudentKickout", &S::StudentKickout);
  t.field("index", &S::index);
  t.field("CanDrag", &S::CanDrag);
  t.op("BtnKickout", &S::BtnKickout);
  t.op("BtnLetgo", &S::BtnLetgo);
}

ENG_REGISTER_COMPONENT(game::ScannerScript, "ScannerScript") {
  using S = game::ScannerScript;
  t.base<eng::Behaviour>();
  t.field("thiefs", &S::thiefs);
}
