/*
 * Looks up types, fields and operations at run time and uses them to read and write records as
 * JSON. Registry holds builder functions and runs each one when its type is first needed, or all
 * of them when a lookup goes by name; the resulting TypeInfo is kept and handed out by pointer.
 * ReadRecord walks a JSON object, finds the field for each key and lets it read its value, while
 * LoadContext tracks the position in the document, collects errors and notes the fixups each field
 * adds. A bad value is reported there and reading goes on with the next key.
 */
#include "engine/reflect/Reflect.h"

#include <cmath>

#include <algorithm>
#include <limits>

namespace eng {

// A warning reads "a.json: /x: warning: text"; an error lacks the "warning: " part, and an empty
// position is left out.
std::string ContentError::ToString() const {
  std::string s = file;
  if (!where.empty()) s += ": " + where;
  return s + ": " + (warning ? "warning: " : "") + message;
}

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Object:
      return "object reference";
    case ArgKind::Component:
      return "component reference";
  }
  return "?";
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  // Later entries (the type's own) win over base fields of the same name.
  for (auto it = fields.rbegin(); it != fields.rend(); ++it)
    if (it->name == n) return &*it;
  return nullptr;
}

// Searched from the back like the fields, so the last operation of a name wins.
const OpInfo* TypeInfo::FindOp(const std::string& n) const {
  for (auto it = ops.rbegin(); it != ops.rend(); ++it)
    if (it->name == n) return &*it;
  return nullptr;
}

// Walks up the base chain comparing addresses, which works because the registry keeps a single
// TypeInfo per type. A type counts as its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::optional<int> EnumInfo::Parse(const std::string& s) const {
  for (auto& [n, v] : values)
    if (n == s) return v;
  return std::nullopt;
}

// When several names share a value, the first one listed is returned; null when none has it.
const char* EnumInfo::NameOf(int v) const {
  for (auto& [n, val] : values)
    if (val == v) return n.c_str();
  return nullptr;
}

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

void Registry::EnsureBuilt(std::type_index type) {
  if (types_.count(type)) return;
  auto it = builders_.find(type);
  if (it == builders_.end()) return;
  // A builder may ask for other types, and through them for its own. The type is then still on the
  // building_ stack, so the inner call returns without building, and Find gives null for it until
  // the outer build ends.
  if (std::find(building_.begin(), building_.end(), type) != building_.end()) return;
  building_.push_back(type);
  auto info = std::make_unique<TypeInfo>();
  it->second(*info);
  // Extensions run after the type's own builder, so entries they append are the ones FindField and
  // FindOp meet first.
  if (auto ext = extensions_.find(type); ext != extensions_.end())
    for (auto& extend : ext->second) extend(*info);
  building_.pop_back();
  // byName_ holds a plain pointer into the TypeInfo that types_ owns. The move below transfers
  // ownership without moving the object, but it empties info, so this line has to come first.
  byName_[info->name] = info.get();
  types_[type] = std::move(info);
}

void Registry::BuildAll() {
  if (!dirty_) return;
  // Cleared before building, so a builder that looks a type up by name does not start this whole
  // pass again.
  dirty_ = false;
  // The keys are copied first, so a builder that registers more types cannot upset the loop over
  // builders_.
  std::vector<std::type_index> all;
  for (auto& [t, _] : builders_) all.push_back(t);
  for (auto t : all) EnsureBuilt(t);
}

