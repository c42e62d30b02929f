/*
 * Reads bindings from JSON, writes them back and makes the calls they describe. Reading happens in
 * two steps: the text is checked against the type registry at once, while object references are
 * handed to the load context as deferred resolvers that store object ids in the binding later.
 * Invoke uses the stored id, or looks the path up when there is none, and then finds the component
 * afresh for that call. Loading problems go to the load context and call problems to the engine
 * log.
 */
#include "engine/ui/OpBinding.h"

#include "engine/core/Engine.h"

namespace eng {

namespace {

std::string OpList(const TypeInfo& type) {
  std::string names;
  for (const OpInfo& op : type.ops) names += (names.empty() ? "" : ", ") + op.name;
  return names.empty() ? " (it has none)" : " (it has: " + names + ")";
}

// Bindings hold ids instead of pointers, so a target can go away between calls. An id that finds
// nothing, finds something other than a scene object, or finds an object already marked destroyed
// gives null.
SceneObject* LiveObject(ObjectId id) {
  auto* o = dynamic_cast<SceneObject*>(ObjectTable::Get().Find(id));
  return o && !o->destroyed() ? o : nullptr;
}

// An object or component argument written as a reference, resolved with the scene.
void ReadReferenceArg(const Json& j, const OpInfo& info, OpBinding& v, LoadContext& ctx) {
  std::string path, type;
  const bool wantsObject = info.arg == ArgKind::Object;
  if (!j.is_string() || !ParseObjectRef(j.get<std::string>(), path, type))
    return ctx.Error(std::string("operation ") + info.name + " takes " + ArgKindName(info.arg) +
                     ": expected \"@Path" + (wantsObject ? "\"" : "#Type\""));
  // The written form must match the argument kind: an object argument with a "#Type" part is
  // refused, and so is a component argument without one.
  if (wantsObject && !type.empty())
    return ctx.Error("operation " + info.name + " takes an object: write \"@" + path + "\"");
  if (!wantsObject && type.empty())
    return ctx.Error("operation " + info.name + " takes a component: write \"@" + path + "#Type\"");
  // The kind is set now although the id arrives only when the deferred resolver runs; until then
  // the argument counts as written but refers to nothing.
  v.arg.kind = info.arg;
  // Null for an object argument or when the registry does not find argType; the type check in the
  // resolver is then skipped.
  const TypeInfo* wanted = wantsObject ? nullptr : Registry::Get().Find(info.argType);
  // The resolver writes through this address, so the binding must stay alive and in place until
  // the deferred references have been resolved.
  OpBinding* dst = &v;
  ctx.Defer({path, type, ctx.file, ctx.where(),
             [dst, type, wanted, wantsObject](SceneObject* o, std::string& err) {
               if (wantsObject) {
                 dst->arg.object = o->id();
                 return true;
               }
               Component* c = FindComponentByTypeName(*o, type);
               if (!c) {
                 err = "object has no " + type + " component";
                 return false;
               }
               const TypeInfo* actual = Registry::Get().TypeOf(*c);
               // IsA also accepts types derived from the wanted one, so an operation taking a base
               // type can be given any component built on it.
               if (wanted && (!actual || !actual->IsA(*wanted))) {
                 err = "component " + type + " is not a " + wanted->name;
                 return false;
               }
               dst->arg.object = c->id();
               return true;
             }});
}

void ReadArg(const Json& j, const OpInfo* info, OpBinding& v, LoadContext& ctx) {
  if (!info) return;  // the unknown operation was reported already
  auto mismatch = [&](const char* expected) {
    ctx.Error("operation " + info->name + " takes " + ArgKindName(info->arg) + ": expected " +
              expected + ", got " + j.type_name());
  };
  switch (info->arg) {
    case ArgKind::None:
      return ctx.Error("operation " + info->name + " takes no argument");
    case ArgKind::Bool:
      if (!j.is_boolean()) return mismatch("true or false");
      v.arg = OpArg::Bool(j.get<bool>());
      return;
    case ArgKind::Int:
      if (!j.is_number_integer()) return mismatch("a whole number");
      // Reading as int narrows the number, so one that does not fit comes back changed: 3000000000
      // becomes -1294967296, the two sides differ and the value is refused instead of being passed
      // on wrong.
      if (j.get<int64_t>() != static_cast<int64_t>(j.get<int>()))
        return ctx.Error("operation " + info->name + ": number out of range for int");
      v.arg = OpArg::Int(j.get<int>());
      return;
    case ArgKind::Float:
      // Whole numbers pass as well, so "arg": 1 is valid for a float operation.
      if (!j.is_number() || !FitsFloat(j)) return mismatch("a number");
      v.arg = OpArg::Float(j.get<float>());
      return;
    case ArgKind::String:
      if (!j.is_string()) return mismatch("a string");
      v.arg = OpArg::String(j.get<std::string>());
      return;
    case ArgKind::Object:
    case ArgKind::Component:
      return ReadReferenceArg(j, *info, v, ctx);
  }
}

}  // namespace

std::string OpBinding::Describe() const {
  return target + "." + op;
}

bool OpBinding::Invoke(Engine& engine, const OpArg* eventArg, const char* what) const {
  auto fail = [&](const std::string& why) {
    engine.log().Error(std::string(what) + ": " + Describe() + ": " + why);
    return false;
  };
  std::string path, type;
  // The target is kept as text, so it is split again for each call; bindings made in code get
  // their syntax check here.
  if (!ParseObjectRef(target, path, type))
    return fail("the target is not \"@Path#Type\" or \"@Path\"");
  SceneObject* object = nullptr;
  // A resolved binding stays with its object: if that object is destroyed the call fails, even
  // when another object now has the same path.
  if (resolvedObject) {
    object = LiveObject(resolvedObject);
    if (!object) return fail("the target object was destroyed");
  } else {
    object = engine.FindByPath(path);
    if (!object) return fail("no object \"" + path + "\"");
  }

  // The written argument wins; otherwise the event's value when the operation takes its kind.
  auto pick = [&](const OpInfo* info) {
    // With no written argument, an input field's text reaches an operation that takes a string. An
    // operation that takes an int gets the empty argument instead, and the registry call decides
    // what to make of it.
    if (arg.kind == ArgKind::None && eventArg && info && info->arg == eventArg->kind)
      return *eventArg;
    return arg;
  };
  std::string error;
  if (type.empty()) {
    if (!Registry::Get().CallOnObject(*object, op, pick(Registry::FindObjectOp(op)), &error))
      return fail(error);
    return true;
  }
  // Only the object's id is stored, so the component is searched for by type name each time and
  // may have been removed since loading.
  Component* component = FindComponentByTypeName(*object, type);
  if (!component) return fail("object has no " + type + " component");
  const TypeInfo* info = Registry::Get().TypeOf(*component);
  if (!Registry::Get().Call(*component, op, pick(info ? info->FindOp(op) : nullptr), &error))
    return fail(error);
  return true;
}

bool InvokeAll(const std::vector<OpBinding>& bindings, Engine& engine, const OpArg* eventArg,
               const char* what) {
  bool ok = true;
  // A copy: an operation may change the list it was called from (a button rebinding itself).
  const std::vector<OpBinding> calls = bindings;
  // Invoke stands to the left of && so that it runs even after an earlier binding failed; the
  // other way round, the first failure would skip the rest. An empty list gives true.
  for (const OpBinding& b : calls) ok = b.Invoke(engine, eventArg, what) && ok;
  return ok;
}

// Mistakes in fields, operation and argument are reported and reading goes on, so one load can
// show several of them. Only a value that is not an object, or a missing or malformed target, ends
// it early.
void Codec<OpBinding>::Read(const Json& j, OpBinding& v, LoadContext& ctx) {
  v = OpBinding{};
  if (!j.is_object())
    return ctx.Error(
        "expected a binding {\"target\": \"@Path#Type\", \"op\": \"Name\", \"arg\": ...}");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "target" || it.key() == "op" || it.key() == "arg") continue;
    ctx.Push(it.key());
    ctx.Error("unknown field \"" + it.key() + "\" of a binding (target, op, arg)");
    ctx.Pop();
  }

  auto t = j.find("target");
  if (t == j.end()) return ctx.Error("a binding needs a \"target\": \"@Path#Type\" or \"@Path\"");
  std::string path, type;
  ctx.Push("target");
  if (!t->is_string() || !ParseObjectRef(t->get<std::string>(), path, type)) {
    ctx.Error("expected \"@Path#Type\" (a component) or \"@Path\" (an object)");
    ctx.Pop();
    return;
  }
  v.target = t->get<std::string>();
  // Taken before the Pop below, so that an error found by the deferred resolver still points at
  // the "target" field.
  const std::string targetWhere = ctx.where();
  const TypeInfo* typeInfo = nullptr;
  // Tells an unknown type from a target without a type, since typeInfo is null in both cases.
  // Operation lookup and the deferred step are skipped for an unknown type.
  bool typeKnown = true;
  if (!type.empty()) {
    typeInfo = Registry::Get().Find(type);
    if (!typeInfo || !typeInfo->isComponent) {
      ctx.Error("unknown component type \"" + type + "\"");
      typeKnown = false;
    }
  }
  ctx.Pop();

  const OpInfo* info = nullptr;
  auto o = j.find("op");
  if (o == j.end()) {
    ctx.Error("a binding needs an \"op\": the operation's name");
  } else if (!o->is_string() || o->get<std::string>().empty()) {
    ctx.Push("op");
    ctx.Error("expected the operation's name as a string");
    ctx.Pop();
  } else {
    v.op = o->get<std::string>();
    ctx.Push("op");
    if (type.empty()) {
      info = Registry::FindObjectOp(v.op);
      if (!info)
        ctx.Error("objects have no operation \"" + v.op +
                  "\" (objects have SetActive; name a component as \"@Path#Type\")");
    } else if (typeKnown) {
      info = typeInfo->FindOp(v.op);
      if (!info) ctx.Error(type + " has no operation \"" + v.op + "\"" + OpList(*typeInfo));
    }
    ctx.Pop();
  }

  // A null argument counts as none written, which is also how Write stores a reference whose
  // object is gone.
  if (auto a = j.find("arg"); a != j.end() && !a->is_null()) {
    ctx.Push("arg");
    ReadArg(*a, info, v, ctx);
    ctx.Pop();
  }

  if (!typeKnown) return;  // reported once, not again for every object
  OpBinding* dst = &v;
  // The component's presence is checked here, but the id kept is that of the object; Invoke relies
  // on that when it searches the object for the component.
  ctx.Defer({path, type, ctx.file, targetWhere, [dst, type](SceneObject* o, std::string& err) {
               if (!type.empty() && !FindComponentByTypeName(*o, type)) {
                 err = "object has no " + type + " component";
                 return false;
               }
               dst->resolvedObject = o->id();
               return true;
             }});
}

// The target is written back as its original text, while a reference argument is built from the
// path its object reports at the time of writing.
Json Codec<OpBinding>::Write(const OpBinding& v) {
  Json j = {{"target", v.target}, {"op", v.op}};
  switch (v.arg.kind) {
    case ArgKind::None:
      break;
    case ArgKind::Bool:
      j["arg"] = v.arg.b;
      break;
    case ArgKind::Int:
      j["arg"] = v.arg.i;
      break;
    case ArgKind::Float:
      j["arg"] = v.arg.f;
      break;
    case ArgKind::String:
      j["arg"] = v.arg.s;
      break;
    case ArgKind::Object:
    case ArgKind::Component: {
      Object* o = ObjectTable::Get().Find(v.arg.object);
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        j["arg"] = "@" + so->path();
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        const TypeInfo* info = Registry::Get().TypeOf(*c);
        j["arg"] = "@" + c->gameObject().path() + (info ? "#" + info->name : "");
      } else {
        // The referenced object no longer exists. Reading this null back gives a binding without
        // an argument.
        j["arg"] = nullptr;
      }
      break;
    }
  }
  return j;
}

}  // namespace eng
