#pragma once
// The reflection registry: every component type and plain record registers its fields and
// named operations once. Scene loading, calls by name and content validation all read it.
//
//   // in the type's .cpp
//   ENG_REGISTER_COMPONENT(Door, "Door") {
//     t.field("speed", &Door::speed);
//     t.op("Open", &Door::Open);
//   }
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {

using Json = nlohmann::ordered_json;
struct TypeInfo;
class LoadContext;

// One problem found in content: the file, the place (JSON pointer or line:column) and why.
struct ContentError {
  std::string file;
  std::string where;
  std::string message;
  bool warning = false;
  std::string ToString() const;
};

enum class ArgKind { None, Bool, Int, Float, String, Object, Component };
const char* ArgKindName(ArgKind k);

// The argument of a named operation call.
struct OpArg {
  ArgKind kind = ArgKind::None;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  ObjectId object;  // Object or Component
  static OpArg Bool(bool v) {
    OpArg a;
    a.kind = ArgKind::Bool;
    a.b = v;
    return a;
  }
  static OpArg Int(int v) {
    OpArg a;
    a.kind = ArgKind::Int;
    a.i = v;
    return a;
  }
  static OpArg Float(float v) {
    OpArg a;
    a.kind = ArgKind::Float;
    a.f = v;
    return a;
  }
  static OpArg String(std::string v) {
    OpArg a;
    a.kind = ArgKind::String;
    a.s = std::move(v);
    return a;
  }
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::type_index argType = typeid(void);  // component type for Component arguments
  std::function<void(void* self, const OpArg&)> call;
};

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(void* self, const Json&, LoadContext&)> read;
  std::function<Json(const void* self)> write;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  bool isAbstract = false;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::function<void*(Component*)> fromComponent;  // the Component as this type, or nullptr
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* FindField(const std::string& n) const;
  const OpInfo* FindOp(const std::string& n) const;
  bool IsA(const TypeInfo& other) const;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  std::optional<int> Parse(const std::string& s) const;
  const char* NameOf(int v) const;
};

template <class T>
class TypeBuilder;

class Registry {
 public:
  static Registry& Get();

  const TypeInfo* Find(const std::string& name);
  const TypeInfo* Find(std::type_index type);
  const TypeInfo* TypeOf(const Component& c);
  const EnumInfo* FindEnum(std::type_index type);
  std::vector<const TypeInfo*> AllTypes();

  // Calls a registered operation on a component. False (and a log line from the caller) when
  // the component's type has no such operation or the argument does not fit.
  bool Call(Component& target, const std::string& op, const OpArg& arg,
            std::string* error = nullptr);
  // Operations on any scene object ("SetActive").
  bool CallOnObject(SceneObject& target, const std::string& op, const OpArg& arg,
                    std::string* error = nullptr);
  static const OpInfo* FindObjectOp(const std::string& op);

  template <class T>
  bool AddComponent(const char* name, void (*reflect)(TypeBuilder<T>&), bool abstract = false);
  template <class T>
  bool AddRecord(const char* name, void (*reflect)(TypeBuilder<T>&));
  template <class E>
  bool AddEnum(const char* name, std::vector<std::pair<std::string, E>> values);
  // More fields and operations of a type registered elsewhere, so the code that owns a field's
  // referenced type registers it (the type's own header then needs only a declaration of it).
  // Extensions are applied when the type is built; register them from static initialisers.
  template <class T>
  bool AddExtension(void (*reflect)(TypeBuilder<T>&));

  void EnsureBuilt(std::type_index type);

 private:
  void BuildAll();
  std::map<std::type_index, std::function<void(TypeInfo&)>> builders_;
  std::map<std::type_index, std::vector<std::function<void(TypeInfo&)>>> extensions_;
  std::map<std::type_index, std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*> byName_;
  std::map<std::type_index, EnumInfo> enums_;
  std::vector<std::type_index> building_;
  bool dirty_ = false;
};

// ---- what reading a value needs ----------------------------------------------------------