const TypeInfo* Registry::Find(const std::string& name) {
  // A type's name is known only once its builder has run, so a lookup by name needs them all
  // built. The lookup by type below builds just the one.
  BuildAll();
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
  EnsureBuilt(type);
  auto it = types_.find(type);
  return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::TypeOf(const Component& c) {
  return Find(typeid(c));
}

const EnumInfo* Registry::FindEnum(std::type_index type) {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> Registry::AllTypes() {
  BuildAll();
  std::vector<const TypeInfo*> out;
  for (auto& [_, t] : types_) out.push_back(t.get());
  return out;
}

namespace {
bool ArgFits(const OpInfo& op, const OpArg& arg, std::string* error) {
  // An int is accepted where a float is wanted, but not a float where an int is wanted.
  bool ok = op.arg == arg.kind || (op.arg == ArgKind::Float && arg.kind == ArgKind::Int) ||
            (arg.kind == ArgKind::None);  // a missing argument passes the default value
  if (!ok && error)
    *error =
        "operation " + op.name + " takes " + ArgKindName(op.arg) + ", not " + ArgKindName(arg.kind);
  return ok;
}

// Scene objects are not components, so their one operation lives outside the registry. The static
// keeps its address valid for callers of FindObjectOp.
const OpInfo& SetActiveOp() {
  static const OpInfo op{"SetActive", ArgKind::Bool, typeid(void), [](void* self, const OpArg& a) {
                           static_cast<SceneObject*>(self)->SetActive(a.b);
                         }};
  return op;
}
}  // namespace

bool Registry::Call(Component& target, const std::string& opName, const OpArg& arg,
                    std::string* error) {
  const TypeInfo* type = TypeOf(target);
  if (!type) {
    if (error) *error = "component type is not registered";
    return false;
  }
  const OpInfo* op = type->FindOp(opName);
  if (!op) {
    if (error) *error = type->name + " has no operation " + opName;
    return false;
  }
  if (!ArgFits(*op, arg, error)) return false;
  // The operation takes an untyped pointer, so the component is first converted to the address its
  // type's functions expect.
  op->call(type->fromComponent(&target), arg);
  return true;
}

const OpInfo* Registry::FindObjectOp(const std::string& op) {
  return op == "SetActive" ? &SetActiveOp() : nullptr;
}

bool Registry::CallOnObject(SceneObject& target, const std::string& opName, const OpArg& arg,
                            std::string* error) {
  const OpInfo* op = FindObjectOp(opName);
  if (!op) {
    if (error) *error = "objects have no operation " + opName;
    return false;
  }
  if (!ArgFits(*op, arg, error)) return false;
  op->call(&target, arg);
  return true;
}

// Writes the position as a JSON Pointer: the tokens "a/b" and "c" give "/a~1b/c". The reserved
// length leaves out the escapes, so such a string may grow once more.
std::string LoadContext::where() const {
  if (pointer_.empty()) return "/";
  size_t length = 0;
  for (auto& t : pointer_) length += t.size() + 1;
  std::string s;
  s.reserve(length);
  for (auto& t : pointer_) {
    s += '/';
    if (t.find_first_of("~/") == std::string::npos) {
      s += t;
      continue;
    }
    for (char c : t) {
      if (c == '~')
        s += "~0";
      else if (c == '/')
        s += "~1";
      else
        s += c;
    }
  }
  return s;
}

void LoadContext::Push(const std::string& token) {
  pointer_.push_back(token);
}

void LoadContext::ForgetFieldFixups(const void* self, const void* field) {
  if (fieldFixups_.empty()) return;
  auto it = fieldFixups_.find({self, field});
  if (it == fieldFixups_.end()) return;
  // Entries are marked, not erased, because the ranges noted for other fields are indices into the
  // same list.
  for (size_t i = it->second.first; i < it->second.second && i < fixups_.size(); ++i)
    fixups_[i].dropped = true;
  fieldFixups_.erase(it);
}

void LoadContext::Error(const std::string& message) {
  failed_ = true;
  if (errors) errors->push_back({file, where(), message, false});
}

void LoadContext::Warn(const std::string& message) {
  if (errors) errors->push_back({file, where(), message, true});
}

// "@a/b#T" gives the path "a/b" and the type "T"; "@a/b" leaves the type empty. "@#T" and "@a#"
// are refused, and by then both outputs have been overwritten.
bool ParseObjectRef(const std::string& text, std::string& path, std::string& type) {
  if (text.size() < 2 || text[0] != '@') return false;
  auto hash = text.find('#');
  path = text.substr(1, hash == std::string::npos ? std::string::npos : hash - 1);
  type = hash == std::string::npos ? "" : text.substr(hash + 1);
  return !path.empty() && (hash == std::string::npos || !type.empty());
}

// Returns the first component of the named type or of a type derived from it.
Component* FindComponentByTypeName(SceneObject& o, const std::string& type) {
  const TypeInfo* wanted = Registry::Get().Find(type);
  if (!wanted) return nullptr;
  for (auto& c : o.components()) {
    const TypeInfo* t = Registry::Get().TypeOf(*c);
    if (t && t->IsA(*wanted)) return c.get();
  }
  return nullptr;
}

std::string RefPathOf(const SceneObject* o) {
  return o ? o->path() : std::string();
}

bool ReadFloats(const Json& j, float* out, size_t n, LoadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() != n) {
    ctx.Error(std::string("expected ") + what);
    return false;
  }
  // Every number is checked before the first is stored.
  for (size_t i = 0; i < n; ++i)
    if (!j[i].is_number() || !FitsFloat(j[i])) {
      ctx.Error(std::string("expected numbers in ") + what);
      return false;  // nothing written: a broken value keeps the default
    }
  for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
  return true;
}

bool FitsFloat(const Json& j) {
  // Integers always fit, as even the largest 64-bit one is far below the float limit. Infinity and
  // NaN fail the comparison.
  return !j.is_number_float() || std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

void Codec<float>::Read(const Json& j, float& v, LoadContext& ctx) {
  if (!j.is_number()) return ctx.Error("expected float, got " + std::string(j.type_name()));
  if (!FitsFloat(j)) return ctx.Error("the number " + j.dump() + " does not fit a float");
  v = j.get<float>();
}

void Codec<int>::Read(const Json& j, int& v, LoadContext& ctx) {
  if (!j.is_number_integer()) return ctx.Error("expected int, got " + std::string(j.type_name()));
  // Unsigned values are compared as unsigned, since a huge one read as int64_t could wrap to a
  // negative number and pass. 2147483648 is refused, and so is 3.0, which JSON parses as a float.
  const bool fits = j.is_number_unsigned()
                        ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                        : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              j.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) return ctx.Error("the number " + j.dump() + " does not fit an int");
  v = j.get<int>();
}

void Codec<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // Must run only after the check below, because stoi throws on text without digits. "#FF8000"
    // gives 1, 128 / 255 = about 0.502, 0 and an alpha of 1.
    auto hex = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) return ctx.Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    return ctx.Error("expected a colour [r, g, b] or [r, g, b, a] (0 to 1)");
  // Filled apart from v, so a bad entry leaves the colour as it was. Three numbers keep the alpha
  // of 1.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number() || !FitsFloat(j[i])) return ctx.Error("expected numbers in a colour");
    c[i] = j[i].get<float>();
  }
  v = {c[0], c[1], c[2], c[3]};
}

void ReadRecord(const TypeInfo& type, void* self, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Error("expected an object of type " + type.name);
  for (auto it = j.begin(); it != j.end(); ++it) {
    // For components this key names the type and is not a field.
    if (it.key() == "type" && type.isComponent) continue;
    const FieldInfo* f = type.FindField(it.key());
    ctx.Push(it.key());
    if (!f) {
      ctx.Error("unknown field \"" + it.key() + "\" of " + type.name);
    } else {
      // Reading a field again replaces its value, so fixups left by the earlier read must not be
      // applied on top. The new ones are noted below as the index range the read added.
      ctx.ForgetFieldFixups(self, f);
      const size_t before = ctx.fixups().size();
      f->read(self, it.value(), ctx);
      if (ctx.fixups().size() > before) ctx.NoteFieldFixups(self, f, before, ctx.fixups().size());
    }
    ctx.Pop();
  }
}

Json WriteRecord(const TypeInfo& type, const void* self) {
  Json out = Json::object();
  // Writes base entries too; where a name occurs twice the later entry overwrites the earlier, the
  // same one FindField picks.
  for (const FieldInfo& f : type.fields) out[f.name] = f.write(self);
  return out;
}

}  // namespace eng
