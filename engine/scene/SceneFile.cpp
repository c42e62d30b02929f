/*
 * Reads content files and builds their object trees in an Engine. Parsed scenes and templates are
 * kept in process-wide caches, each entry tied to a Stamp of its file, and one background thread
 * can fill both caches ahead of a load. SceneBuilder walks the JSON recursively, creating objects
 * and components, while references to other objects collect as fixups in the LoadContext. The
 * fixups are resolved after the tree is built, with activation still suspended. Most problems are
 * appended to an error list and the walk goes on, so one load can report many.
 */
#include "engine/scene/SceneFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/JsonText.h"

namespace eng {

namespace {
void Report(std::vector<ContentError>& errors, const std::string& file, const std::string& where,
            const std::string& message) {
  errors.push_back({file, where, message, false});
}
}  // namespace

std::optional<Json> ReadContentJson(const std::filesystem::path& file, const std::string& shownName,
                                    std::vector<ContentError>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Report(errors, shownName, "", "cannot read the file");
    return std::nullopt;
  }
  std::string text;
  in.seekg(0, std::ios::end);
  // tellg gives -1 when it fails, which is clamped to an empty text. After the read, gcount cuts
  // the text to what really arrived, in case the file became shorter in between.
  text.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  JsonTextError error;
  auto json = ParseOrderedJsonText(text, true, error);
  if (!json) {
    // Sorted by the wording of the reason: a message from the parser gets the "JSON syntax error"
    // prefix, while "nested more than 256 levels deep" is shown as it is.
    const bool syntax = error.reason.find("syntax error") != std::string::npos ||
                        error.reason.find("invalid") != std::string::npos;
    Report(errors, shownName, error.Where(), (syntax ? "JSON syntax error: " : "") + error.reason);
  }
  return json;
}

// Scene and template names become file names, so separators and ".." are refused. "Day 01.b"
// passes; "a/b", "a..b" and a name of 129 characters do not.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  // The cast matters because isalnum is undefined for negative char values, which bytes above 127
  // can be.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' ||
          c == '.'))
      return false;
  return name.find("..") == std::string::npos;
}

// Gives nothing back when scenes.json cannot be read or has the wrong shape. A malformed or
// repeated entry is reported and left out, while a name whose file is missing is reported but
// stays in the list. A caller therefore has to look at `errors` as well as at the result.
std::optional<ContentRoot> ContentRoot::Open(const std::filesystem::path& dir,
                                             std::vector<ContentError>& errors) {
  const size_t before = errors.size();
  auto json = ReadContentJson(dir / "scenes.json", "scenes.json", errors);
  if (!json) return std::nullopt;
  ContentRoot root{dir, {}};
  if (!json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array()) {
    Report(errors, "scenes.json", "/", "expected {\"scenes\": [\"Boot\", ...]}");
    return std::nullopt;
  }
  const Json& list = (*json)["scenes"];
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "/scenes/" + std::to_string(i);
    if (!list[i].is_string() || !IsPlainName(list[i].get<std::string>())) {
      Report(errors, "scenes.json", where,
             "a scene name is a plain name (letters, digits, '_', '-', ' ', '.')");
      continue;
    }
    std::string name = list[i].get<std::string>();
    if (!seen.insert(name).second) {
      Report(errors, "scenes.json", where, "scene \"" + name + "\" is listed twice");
      continue;
    }
    if (!std::filesystem::exists(root.ScenePath(name)))
      Report(errors, "scenes.json", where, "no file scenes/" + name + ".json");
    root.scenes.push_back(std::move(name));
  }
  // Said just when nothing else was reported, since bad entries already explain why the list came
  // out empty.
  if (root.scenes.empty() && errors.size() == before)
    Report(errors, "scenes.json", "/scenes", "the build list is empty");
  return root;
}

int ContentRoot::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == name) return static_cast<int>(i);
  return -1;
}

std::filesystem::path ContentRoot::ScenePath(const std::string& name) const {
  return dir / "scenes" / (name + ".json");
}

namespace {
// Templates are parsed once per process (every day holds the same HUD) and read again only
// when their file changes; a file that fails to load is not kept, so its errors show each time.
class TemplateCache {
 public:
  static TemplateCache& Get() {
    static TemplateCache cache;
    return cache;
  }
  std::shared_ptr<const ObjectTemplate> Find(const std::filesystem::path& path,
                                             const Stamp& stamp) {
    // Loads and the preparer thread both come here, hence the lock. The shared pointer keeps a
    // template alive for its holders after Put has replaced the entry with a newer parse.
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path.string());
    if (it == entries_.end() || it->second.stamp != stamp) return nullptr;
    return it->second.tmpl;
  }
  void Put(const std::filesystem::path& path, const Stamp& stamp,
           std::shared_ptr<const ObjectTemplate> tmpl) {
    std::lock_guard lock(mutex_);
    entries_[path.string()] = {stamp, std::move(tmpl)};
  }