// A reference to content outside the object tree: "timeline:NAME", "sprite:NAME", ...
class AssetResolver {
 public:
  virtual ~AssetResolver() = default;
  // The loaded asset, or nullptr with a reason.
  virtual std::shared_ptr<const void> Resolve(const std::string& prefix, const std::string& name,
                                              std::type_index type, LoadContext& ctx,
                                              std::string& error) = 0;
};

class LoadContext {
 public:
  std::string file;
  std::vector<ContentError>* errors = nullptr;
  AssetResolver* assets = nullptr;

  // JSON pointer of the value being read.
  std::string where() const;
  void Push(const std::string& token);
  // Replaces the pointer (an asset reports errors at its own place), restored by the guard.
  struct PointerScope {
    LoadContext& ctx;
    std::string savedFile;
    std::vector<std::string> saved;
    ~PointerScope() {
      ctx.file = std::move(savedFile);
      ctx.pointer_ = std::move(saved);
    }
  };
  [[nodiscard]] PointerScope At(std::string newFile, std::vector<std::string> pointer) {
    std::string oldFile = std::exchange(file, std::move(newFile));
    std::vector<std::string> oldPointer = std::exchange(pointer_, std::move(pointer));
    // Returned as a prvalue: exactly one guard exists, so the pointer is restored once.
    return PointerScope{*this, std::move(oldFile), std::move(oldPointer)};
  }
  void Push(size_t index) { Push(std::to_string(index)); }
  void Pop() { pointer_.pop_back(); }
  // For unwinding after an exception: how deep the pointer is, and back to that depth.
  size_t pointerDepth() const { return pointer_.size(); }
  void PopTo(size_t depth) {
    if (pointer_.size() > depth) pointer_.resize(depth);
  }
  void Error(const std::string& message);
  void Warn(const std::string& message);
  bool failed() const { return failed_; }

  // References to objects are resolved once the whole tree exists.
  struct Fixup {
    std::string path;       // object path after '@'
    std::string component;  // type after '#', may be empty
    std::string file, where;
    std::function<bool(SceneObject*, std::string& error)> apply;
    bool dropped = false;  // the field was read again; its storage may be gone
  };
  void Defer(Fixup f) { fixups_.push_back(std::move(f)); }
  std::vector<Fixup>& fixups() { return fixups_; }
  void ClearFixups() {
    fixups_.clear();
    fieldFixups_.clear();
  }

  // Which pending references a record's field left (they point into the field's storage).
  // Reading the field again (a template copy's "set") makes them stale: Forget drops them.
  // `field` names the field by its description (one per field of a type).
  void NoteFieldFixups(const void* self, const void* field, size_t begin, size_t end) {
    fieldFixups_[{self, field}] = {begin, end};
  }
  void ForgetFieldFixups(const void* self, const void* field);

