/*
 * Runs the frame loop and owns what it runs: the object tree, a flat list of started behaviours,
 * timed invocations and modules stepped by phase. An enabled behaviour waits in pendingStart_,
 * gets Start, then enters updateList_, where disabling it only blanks its slot until the list is
 * compacted. Destroy deactivates and queues; FlushDestroys later calls OnDestroy and frees the
 * memory. g_current is the engine behind the static accessors, and Tick switches it for the length
 * of a frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/reflect/Reflect.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
// Live engines in creation order; the newest one is current once a younger one goes.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
}  // namespace

Engine::Engine(Services services) : services_(std::move(services)) {
  if (!services_.prefs || !services_.analytics || !services_.publisher || !services_.haptics ||
      !services_.random || !services_.log) {
    // Defaults are built only when one of these six is empty, and fill just the empty ones; what
    // the caller supplied stays.
    Services defaults = Services::Recording();
    if (!services_.prefs) services_.prefs = std::move(defaults.prefs);
    if (!services_.analytics) services_.analytics = std::move(defaults.analytics);
    if (!services_.publisher) services_.publisher = std::move(defaults.publisher);
    if (!services_.haptics) services_.haptics = std::move(defaults.haptics);
    if (!services_.random) services_.random = std::move(defaults.random);
    if (!services_.log) services_.log = std::move(defaults.log);
  }
  previous_ = g_current;
  g_current = this;
  LiveEngines().push_back(this);
  SetServiceClock([this] { return time_.unscaledTime; });
}

Engine::~Engine() {
  // Objects go first so their OnDisable/OnDestroy can still reach the engine's modules.
  // Hooks may add objects, so walk by index.
  for (size_t i = 0; i < roots_.size(); ++i) {
    roots_[i]->destroyed_ = true;
    roots_[i]->RefreshActive(false);
  }
  // OnDestroy starts only after every root was deactivated, and goes only to behaviours whose
  // Awake ran. The walk must include inactive objects, since by now the roots are all marked
  // destroyed.
  ForEachObject(
      [](SceneObject& o) {
        for (auto& c : o.components())
          if (auto* b = AsBehaviour(c.get()); b && b->awoken_) b->OnDestroy();
      },
      false);
  roots_.clear();
  routines_.Clear();
  invokes_.clear();
  systemOrder_.clear();
  systems_.clear();
  if (services_.prefs) services_.prefs->Save();
  if (services_.prefs) services_.prefs->Checkpoint();
  std::erase(LiveEngines(), this);
  if (g_current == this) {
    // The engine created before this one may be gone already; fall back to the newest live one.
    g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
    // The installed clock may still capture the engine being destroyed, so it is pointed at the
    // survivor or cleared.
    if (g_current)
      SetServiceClock([e = g_current] { return e->time_.unscaledTime; });
    else
      SetServiceClock(nullptr);
  }
}

Engine& Engine::Current() {
  // Precondition: an engine is alive. Code that may run without one uses CurrentOrNull.
  return *g_current;
}
Engine* Engine::CurrentOrNull() {
  return g_current;
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent, bool rect) {
  std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(name), rect));
  SceneObject& ref = *o;
  ref.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(o));
  NoteHierarchyChange();
  // A child becomes active only under a parent that is active in the hierarchy; a root has nothing
  // above it to hold it back.
  ref.RefreshActive(parent ? parent->activeInHierarchy_ : true);
  return ref;
}

void Engine::ResumeActivation(const std::vector<SceneObject*>& roots) {
  // Suspensions nest: after two SuspendActivation calls the first resume only lowers the count,
  // and the second activates the roots passed to it.
  if (activationSuspended_ > 0) --activationSuspended_;
  if (activationSuspended_ > 0) return;
  for (SceneObject* r : roots)
    if (r && r->alive()) r->Activate();
}

void Engine::Destroy(SceneObject& object) {
  if (object.destroyed_) return;
  NoteHierarchyChange();
  ObjectTable::Get().NoteDestroyRequest();
  pendingDestroyObjects_.push_back(Ref<SceneObject>(&object));
  // Inactive at once; handles read as empty once the memory goes at the end of the frame.
  object.destroyed_ = true;
  // The whole subtree goes with it: nothing in it may be enabled or called again.
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  // Comes after the marks, so any hook run by the deactivation already finds the whole subtree
  // marked as going.
  object.RefreshActive(false);
}

void Engine::Destroy(Component& component) {
  // Destroying the transform is taken as destroying the whole object.
  if (&component == &component.gameObject().transform()) return Destroy(component.gameObject());
  if (component.destroyRequested_) return;
  NoteHierarchyChange();
  ObjectTable::Get().NoteDestroyRequest();
  component.destroyRequested_ = true;  // from now on it cannot be enabled or host routines
  pendingDestroyComponents_.push_back(Ref<Component>(&component));
  if (auto* b = AsBehaviour(&component)) {
    routines_.DropHost(*b);
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      UnregisterEnabled(*b);
      b->OnDisable();
    }
    b->enabled_ = false;
  }
}

void Engine::KeepAlive(SceneObject& root) {
  // The mark goes on the topmost ancestor because DestroySceneObjects looks at roots only; the
  // whole tree around the given object therefore stays.
  SceneObject* top = &root;
  while (top->parent_) top = top->parent_;
  top->keepAlive_ = true;
}

void Engine::RegisterEnabled(Behaviour& b) {
  // A behaviour joins the update list once it has started.
  if (b.started_)
    AddToUpdateList(b);
  else
    pendingStart_.push_back(Ref<Behaviour>(&b));
}

void Engine::AddToUpdateList(Behaviour& b) {
  // A slot of -1 means "not in the list". This check keeps a behaviour from being entered, and so
  // updated, twice.
  if (b.updateSlot_ >= 0) return;
  b.updateSlot_ = static_cast<int>(updateList_.size());
  // Joiners go last; one with a lower order than the last entry is sorted in before the next
  // frame-hook loop (never during one, so a loop neither skips nor repeats anybody).
  if (!updateList_.empty() && b.executionOrder_ < updateList_.back().order)
    updateOrderDirty_ = true;
  updateList_.push_back({&b, b.frameHooks_, b.executionOrder_});
}

// Orders 0, 0, -100 become -100, 0, 0, with the two zeros in their old sequence. The slots are
// rewritten because UnregisterEnabled uses them as indices; blanked entries move along and have no
// slot to update.
void Engine::SortUpdateList() {
  updateOrderDirty_ = false;
  std::stable_sort(updateList_.begin(), updateList_.end(),
                   [](const UpdateEntry& a, const UpdateEntry& b) { return a.order < b.order; });
  for (size_t i = 0; i < updateList_.size(); ++i)
    if (Behaviour* b = updateList_[i].behaviour) b->updateSlot_ = static_cast<int>(i);
}

// Blanks the entry instead of erasing it: a hook loop may be walking the list, and erasing would
// shift the entries that other slots point to. A behaviour still waiting for Start has no slot and
// is sorted out by RunStarts.
void Engine::UnregisterEnabled(Behaviour& b) {
  if (b.updateSlot_ >= 0) {
    updateList_[b.updateSlot_].behaviour = nullptr;
    b.updateSlot_ = -1;
    ++updateHoles_;
  }
}

// Closes the gaps in place, keeping the order: A, hole, C becomes A, C, and C's slot goes from 2
// to 1. RunFrameHook holds on to its starting size, so this must not run inside its loop.
void Engine::CompactUpdateList() {
  if (updateHoles_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < updateList_.size(); ++i) {
    const UpdateEntry e = updateList_[i];
    if (!e.behaviour) continue;
    e.behaviour->updateSlot_ = static_cast<int>(out);
    updateList_[out++] = e;
  }
  updateList_.resize(out);
  updateHoles_ = 0;
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Ref<Behaviour>> batch;
  // Behaviours enabled by a Start call land in the emptied pendingStart_ and get their own Start
  // in the next frame.
  batch.swap(pendingStart_);
  for (auto& ref : batch) {
    Behaviour* b = ref.get();
    // Disabling and enabling before Start queues a behaviour twice; started_ makes the second
    // entry a no-op. One that is off now is dropped and queued again when it is next enabled.
    if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
    // Set before the call, so a behaviour that turns itself off and on inside Start goes straight
    // to the update list instead of being queued for another Start.
    b->started_ = true;
    b->Start();
    // Unless Start turned it off (or destroyed it), it updates from this frame on.
    if ((b = ref.get()) && b->enabledCalled_ && b->alive()) AddToUpdateList(*b);
  }
}

void Engine::Invoke(Behaviour& host, const std::string& op, float delay, float interval) {
  if (!host.alive()) return;
  const TypeInfo* type = Registry::Get().TypeOf(host);
  if (!type || !type->FindOp(op)) {
    log().Error("Invoke: " + host.name() + " has no operation " + op);
    return;
  }
  // A negative delay counts as zero. At time 10, a delay of 2 with interval 0.5 is due at 12, then
  // 12.5, then 13.
  invokes_.push_back({Ref<Behaviour>(&host), op, time_.time + std::max(0.0f, delay), interval});
}

// Only marks entries, because an operation may cancel while RunInvokes is walking the list; the
// marked ones are erased at the end of that walk.
void Engine::CancelInvoke(Behaviour& host, const std::string* op) {
  Ref<Behaviour> ref(&host);
  for (auto& e : invokes_)
    if (e.host == ref && (!op || e.op == *op)) e.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour& host, const std::string* op) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.host.id() == host.id() && (!op || e.op == *op)) return true;
  return false;
}

void Engine::RunInvokes() {
  // The count is fixed up front, so invocations added by an operation wait for the next frame,
  // even with no delay.
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count && i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled || time_.time < invokes_[i].due) continue;
    Behaviour* host = invokes_[i].host.get();
    if (!host || !host->alive()) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Copied because the operation may add invocations, which can reallocate the list under a
    // reference.
    std::string op = invokes_[i].op;
    // Rescheduling comes before the call, so an operation can cancel its own repetition. The next
    // time counts from the previous due time, not from now: due at 12 with interval 0.5 but run at
    // 12.1, it is next due at 12.5. The minimum step keeps a zero interval moving. An entry runs
    // at most once per pass, so a backlog is worked off one call a frame.
    if (invokes_[i].interval >= 0)
      invokes_[i].due += std::max(invokes_[i].interval, 1e-4f);
    else
      invokes_[i].cancelled = true;
    std::string error;
    if (!Registry::Get().Call(*host, op, OpArg{}, &error)) log().Error("Invoke: " + error);
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  frameHooks_.emplace_back(phase, std::move(hook));
}

void Engine::RunPhase(FramePhase phase) {
  // The size is read anew on each turn, as a step may create another module through System; that
  // one is then stepped in this same phase. Modules go before the added frame hooks.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Step(phase);
  for (size_t i = 0; i < frameHooks_.size(); ++i)
    if (frameHooks_[i].first == phase) frameHooks_[i].second();
}

template <uint8_t kHook, void (Behaviour::*kCall)()>
void Engine::RunFrameHook() {
  // Behaviours that join during the loop wait for the next one; the list may grow meanwhile.
  if (updateOrderDirty_) SortUpdateList();
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy, since a joiner may reallocate the list during the call. It is read only when its
    // turn comes, so a behaviour disabled earlier in this loop is skipped.
    const UpdateEntry e = updateList_[i];
    if ((e.hooks & kHook) && e.behaviour) (e.behaviour->*kCall)();
  }
}

void Engine::Tick(float unscaledDt) {
  // Kept so that an engine ticked while another is current hands the static accessors back
  // afterwards.
  Engine* outer = g_current;
  g_current = this;
  inFrame_ = true;
  TimeState& t = time_;
  t.unscaledDeltaTime = unscaledDt;
  t.deltaTime = unscaledDt * t.timeScale;
  t.unscaledTime += unscaledDt;
  t.time += t.deltaTime;
  ++t.frameCount;

  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::SceneActivation);
  RunStarts();

  // Scaled time is spent in fixed slices. With a step of 0.02, a frame of 0.05 runs two steps and
  // carries 0.01 over. A frame of 1.0 stops after eight steps, and the 0.84 left is dropped so
  // that later frames do not have to catch up.
  fixedAccumulator_ += t.deltaTime;
  for (int steps = 0; fixedAccumulator_ >= t.fixedDeltaTime && steps < 8; ++steps) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunFrameHook<kFixedUpdateHook, &Behaviour::FixedUpdate>();
    RunPhase(FramePhase::FixedStep);
    t.inFixedStep = false;
  }
  if (fixedAccumulator_ > t.fixedDeltaTime) fixedAccumulator_ = 0;  // the machine fell behind

  RunFrameHook<kUpdateHook, &Behaviour::Update>();
  RunInvokes();
  routines_.Step(false);
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Timelines);
  // Placed after tweens and timelines so it sees what they changed, and before Render so its own
  // changes are in place for drawing.
  RunFrameHook<kLateUpdateHook, &Behaviour::LateUpdate>();
  RunPhase(FramePhase::Render);
  routines_.Step(true);
  RunPhase(FramePhase::EndOfFrame);
  // Goes before compaction, because OnDestroy hooks can disable further behaviours and leave new
  // holes.
  FlushDestroys();
  CompactUpdateList();
  services_.prefs->Commit();
  inFrame_ = false;
  g_current = outer ? outer : this;
}

void Engine::FlushDestroys() {
  // 1. OnDestroy hooks; they may destroy more, so walk both lists until neither grows.
  std::vector<SceneObject*> objects;
  std::vector<Component*> components;
  auto onDestroy = [](Component& c) {
    if (auto* b = AsBehaviour(&c); b && b->awoken_) {
      b->awoken_ = false;  // OnDestroy once, also when the component and its object both go
      b->OnDestroy();
    }
  };
  size_t nextComponent = 0, nextObject = 0;
  while (nextComponent < pendingDestroyComponents_.size() ||
         nextObject < pendingDestroyObjects_.size()) {
    for (; nextComponent < pendingDestroyComponents_.size(); ++nextComponent) {
      Component* c = pendingDestroyComponents_[nextComponent].get();
      if (!c) continue;
      components.push_back(c);
      onDestroy(*c);
    }
    for (; nextObject < pendingDestroyObjects_.size(); ++nextObject) {
      SceneObject* o = pendingDestroyObjects_[nextObject].get();
      if (!o) continue;
      objects.push_back(o);
      // Hooks may add children or components, so walk by index with an explicit stack.
      std::vector<SceneObject*> stack{o};
      while (!stack.empty()) {
        SceneObject* s = stack.back();
        stack.pop_back();
        for (size_t k = 0; k < s->components_.size(); ++k) onDestroy(*s->components_[k]);
        // Pushed in reverse so the first child is popped first: a parent's hooks run before its
        // children's, and siblings go in order. Reading the children after the parent's hooks
        // includes any those hooks added.
        for (size_t k = s->children_.size(); k-- > 0;) stack.push_back(s->children_[k].get());
      }
    }
  }
  pendingDestroyComponents_.clear();
  pendingDestroyObjects_.clear();

  // Sets, and one pass per list below: a scene switch destroys thousands of roots at once.
  const std::unordered_set<SceneObject*> going(objects.begin(), objects.end());
  // 2. Components whose object stays.
  for (Component* c : components) {
    SceneObject& o = c->gameObject();
    bool objectGoes = false;
    // The search starts at the component's own object and climbs. If anything on that path is
    // going, the component is freed with it and must not be erased separately.
    for (SceneObject* p = &o; p && !objectGoes; p = p->parent_) objectGoes = going.count(p) > 0;
    if (objectGoes) continue;
    std::erase_if(o.components_, [c](auto& owned) { return owned.get() == c; });
  }
  // 3. Top-most destroyed objects (their subtrees go with them).
  std::unordered_set<SceneObject*> tops;
  std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
  for (SceneObject* o : objects) {
    bool covered = false;
    // When a parent and its child were both destroyed, only the parent is erased here. Erasing it
    // frees the child, and a pointer to the parent's child list would then dangle.
    for (SceneObject* p = o->parent_; p && !covered; p = p->parent_) covered = going.count(p) > 0;
    if (covered || !tops.insert(o).second) continue;
    auto* list = o->parent_ ? &o->parent_->children_ : &roots_;
    if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
  }
  for (auto* list : lists)
    std::erase_if(*list, [&](auto& owned) { return tops.count(owned.get()) > 0; });
  if (!objects.empty() || !components.empty()) NoteHierarchyChange();
}

void Engine::NotifySceneUnload() {
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnSceneUnload();
}

// Frees objects and shrinks the update list at once, so it must not be called from a behaviour's
// hook.
void Engine::DestroySceneObjects() {
  // Collected first, because hooks run by Destroy may create roots and reallocate the list being
  // walked.
  std::vector<SceneObject*> doomed;
  for (auto& r : roots_)
    if (!r->keepAlive_) doomed.push_back(r.get());
  for (SceneObject* o : doomed) Destroy(*o);
  FlushDestroys();
  CompactUpdateList();
}

SceneObject* Engine::FindByPath(std::string_view path) const {
  // "Level/Door/Handle" looks for a root named Level and hands "Door/Handle" to its Find. If
  // several roots share the name, the next is tried when one lacks the rest. Inactive roots are
  // found too.
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->destroyed_ || r->name != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Visits a parent before its children. Walking by index lets f add objects, but f must not free
// any. Without activeOnly, objects already marked destroyed are visited as well.
void Engine::ForEachObject(const std::function<void(SceneObject&)>& f, bool activeOnly) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    if (activeOnly && !o.activeInHierarchy_) return;
    if (o.destroyed_ && activeOnly) return;
    f(o);
    for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

SceneObject* Engine::FindWithTag(const std::string& tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Engine::FindAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  ForEachObject(
      [&](SceneObject& o) {
        if (o.tag == tag) out.push_back(&o);
      },
      true);
  return out;
}

}  // namespace eng