 private:
  struct Entry {
    Stamp stamp;
    std::shared_ptr<const ObjectTemplate> tmpl;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

std::shared_ptr<const ObjectTemplate> ParseTemplate(const std::string& name,
                                                    const std::filesystem::path& path,
                                                    std::vector<ContentError>& errors,
                                                    std::string& error) {
  const std::string shown = "templates/" + name + ".json";
  auto json = ReadContentJson(path, shown, errors);
  if (!json) {
    error = "template " + name + " cannot be read";
    return nullptr;
  }
  auto t = std::make_shared<ObjectTemplate>();
  t->name = name;
  t->file = shown;
  // Two shapes are accepted: a scene-like file whose "objects" array holds one object, or the bare
  // object itself. rootPointer records which, so that errors in the first shape point below
  // "/objects/0".
  if (json->is_object() && json->contains("objects")) {
    Json& objects = (*json)["objects"];
    if (!objects.is_array() || objects.size() != 1) {
      error = shown + ": a template holds exactly one root object";
      return nullptr;
    }
    t->root = std::move(objects[0]);
    t->rootPointer = {"objects", "0"};
  } else {
    t->root = std::move(*json);
  }
  if (!t->root.is_object()) {
    error = shown + ": a template is one object";
    return nullptr;
  }
  // Without this the builder would call a nameless root "Object", and paths that start with the
  // template's name would not find it.
  if (!t->root.contains("name")) t->root["name"] = name;
  return t;
}

std::shared_ptr<const void> LoadTemplate(const std::string& name, AssetRequest& request,
                                         std::string& error) {
  // Parse errors are gathered locally because a request may come without a context or an error
  // list; they are passed on when there is one.
  std::vector<ContentError> local;
  auto t = LoadObjectTemplate(request.contentDir, name, local, error);
  if (request.ctx && request.ctx->errors)
    for (auto& e : local) request.ctx->errors->push_back(e);
  return t;
}
}  // namespace

Stamp Stamp::Of(const std::filesystem::path& file) {
  // One system call: loads check every file they use.
  struct stat st {};
  // A missing file and anything that is not a regular file, such as a folder, both give the
  // default stamp, which callers read as "does not exist".
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  Stamp s;
  s.exists = true;
  s.size = static_cast<std::uintmax_t>(st.st_size);
  // Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2000000005.
  s.time = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return s;
}

std::shared_ptr<const ObjectTemplate> LoadObjectTemplate(const std::filesystem::path& contentDir,
                                                         const std::string& name,
                                                         std::vector<ContentError>& errors,
                                                         std::string& error) {
  const std::string shown = "templates/" + name + ".json";
  const auto path = contentDir / "templates" / (name + ".json");
  // Taken before the file is read. If the file changes during the parse, the entry carries the
  // older stamp, so the next look-up misses and reads the file again.
  const Stamp stamp = Stamp::Of(path);
  if (!stamp.exists) {
    error = "no template file " + shown;
    return nullptr;
  }
  if (auto cached = TemplateCache::Get().Find(path, stamp)) return cached;
  auto t = ParseTemplate(name, path, errors, error);
  if (t) TemplateCache::Get().Put(path, stamp, t);
  return t;
}
ENG_REGISTER_ASSET_KIND(ObjectTemplate, LoadTemplate);

namespace {
// Parsed scene files by path. A load that asks for the file the preparer is parsing waits for
// it rather than parsing it twice.
class SceneFileCache {
 public:
  static SceneFileCache& Get() {
    static SceneFileCache cache;
    return cache;
  }

  LoadedSceneFile Load(const std::filesystem::path& file, const std::string& shown,
                       std::vector<ContentError>& errors) {
    const std::string key = file.string();
    const Stamp stamp = Stamp::Of(file);
    {
      std::unique_lock lock(mutex_);
      // Waits just for this one file; other files pass at once. Prepare stores its entry and
      // clears `parsing_` under one lock, so a waiter wakes to a finished entry. If the background
      // parse failed there is no entry, and this call reads the file itself and reports the errors
      // under `shown`.
      idle_.wait(lock, [&] { return parsing_ != key; });
      if (auto it = entries_.find(key); it != entries_.end() && it->second.stamp == stamp)
        return it->second.file;
    }
    // Parsed without the lock, so a long file does not hold up loads of others.
    auto json = ReadContentJson(file, shown, errors);
    if (!json) return {};
    // The template list starts out null, meaning "not known yet", until NoteTemplates fills it in.
    LoadedSceneFile loaded{std::make_shared<const Json>(std::move(*json)), nullptr};
    // A file that changed while it was read is not kept.
    if (stamp.exists && Stamp::Of(file) == stamp) {
      std::lock_guard lock(mutex_);
      entries_[key] = {stamp, loaded};
    }
    return loaded;
  }