 private:
  std::vector<std::string> pointer_;
  std::vector<Fixup> fixups_;
  struct PairHash {
    size_t operator()(const std::pair<const void*, const void*>& p) const {
      return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
  };
  // Looked up for every field read: a hash of two pointers, no string copies.
  std::unordered_map<std::pair<const void*, const void*>, std::pair<size_t, size_t>, PairHash>
      fieldFixups_;
  bool failed_ = false;
};

// Splits "@Path/To#Type" into path and type; false when the text is not a reference.
bool ParseObjectRef(const std::string& text, std::string& path, std::string& type);

// Finds the component named by a reference's "#Type" on an object, or the object's transform.
Component* FindComponentByTypeName(SceneObject& o, const std::string& type);

// ---- codecs: how each C++ field type reads from and writes to JSON ----------------------

// Plain records (any class registered with ENG_REGISTER_RECORD) by default; the
// specialisations below cover scalars, vectors, colours, enums, references and containers.
template <class T, class = void>
struct Codec {
  static std::string Name();
  static void Read(const Json& j, T& v, LoadContext& ctx);
  static Json Write(const T& v);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
std::string TypeNameOf();

void ReadRecord(const TypeInfo& type, void* self, const Json& j, LoadContext& ctx);
Json WriteRecord(const TypeInfo& type, const void* self);

#define ENG_SCALAR_CODEC(T, CHECK, NAME)                                                      \
  template <>                                                                                 \
  struct Codec<T> {                                                                           \
    static std::string Name() { return NAME; }                                                \
    static void Read(const Json& j, T& v, LoadContext& ctx) {                                 \
      if (!(CHECK)) return ctx.Error("expected " NAME ", got " + std::string(j.type_name())); \
      v = j.get<T>();                                                                         \
    }                                                                                         \
    static Json Write(const T& v) { return v; }                                               \
  };
ENG_SCALAR_CODEC(bool, j.is_boolean(), "bool")
ENG_SCALAR_CODEC(double, j.is_number(), "double")
ENG_SCALAR_CODEC(std::string, j.is_string(), "string")
#undef ENG_SCALAR_CODEC

// A number a float can hold: converting a larger double is undefined.
bool FitsFloat(const Json& j);

template <>
struct Codec<float> {
  static std::string Name() { return "float"; }
  static void Read(const Json& j, float& v, LoadContext& ctx);
  static Json Write(const float& v) { return v; }
};

template <>
struct Codec<int> {
  static std::string Name() { return "int"; }
  static void Read(const Json& j, int& v, LoadContext& ctx);  // whole numbers in int range only
  static Json Write(const int& v) { return v; }
};

bool ReadFloats(const Json& j, float* out, size_t n, LoadContext& ctx, const char* what);
template <>
struct Codec<Vec2> {
  static std::string Name() { return "vector2"; }
  static void Read(const Json& j, Vec2& v, LoadContext& c) { ReadFloats(j, &v.x, 2, c, "[x, y]"); }
  static Json Write(const Vec2& v) { return {v.x, v.y}; }
};
template <>
struct Codec<Vec3> {
  static std::string Name() { return "vector3"; }
  static void Read(const Json& j, Vec3& v, LoadContext& c) {
    ReadFloats(j, &v.x, 3, c, "[x, y, z]");
  }
  static Json Write(const Vec3& v) { return {v.x, v.y, v.z}; }
};
template <>
struct Codec<Vec4> {
  static std::string Name() { return "vector4"; }
  static void Read(const Json& j, Vec4& v, LoadContext& c) {
    ReadFloats(j, &v.x, 4, c, "[x, y, z, w]");
  }
  static Json Write(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <>
struct Codec<Color> {
  static std::string Name() { return "colour"; }
  static void Read(const Json& j, Color& v, LoadContext& c);  // [r, g, b(, a)] or "#RRGGBB(AA)"
  static Json Write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};
template <>
struct Codec<Quat> {  // Euler degrees
  static std::string Name() { return "rotation"; }
  static void Read(const Json& j, Quat& q, LoadContext& c) {
    Vec3 e;
    if (ReadFloats(j, &e.x, 3, c, "[x, y, z] degrees")) q = Quat::FromEuler(e);
  }
  static Json Write(const Quat& q) { return Codec<Vec3>::Write(q.ToEuler()); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Name() {
    auto* e = Registry::Get().FindEnum(typeid(E));
    return e ? e->name : "enum";
  }
  static void Read(const Json& j, E& v, LoadContext& ctx) {
    auto* e = Registry::Get().FindEnum(typeid(E));
    if (!e) return ctx.Error("enum type is not registered");
    if (!j.is_string()) return ctx.Error("expected a " + e->name + " name as a string");
    auto parsed = e->Parse(j.get<std::string>());
    if (!parsed) {
      std::string names;
      for (auto& [n, _] : e->values) names += (names.empty() ? "" : ", ") + n;
      return ctx.Error("unknown " + e->name + " value \"" + j.get<std::string>() +
                       "\" (one of: " + names + ")");
    }
    v = static_cast<E>(*parsed);
  }
  static Json Write(const E& v) {
    auto* e = Registry::Get().FindEnum(typeid(E));
    const char* n = e ? e->NameOf(static_cast<int>(v)) : nullptr;
    return n ? Json(n) : Json(static_cast<int>(v));
  }
};

std::string RefPathOf(const SceneObject* o);

template <class T>
struct Codec<Ref<T>> {
  static std::string Name() { return "reference"; }
  static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    if (j.is_null()) return;
    std::string path, type;
    if (!j.is_string() || !ParseObjectRef(j.get<std::string>(), path, type))
      return ctx.Error("expected a reference \"@Path/To/Object\" or \"@Path#Type\"");
    if constexpr (std::is_same_v<T, SceneObject>) {
      if (!type.empty()) return ctx.Error("an object reference takes no \"#" + type + "\"");
    } else if constexpr (!std::is_base_of_v<Transform, T>) {
      if (type.empty()) return ctx.Error("a component reference needs \"#Type\" after the path");
    }
    Ref<T>* dst = &v;
    ctx.Defer({path, type, ctx.file, ctx.where(), [dst, type](SceneObject* o, std::string& err) {
                 if constexpr (std::is_same_v<T, SceneObject>) {
                   *dst = Ref<SceneObject>(o);
                   return true;
                 } else {
                   Component* c =
                       type.empty() ? &o->transform() : FindComponentByTypeName(*o, type);
                   if (!c) {
                     err = "object has no " + (type.empty() ? std::string("transform") : type) +
                           " component";
                     return false;
                   }
                   T* t = dynamic_cast<T*>(c);
                   if (!t) {
                     err = (type.empty() ? std::string("its transform") : "component " + type) +
                           " is not a " + TypeNameOf<T>();
                     return false;
                   }
                   *dst = Ref<T>(t);
                   return true;
                 }
               }});
  }
  static Json Write(const Ref<T>& v) {
    T* t = v.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return "@" + RefPathOf(t);
    } else {
      auto* info = Registry::Get().TypeOf(*t);
      std::string s = "@" + RefPathOf(&t->gameObject());
      if (info && !std::is_base_of_v<Transform, T>) s += "#" + info->name;
      return s;
    }
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::string Name() { return "list of " + Codec<T>::Name(); }
  static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected an array");
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.Push(i);
      Codec<T>::Read(j[i], v[i], ctx);
      ctx.Pop();
    }
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<T>::Write(e));
    return a;
  }
};

// std::vector<bool> packs its bits, so its elements are read through a plain bool.
template <>
struct Codec<std::vector<bool>> {
  static std::string Name() { return "list of " + Codec<bool>::Name(); }
  static void Read(const Json& j, std::vector<bool>& v, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected an array");
    v.assign(j.size(), false);
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.Push(i);
      bool b = false;
      Codec<bool>::Read(j[i], b, ctx);
      v[i] = b;
      ctx.Pop();
    }
  }
  static Json Write(const std::vector<bool>& v) {
    Json a = Json::array();
    for (bool e : v) a.push_back(e);
    return a;
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static std::string Name() { return "array of " + std::to_string(N) + " " + Codec<T>::Name(); }
  static void Read(const Json& j, std::array<T, N>& v, LoadContext& ctx) {
    if (!j.is_array() || j.size() > N)
      return ctx.Error("expected an array of at most " + std::to_string(N) + " elements");
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.Push(i);
      Codec<T>::Read(j[i], v[i], ctx);
      ctx.Pop();
    }
  }
  static Json Write(const std::array<T, N>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<T>::Write(e));
    return a;
  }
};

template <class T, class E>
std::string Codec<T, E>::Name() {
  return TypeNameOf<T>();
}
template <class T, class E>
void Codec<T, E>::Read(const Json& j, T& v, LoadContext& ctx) {
  const TypeInfo* info = Registry::Get().Find(typeid(T));
  if (!info) return ctx.Error("record type is not registered");
  ReadRecord(*info, &v, j, ctx);
}
template <class T, class E>
Json Codec<T, E>::Write(const T& v) {
  const TypeInfo* info = Registry::Get().Find(typeid(T));
  return info ? WriteRecord(*info, &v) : Json();
}

template <class T>
std::string TypeNameOf() {
  const TypeInfo* info = Registry::Get().Find(typeid(T));
  return info ? info->name : "object";
}

// ---- operation argument traits -----------------------------------------------------------

template <class A>
struct OpArgTraits;
template <>
struct OpArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool Get(const OpArg& a) { return a.b; }
};
template <>
struct OpArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int Get(const OpArg& a) { return a.i; }
};
template <>
struct OpArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float Get(const OpArg& a) { return a.kind == ArgKind::Int ? float(a.i) : a.f; }
};
template <>
struct OpArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& Get(const OpArg& a) { return a.s; }
};
template <class T>
struct OpArgTraits<T*> {
  static constexpr ArgKind kind =
      std::is_same_v<T, SceneObject> ? ArgKind::Object : ArgKind::Component;
  static T* Get(const OpArg& a) {
    Object* o = ObjectTable::Get().Find(a.object);
    if constexpr (std::is_same_v<T, SceneObject>)
      return dynamic_cast<SceneObject*>(o);
    else
      return dynamic_cast<T*>(o);
  }
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(const char* name, M T::*member) {
    info_.fields.push_back({name, Codec<M>::Name(),
                            [member](void* self, const Json& j, LoadContext& ctx) {
                              Codec<M>::Read(j, static_cast<T*>(self)->*member, ctx);
                            },
                            [member](const void* self) {
                              return Codec<M>::Write(static_cast<const T*>(self)->*member);
                            }});
    return *this;
  }
  // A field read and written through accessors. A value that fails to read keeps the current
  // one. References resolve after the read returns, so they must be plain fields.
  template <class V>
  TypeBuilder& property(const char* name, V (*get)(const T&), void (*set)(T&, const V&)) {
    static_assert(!IsRef<V>::value, "a reference field must be a member, not a property");
    info_.fields.push_back(
        {name, Codec<V>::Name(),
         [get, set](void* self, const Json& j, LoadContext& ctx) {
           V v = get(*static_cast<const T*>(self));
           Codec<V>::Read(j, v, ctx);
           set(*static_cast<T*>(self), v);
         },
         [get](const void* self) { return Codec<V>::Write(get(*static_cast<const T*>(self))); }});
    return *this;
  }
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)()) {
    info_.ops.push_back({name, ArgKind::None, typeid(void),
                         [fn](void* self, const OpArg&) { (static_cast<T*>(self)->*fn)(); }});
    return *this;
  }
  template <class C, class A>
  TypeBuilder& op(const char* name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    OpInfo info{name, OpArgTraits<Arg>::kind, typeid(void), [fn](void* self, const OpArg& a) {
                  (static_cast<T*>(self)->*fn)(OpArgTraits<Arg>::Get(a));
                }};
    if constexpr (std::is_pointer_v<Arg>) info.argType = typeid(std::remove_pointer_t<Arg>);
    info_.ops.push_back(std::move(info));
    return *this;
  }
  // Fields and operations of a registered base type.
  template <class B>
  TypeBuilder& base() {
    Registry::Get().EnsureBuilt(typeid(B));
    const TypeInfo* b = Registry::Get().Find(typeid(B));
    if (!b) return *this;
    info_.base = b;
    for (const FieldInfo& f : b->fields) {
      FieldInfo copy = f;
      copy.read = [r = f.read](void* self, const Json& j, LoadContext& ctx) {
        r(static_cast<B*>(static_cast<T*>(self)), j, ctx);
      };
      copy.write = [w = f.write](const void* self) {
        return w(static_cast<const B*>(static_cast<const T*>(self)));
      };
      info_.fields.push_back(std::move(copy));
    }
    for (const OpInfo& o : b->ops) {
      OpInfo copy = o;
      copy.call = [c = o.call](void* self, const OpArg& a) {
        c(static_cast<B*>(static_cast<T*>(self)), a);
      };
      info_.ops.push_back(std::move(copy));
    }
    return *this;
  }
  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