  // For the preparer: parses `file` unless it is kept already; the parse, if any.
  LoadedSceneFile Prepare(const std::filesystem::path& file) {
    const std::string key = file.string();
    const Stamp stamp = Stamp::Of(file);
    if (!stamp.exists) return {};
    {
      std::lock_guard lock(mutex_);
      if (auto it = entries_.find(key); it != entries_.end() && it->second.stamp == stamp)
        return it->second.file;
      // Set under the same lock as the look-up, so a Load arriving now sees either the entry or
      // the mark. One slot is enough because the single preparer thread is the caller.
      parsing_ = key;
    }
    // These errors are dropped. A file that fails is not kept, so the Load that needs it parses it
    // again and reports them.
    std::vector<ContentError> errors;
    auto json = ReadContentJson(file, key, errors);
    LoadedSceneFile loaded;
    if (json) loaded.json = std::make_shared<const Json>(std::move(*json));
    {
      std::lock_guard lock(mutex_);
      if (loaded.json && Stamp::Of(file) == stamp) entries_[key] = {stamp, loaded};
      // Cleared after a failed parse too, otherwise a Load of this file would wait forever.
      parsing_.clear();
    }
    idle_.notify_all();
    return loaded;
  }

  void NoteTemplates(const std::filesystem::path& file, const std::shared_ptr<const Json>& json,
                     PlacedTemplates templates) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(file.string());
    // The list belongs to one particular parse. If the file was read again meanwhile, the entry
    // holds another document and the list is discarded.
    if (it == entries_.end() || it->second.file.json != json) return;
    it->second.file.templates = std::make_shared<const PlacedTemplates>(std::move(templates));
  }

 private:
  struct Entry {
    Stamp stamp;
    LoadedSceneFile file;
  };
  std::mutex mutex_;
  std::condition_variable idle_;
  std::string parsing_;
  std::map<std::string, Entry> entries_;
};

// The templates `objects` place, also inside templates, loaded into the template cache and
// added to `placed`; false when one cannot be loaded (the load reports it).
bool PrepareTemplates(const Json& objects, const std::filesystem::path& contentDir,
                      std::set<std::string>& seen, PlacedTemplates& placed) {
  // Wrong shapes are passed over here; BuildObject reports them when the scene is built.
  if (!objects.is_array()) return true;
  for (const Json& o : objects) {
    if (!o.is_object()) continue;
    if (auto t = o.find("template"); t != o.end() && t->is_string()) {
      std::string name = t->get<std::string>();
      if (name.rfind("template:", 0) == 0) name = name.substr(9);
      // A name is recorded before its contents are visited, so a template that contains itself
      // ends the recursion, and one placed many times is loaded and listed once.
      if (seen.insert(name).second) {
        std::vector<ContentError> errors;
        std::string error;
        auto tmpl =
            IsPlainName(name) ? LoadObjectTemplate(contentDir, name, errors, error) : nullptr;
        // The failure travels up through each level, and Run then notes no list at all rather than
        // a partial one.
        if (!tmpl) return false;
        placed.push_back(tmpl);
        if (auto c = tmpl->root.find("children"); c != tmpl->root.end())
          if (!PrepareTemplates(*c, contentDir, seen, placed)) return false;
      }
    }
    if (auto c = o.find("children"); c != o.end())
      if (!PrepareTemplates(*c, contentDir, seen, placed)) return false;
  }
  return true;
}

// One thread for the whole process, working through the files it was given; it stops with
// the process (what it was parsing is finished first).
class SceneFilePreparer {
 public:
  static SceneFilePreparer& Get() {
    static SceneFilePreparer preparer;
    return preparer;
  }
  void Add(const std::filesystem::path& contentDir, std::vector<std::filesystem::path> files) {
    std::lock_guard lock(mutex_);
    // The pointer is released, not reset: destroying a std::thread that still counts as joinable
    // terminates the process.
    if (thread_ && owner_ != ::getpid()) {
      // A forked child has the parent's thread object but not its thread: it starts its own.
      inherited_ = thread_.release();
      // The copied jobs belong to the parent, whose own thread works through them.
      queue_.clear();
      busy_ = false;
    }
    for (auto& f : files) queue_.push_back({contentDir, std::move(f)});
    // The new thread blocks on the mutex held here, so it first looks at the queue after the jobs
    // are in and Add has returned.
    if (!thread_) {
      owner_ = ::getpid();
      thread_ = std::make_unique<std::thread>([this] { Run(); });
    }
    wake_.notify_one();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, because the last job leaves it before its file is parsed;
    // `busy_` covers that time. With nothing added, this returns at once.
    done_.wait(lock, [&] { return stop_ || (queue_.empty() && !busy_); });
  }
  ~SceneFilePreparer() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock so that Run cannot miss it between testing its condition and going to
      // sleep. The lock is released before the join below, since Run needs it to wake up.
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_one();
    done_.notify_all();
    if (thread_ && owner_ != ::getpid()) {
      inherited_ = thread_.release();  // the parent's, after a fork: not ours to join
      return;
    }
    if (thread_) thread_->join();
  }