template <class T>
bool Registry::AddComponent(const char* name, void (*reflect)(TypeBuilder<T>&), bool abstract) {
  builders_[typeid(T)] = [name, reflect, abstract](TypeInfo& info) {
    info.name = name;
    info.type = typeid(T);
    info.isComponent = true;
    info.isAbstract = abstract;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      if (!abstract)
        info.create = [] {
          auto c = std::make_unique<T>();
          if constexpr (std::is_base_of_v<Behaviour, T>) {
            static_cast<Behaviour&>(*c).frameHooks_ = FrameHooksOf<T>();
            static_cast<Behaviour&>(*c).executionOrder_ = ExecutionOrderOf<T>();
          }
          return std::unique_ptr<Component>(std::move(c));
        };
    }
    info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    TypeBuilder<T> b(info);
    reflect(b);
  };
  dirty_ = true;
  return true;
}

template <class T>
bool Registry::AddRecord(const char* name, void (*reflect)(TypeBuilder<T>&)) {
  builders_[typeid(T)] = [name, reflect](TypeInfo& info) {
    info.name = name;
    info.type = typeid(T);
    TypeBuilder<T> b(info);
    reflect(b);
  };
  dirty_ = true;
  return true;
}

template <class T>
bool Registry::AddExtension(void (*reflect)(TypeBuilder<T>&)) {
  auto extend = [reflect](TypeInfo& info) {
    TypeBuilder<T> b(info);
    reflect(b);
  };
  if (auto built = types_.find(typeid(T)); built != types_.end()) extend(*built->second);
  extensions_[typeid(T)].push_back(std::move(extend));
  return true;
}