 private:
  // The caches it fills are made first, so they outlive it.
  SceneFilePreparer() {
    SceneFileCache::Get();
    TemplateCache::Get();
  }
  void Run() {
    for (;;) {
      std::pair<std::filesystem::path, std::filesystem::path> job;
      {
        std::unique_lock lock(mutex_);
        // The end of the previous job is marked here, under the same lock as the queue test, so
        // Wait is notified just when no work is left.
        busy_ = false;
        if (queue_.empty()) done_.notify_all();
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released, so Wait cannot see an empty queue while this job is
        // still to be done.
        busy_ = true;
      }
      const LoadedSceneFile loaded = SceneFileCache::Get().Prepare(job.second);
      if (loaded.json && loaded.json->is_object() && !loaded.templates) {
        std::set<std::string> seen;
        PlacedTemplates placed;
        auto objects = loaded.json->find("objects");
        // A scene without "objects" gets an empty list, which says "places no templates" and
        // differs from the null that says "not known".
        if (objects == loaded.json->end() || PrepareTemplates(*objects, job.first, seen, placed))
          SceneFileCache::Get().NoteTemplates(job.second, loaded.json, std::move(placed));
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  bool busy_ = false;
  std::deque<std::pair<std::filesystem::path, std::filesystem::path>> queue_;
  bool stop_ = false;
  std::unique_ptr<std::thread> thread_;  // started by the first Add
  pid_t owner_ = 0;                      // the process that started it
  std::thread* inherited_ = nullptr;     // a forked parent's, never joined nor freed
};
}  // namespace

LoadedSceneFile LoadSceneFile(const std::filesystem::path& file, const std::string& shownName,
                              std::vector<ContentError>& errors) {
  return SceneFileCache::Get().Load(file, shownName, errors);
}

void NoteSceneTemplates(const std::filesystem::path& file, const std::shared_ptr<const Json>& json,
                        PlacedTemplates templates) {
  SceneFileCache::Get().NoteTemplates(file, json, std::move(templates));
}

// Compares pointers, not contents. While a file's stamp is unchanged the cache returns the same
// object; a changed file is parsed into a new one and a missing file gives null, and either makes
// the answer false.
bool TemplatesCurrent(const std::filesystem::path& contentDir, const PlacedTemplates& templates) {
  for (const auto& t : templates) {
    std::vector<ContentError> errors;
    std::string error;
    if (LoadObjectTemplate(contentDir, t->name, errors, error) != t) return false;
  }
  return true;
}

// Returns once the files are queued. A later LoadSceneFile gets the kept parse, or waits if its
// file is being parsed at that moment.
void PrepareSceneFiles(const std::filesystem::path& contentDir,
                       std::vector<std::filesystem::path> files) {
  SceneFilePreparer::Get().Add(contentDir, std::move(files));
}

void WaitForPreparedSceneFiles() {
  SceneFilePreparer::Get().Wait();
}

SceneBuilder::SceneBuilder(Engine& engine, std::filesystem::path contentDir,
                           std::vector<ContentError>& errors)
    : engine_(engine), contentDir_(std::move(contentDir)), errors_(errors) {
  // Lets Instantiate resolve assets without a scene. BuildScene replaces this with a resolver that
  // knows the scene's inline timelines.
  assets_ = std::make_unique<SceneAssets>(contentDir_, nullptr);
}

SceneBuilder::~SceneBuilder() = default;

// Builds the file in three stages: the sections are checked and the asset resolver made, the
// objects are created in file order, and then references are resolved and activation resumes.
// Roots that could not be built are missing from the result, so its indices need not match those
// in the file.
std::vector<SceneObject*> SceneBuilder::BuildScene(const Json& scene, const std::string& file,
                                                   bool activate) {
  sceneFile_ = file;
  std::vector<SceneObject*> roots;
  if (!scene.is_object()) {
    Report(errors_, file, "/", "a scene file is an object with \"objects\" and \"timelines\"");
    return roots;
  }
  // An unknown section is reported, and the rest of the scene is still built.
  for (auto it = scene.begin(); it != scene.end(); ++it)
    if (it.key() != "objects" && it.key() != "timelines")
      Report(errors_, file, "/" + it.key(), "unknown section \"" + it.key() + "\"");
  if (scene.contains("timelines")) {
    if (scene["timelines"].is_object())
      sceneTimelines_ = scene["timelines"];
    else
      Report(errors_, file, "/timelines", "expected an object of named timelines");
  }
  // Made after the timelines were copied into the member, because the resolver keeps a pointer to
  // that copy. It also starts with an empty asset cache.
  assets_ = std::make_unique<SceneAssets>(contentDir_,
                                          sceneTimelines_.is_object() ? &sceneTimelines_ : nullptr);
  LoadContext ctx;
  ctx.file = file;
  ctx.errors = &errors_;
  ctx.assets = assets_.get();
  // Held until the references are filled in, as an object may refer to one that stands later in
  // the file.
  engine_.SuspendActivation();
  depth_ = 0;
  if (scene.contains("objects")) {
    const Json& objects = scene["objects"];
    if (!objects.is_array()) {
      Report(errors_, file, "/objects", "expected an array of objects");
    } else {
      ctx.Push("objects");
      for (size_t i = 0; i < objects.size(); ++i) {
        ctx.Push(i);
        // The stack tracks nesting, not use, so each root starts with an empty one and two roots
        // may place the same template.
        std::vector<std::string> stack;
        if (SceneObject* o = BuildObject(objects[i], nullptr, ctx, stack)) roots.push_back(o);
        ctx.Pop();
      }
      ctx.Pop();
    }
  }
  ResolveReferences(ctx, nullptr);
  // Both branches resume, to match the suspend above; the empty list names no root to activate.
  if (activate)
    engine_.ResumeActivation(roots);
  else
    engine_.ResumeActivation({});
  return roots;
}

// Call it after BuildScene, which sets the timelines, the file name and the resolver used here.
// Timelines already read during the build come from the resolver's cache.
void SceneBuilder::CheckAllTimelines() {
  const AssetKind* kind = AssetKinds::Get().Find("timeline");
  if (!kind || !sceneTimelines_.is_object()) return;
  LoadContext ctx;
  ctx.file = sceneFile_;
  ctx.errors = &errors_;
  ctx.assets = assets_.get();
  for (auto it = sceneTimelines_.begin(); it != sceneTimelines_.end(); ++it) {
    std::string error;
    if (!assets_->Resolve("timeline", it.key(), kind->type, ctx, error) && !error.empty())
      Report(errors_, ctx.file, "/timelines/" + it.key(), error);
  }
  // Loading a timeline may have queued object references of its own; they are looked up in the
  // scene built before.
  ResolveReferences(ctx, nullptr);
}

SceneObject* SceneBuilder::Instantiate(const ObjectTemplate& tmpl, SceneObject* parent,
                                       bool activate) {
  LoadContext ctx;
  ctx.file = tmpl.file;
  ctx.errors = &errors_;
  ctx.assets = assets_.get();
  engine_.SuspendActivation();
  for (const std::string& token : tmpl.rootPointer) ctx.Push(token);
  // Starting with the template's own name catches a template that contains itself at the first
  // nested copy.
  std::vector<std::string> stack{tmpl.name};
  depth_ = 0;
  // Counts the levels above the new object, so the limit holds for the finished tree. Under a
  // parent that is itself a root, the count starts at 1 and BuildObject raises it to 2.
  for (SceneObject* p = parent; p; p = p->parent()) ++depth_;
  SceneObject* root = BuildObject(tmpl.root, parent, ctx, stack);
  ResolveReferences(ctx, root);
  engine_.ResumeActivation(activate ? std::vector<SceneObject*>{root}
                                    : std::vector<SceneObject*>{});
  return root;
}

// Builds one object and, through itself, its children and any template it places. The object comes
// from a template copy or is created new; then tag, layer, transform, components, children,
// overrides and the active flag are applied in that order, so keys written beside "template" act
// on top of the copy. Returns null, with the reason reported, when there is no object to work on.
SceneObject* SceneBuilder::BuildObject(const Json& j, SceneObject* parent, LoadContext& ctx,
                                       std::vector<std::string>& templateStack) {
  if (!j.is_object()) {
    ctx.Error("an object is a JSON object");
    return nullptr;
  }
  // The object tree is walked recursively everywhere (activation, paths, destruction).
  struct DepthScope {
    // A reference to the builder's counter, so each return below lowers it again.
    int& depth;
    explicit DepthScope(int& d) : depth(++d) {}
    ~DepthScope() { --depth; }
  } depthScope(depth_);
  if (depth_ > kMaxObjectDepth) {
    ctx.Error("objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    return nullptr;
  }
  // One pass over the keys (scenes hold thousands of objects); unknown ones are reported here.
  const Json *nameKey = nullptr, *tagKey = nullptr, *layerKey = nullptr, *activeKey = nullptr,
             *transformKey = nullptr, *rectKey = nullptr, *componentsKey = nullptr,
             *childrenKey = nullptr, *templateKey = nullptr, *setKey = nullptr;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json* value = &it.value();
    if (key == "name")
      nameKey = value;
    else if (key == "tag")
      tagKey = value;
    else if (key == "layer")
      layerKey = value;
    else if (key == "active")
      activeKey = value;
    else if (key == "transform")
      transformKey = value;
    else if (key == "rect")
      rectKey = value;
    else if (key == "components")
      componentsKey = value;
    else if (key == "children")
      childrenKey = value;
    else if (key == "template")
      templateKey = value;
    else if (key == "set")
      setKey = value;
    else {
      ctx.Push(key);
      ctx.Error("unknown object key \"" + key + "\"");
      ctx.Pop();
    }
  }

  // The written name, or nullptr (reported) when it cannot name an object.
  auto writtenName = [&]() -> const std::string* {
    if (!nameKey) return nullptr;
    const Json& n = *nameKey;
    // A slash separates the names in a reference path, so an object with one in its name could not
    // be reached by path.
    if (n.is_string() && !n.get_ref<const std::string&>().empty() &&
        n.get_ref<const std::string&>().find('/') == std::string::npos)
      return &n.get_ref<const std::string&>();
    ctx.Push("name");
    ctx.Error("an object name is a non-empty string without '/'");
    ctx.Pop();
    return nullptr;
  };
  SceneObject* o = nullptr;
  size_t firstFixup = 0;
  if (templateKey) {
    ctx.Push("template");
    const Json& t = *templateKey;
    std::string name = t.is_string() ? t.get<std::string>() : "";
    if (name.rfind("template:", 0) == 0) name = name.substr(9);
    if (name.empty()) {
      ctx.Error("expected a template name");
    } else if (std::find(templateStack.begin(), templateStack.end(), name) != templateStack.end()) {
      ctx.Error("template \"" + name + "\" includes itself");
    } else {
      std::string error;
      auto asset = assets_->Resolve("template", name, typeid(ObjectTemplate), ctx, error);
      if (!asset) {
        ctx.Error(error);
      } else {
        auto tmpl = std::static_pointer_cast<const ObjectTemplate>(asset);
        templateStack.push_back(name);
        // Fixups from here on come from this copy; earlier ones belong to other objects and must
        // not be rewritten below.
        firstFixup = ctx.fixups().size();
        {
          auto scope = ctx.At(tmpl->file, tmpl->rootPointer);
          --depth_;  // the template's root takes this object's place in the tree
          o = BuildObject(tmpl->root, parent, ctx, templateStack);
          ++depth_;
        }
        templateStack.pop_back();
      }
    }
    ctx.Pop();
    if (!o) return nullptr;
    // Kept before the rename, because the paths written inside the template still use the old
    // name.
    const std::string builtName = o->name;
    if (const std::string* name = writtenName()) o->name = *name;
    // Inside a template, a path that starts with its root's name means this copy of it, also
    // when the copy was renamed or the template is placed more than once.
    for (size_t i = firstFixup; i < ctx.fixups().size(); ++i) {
      std::string& path = ctx.fixups()[i].path;
      // Example: the template's root is "Hud" and the copy is renamed "HudB" under "Canvas", so
      // "Hud/Score" becomes "Canvas/HudB/Score". Without a slash the whole path is compared: "Hud"
      // alone becomes "Canvas/HudB", and "Hud2" is left as it is.
      const size_t slash = path.find('/');
      if (path.compare(0, slash, builtName) == 0)
        path = o->path() + (slash == std::string::npos ? "" : path.substr(slash));
    }
  } else {
    const std::string* name = writtenName();
    // The presence of "rect" decides the kind of transform when the object is created. A template
    // copy already has its kind, so a key that does not fit is reported further down.
    o = &engine_.CreateObject(name ? *name : "Object", parent, rectKey != nullptr);
  }

  if (tagKey) {
    ctx.Push("tag");
    Codec<std::string>::Read(*tagKey, o->tag, ctx);
    ctx.Pop();
  }
  if (layerKey) {
    ctx.Push("layer");
    Codec<int>::Read(*layerKey, o->layer, ctx);
    ctx.Pop();
  }
  // Looked up once, when the first object gets here, so both types have to be registered by then.
  static const TypeInfo* const kTransformType = Registry::Get().Find(typeid(Transform));
  static const TypeInfo* const kRectType = Registry::Get().Find(typeid(RectTransform));
  // Both keys are tried, so an object that gives both has the fitting one read and the other
  // reported.
  for (const bool wantRect : {false, true}) {
    const Json* value = wantRect ? rectKey : transformKey;
    if (!value) continue;
    ctx.Push(wantRect ? "rect" : "transform");
    const bool isRect = o->rectTransform() != nullptr;
    if (wantRect != isRect)
      ctx.Error(wantRect ? "this object has a plain transform (give \"transform\")"
                         : "this object is a UI element (give \"rect\")");
    else
      ReadRecord(isRect ? *kRectType : *kTransformType, &o->transform(), *value, ctx);
    ctx.Pop();
  }
  if (componentsKey) {
    // On a template copy these are attached in addition to the components the template brought;
    // changing an existing one is the job of "set".
    ctx.Push("components");
    BuildComponents(*componentsKey, *o, ctx);
    ctx.Pop();
  }
  if (childrenKey) {
    ctx.Push("children");
    const Json& children = *childrenKey;
    if (!children.is_array()) {
      ctx.Error("expected an array of objects");
    } else {
      for (size_t i = 0; i < children.size(); ++i) {
        ctx.Push(i);
        // A child that cannot be built is reported inside the call, and its siblings are still
        // built.
        BuildObject(children[i], o, ctx, templateStack);
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  // Applied after components and children, so a path may also name something this object added to
  // the copy.
  if (setKey) {
    ctx.Push("set");
    if (!templateKey)
      ctx.Error("\"set\" changes fields of a template copy; this object has no \"template\"");
    else
      ApplyOverrides(*setKey, *o, ctx);
    ctx.Pop();
  }
  // Without this key a template copy keeps the state its template gave it.
  if (activeKey) {
    ctx.Push("active");
    bool active = true;
    Codec<bool>::Read(*activeKey, active, ctx);
    o->SetActive(active);
    ctx.Pop();
  }
  return o;
}

// "set": {"Path/Inside#Type": {"field": value}, "#Type": {...}}: fields of components inside
// a template copy, the path relative to the copy's root.
void SceneBuilder::ApplyOverrides(const Json& set, SceneObject& root, LoadContext& ctx) {
  if (!set.is_object()) return ctx.Error("expected {\"Path#Type\": {fields}}");
  for (auto it = set.begin(); it != set.end(); ++it) {
    ctx.Push(it.key());
    const std::string& key = it.key();
    // "Panel/Score#Text" splits at index 11 into the path "Panel/Score" and the type "Text". A
    // hash at index 0 means the copy's root, and "Panel#" is refused because no type follows.
    const size_t hash = key.find('#');
    SceneObject* target = nullptr;
    Component* c = nullptr;
    if (hash == std::string::npos || hash + 1 == key.size()) {
      ctx.Error("a key names a component inside the copy: \"Path/Inside#Type\" or \"#Type\"");
    } else if (!(target = hash == 0 ? &root : root.Find(key.substr(0, hash)))) {
      ctx.Error("no object \"" + key.substr(0, hash) + "\" inside " + root.name);
    } else if (!(c = FindComponentByTypeName(*target, key.substr(hash + 1)))) {
      ctx.Error(target->path() + " has no " + key.substr(hash + 1) + " component");
    } else {
      const TypeInfo* type = Registry::Get().TypeOf(*c);
      ReadRecord(*type, type->fromComponent(c), it.value(), ctx);
    }
    ctx.Pop();
  }
}

// A faulty entry is reported and skipped, so the components after it are still built.
void SceneBuilder::BuildComponents(const Json& list, SceneObject& o, LoadContext& ctx) {
  if (!list.is_array()) return ctx.Error("expected an array of components");
  for (size_t i = 0; i < list.size(); ++i) {
    ctx.Push(i);
    const Json& cj = list[i];
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      ctx.Error("a component is an object with a \"type\"");
      ctx.Pop();
      continue;
    }
    const std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type || !type->isComponent) {
      ctx.Push("type");
      ctx.Error("unknown component type \"" + typeName + "\"");
      ctx.Pop();
    } else if (!type->create) {
      ctx.Push("type");
      ctx.Error(typeName + " cannot be placed on an object by itself");
      ctx.Pop();
    } else {
      // Attached before its fields are read, so the component stays on the object even when
      // reading them fails.
      Component& c = o.Attach(type->create());
      // A loader deep inside (an asset, a codec) may meet a value the JSON library refuses to
      // convert; that is one error at this component, and the rest of the file is still read.
      const size_t depth = ctx.pointerDepth();
      try {
        ReadRecord(*type, type->fromComponent(&c), cj, ctx);
      } catch (const std::exception& e) {
        // Reported before the pointer is cut back, so the error carries the pointer as it stood
        // when the exception was caught. PopTo then drops the tokens that the interrupted calls
        // left behind.
        ctx.Error(JsonLibraryReason(e));
        ctx.PopTo(depth);
      }
    }
    ctx.Pop();
  }
}

namespace {
// Every object by path, as Engine::FindByPath finds it: the first root of a name that holds
// the rest, and below it the first child of each name.
std::unordered_map<std::string, SceneObject*> PathIndexImpl(Engine& engine) {
  std::unordered_map<std::string, SceneObject*> index;
  std::vector<std::pair<SceneObject*, std::string>> stack;
  const auto& roots = engine.roots();
  // Pushed last to first, because the stack hands back the newest entry and the first root must be
  // walked first.
  for (size_t r = roots.size(); r-- > 0;)
    if (!roots[r]->destroyed()) stack.emplace_back(roots[r].get(), roots[r]->name);
  // Walked in order, so the first object of a path is the one indexed (emplace keeps it).
  while (!stack.empty()) {
    auto [o, path] = std::move(stack.back());
    stack.pop_back();
    // With two roots named "A" where just the second has a child "B", "A" leads to the first root
    // and "A/B" to the child of the second.
    index.emplace(path, o);
    // Below the roots, a later child with a name already seen is left out with its whole subtree.
    // The views point at the children's own names, which do not change during the loop.
    std::unordered_set<std::string_view> seen;
    const auto& children = o->children();
    std::vector<std::pair<SceneObject*, std::string>> next;
    for (const auto& c : children)
      if (!c->destroyed() && seen.insert(c->name).second)
        next.emplace_back(c.get(), path + "/" + c->name);
    for (size_t i = next.size(); i-- > 0;) stack.push_back(std::move(next[i]));
  }
  return index;
}
}  // namespace

std::optional<std::unordered_map<std::string, SceneObject*>> SceneBuilder::PathIndex(
    Engine& engine) {
  return PathIndexImpl(engine);
}

// Gives each collected reference its target, or reports it and goes on to the next. With a
// `scope`, the paths are tried inside that clone first; without one, they go through an index of
// the whole tree. Whatever is still not found is looked up by the engine.
void SceneBuilder::ResolveReferences(LoadContext& ctx, SceneObject* scope) {
  std::optional<std::unordered_map<std::string, SceneObject*>> index;
  for (auto& f : ctx.fixups()) {
    if (f.dropped) continue;
    SceneObject* target = nullptr;
    if (scope) {
      // Inside a clone, a path that starts with the clone's own name (or its full path, as
      // templates nested in it write) means the clone.
      const std::string full = scope->path();
      // Take a clone "Enemy" under "Room", so `full` is "Room/Enemy". Both "Room/Enemy/Gun" and
      // "Enemy/Gun" look for "Gun" inside the clone, and "Enemy" alone is the clone itself.
      // "Enemy2/Gun" fits neither form and falls through to the engine's look-up.
      auto slash = f.path.find('/');
      if (f.path == full || f.path.rfind(full + "/", 0) == 0)
        target = f.path == full ? scope : scope->Find(f.path.substr(full.size() + 1));
      else if (f.path.substr(0, slash) == scope->name)
        target = slash == std::string::npos ? scope : scope->Find(f.path.substr(slash + 1));
    }
    if (!target && !scope) {
      // A scene build indexes the paths once: a look-up per reference scans siblings, which is
      // quadratic in a scene of many roots or one parent of many children.
      if (!index) index = PathIndex(engine_);
      auto it = index->find(f.path);
      if (it != index->end()) target = it->second;
    }
    if (!target) target = engine_.FindByPath(f.path);  // odd paths ("A/") and clones
    if (!target) {
      Report(errors_, f.file, f.where, "no object \"" + f.path + "\"");
      continue;
    }
    // An object that was found can still be refused by the field; the message then names the path
    // and, if one was written, the component, as in "@Room/Door#Lever: " and the reason.
    std::string error;
    if (!f.apply(target, error))
      Report(errors_, f.file, f.where,
             "@" + f.path + (f.component.empty() ? "" : "#" + f.component) + ": " + error);
  }
  // Emptied so that another call with the same context does not apply these references again.
  ctx.ClearFixups();
}

}  // namespace eng