template <class E>
bool Registry::AddEnum(const char* name, std::vector<std::pair<std::string, E>> values) {
  EnumInfo& e = enums_[typeid(E)];
  e.name = name;
  for (auto& [n, v] : values) e.values.emplace_back(n, static_cast<int>(v));
  return true;
}

}  // namespace eng

#define ENG_CONCAT_(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_(a, b)
#define ENG_REGISTER_IMPL_(KIND, T, NAME, ID, ...)                                     \
  static void ENG_CONCAT(eng_reflect_, ID)(::eng::TypeBuilder<T> & t);                 \
  [[maybe_unused]] static const bool ENG_CONCAT(eng_registered_, ID) =                 \
      ::eng::Registry::Get().KIND<T>(NAME, &ENG_CONCAT(eng_reflect_, ID) __VA_ARGS__); \
  static void ENG_CONCAT(eng_reflect_, ID)([[maybe_unused]] ::eng::TypeBuilder<T> & t)
// Registers a component type; the block that follows lists its fields and operations.
#define ENG_REGISTER_COMPONENT(T, NAME) ENG_REGISTER_IMPL_(AddComponent, T, NAME, __COUNTER__)
// A component base type that content cannot place on objects by itself.
#define ENG_REGISTER_ABSTRACT(T, NAME) \
  ENG_REGISTER_IMPL_(AddComponent, T, NAME, __COUNTER__, , true)
// Registers a plain record (a struct read from nested JSON objects).
#define ENG_REGISTER_RECORD(T, NAME) ENG_REGISTER_IMPL_(AddRecord, T, NAME, __COUNTER__)
// Adds fields and operations to a type registered elsewhere; the block lists them.
#define ENG_EXTEND_TYPE(T) ENG_EXTEND_IMPL_(T, __COUNTER__)
#define ENG_EXTEND_IMPL_(T, ID)                                             \
  static void ENG_CONCAT(eng_extend_, ID)(::eng::TypeBuilder<T> & t);       \
  [[maybe_unused]] static const bool ENG_CONCAT(eng_extended_, ID) =        \
      ::eng::Registry::Get().AddExtension<T>(&ENG_CONCAT(eng_extend_, ID)); \
  static void ENG_CONCAT(eng_extend_, ID)([[maybe_unused]] ::eng::TypeBuilder<T> & t)
// Registers an enum by its value names: ENG_REGISTER_ENUM(Mode, "Mode", {{"A", Mode::A}}).
#define ENG_REGISTER_ENUM(E, NAME, ...)                                   \
  [[maybe_unused]] static const bool ENG_CONCAT(eng_enum_, __COUNTER__) = \
      ::eng::Registry::Get().AddEnum<E>(NAME, std::vector<std::pair<std::string, E>> __VA_ARGS__)
