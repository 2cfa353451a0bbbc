#pragma once
// The component registry: component classes by type name, for documents (templates and scenes), and by C++
// type, for cloning (Instantiate). A class declares its serialised fields once, in a static member
//     static void DescribeFields(plat::FieldList<MyComponent>& f) {
//         f.Field("Speed", &MyComponent::speed).Field("Target", &MyComponent::target);
//     }
// The kind of each field follows from the member's type: bool, integers, float/double, std::string,
// glm::vec2/3/4 and glm::ivec2, colours (any struct with float r, g, b, a), enums (stored as int),
// Ref<GameObject> and Ref<SomeComponent> (references inside the same document), and std::vector of any of
// these. Register<T>("Name") makes the class loadable from documents; AddComponent registers any class for
// cloning on its own (with its fields when it declares them). Registration is explicit (call it at start-up):
// static libraries drop self-registering objects. Instantiate copies the declared fields, and maps references
// into the original tree onto the clone.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace plat {

class Component;
class GameObject;

// A broken document: the message names the document, the object path and the field.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field value of the wrong shape; the loader adds document, path and field to the message.
class FieldValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Colour,
    Enum,
    ObjectRef,
    ComponentRef,
    List
};

// Original -> clone, for every object and component of a cloned tree.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

// What the loader offers a field reader: path resolution inside the document, deferred until every object of
// the document exists.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // The object at a document path, or nullptr.
    virtual GameObject* ResolvePath(std::string_view path) const = 0;
    // Runs after the whole document is built (references to objects built later).
    virtual void Defer(std::function<void()> step) = 0;
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    FieldKind element;  // the element kind of a List, else == kind
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(Component&, const Component&, const CloneMap&)> copy;
};

struct ComponentType {
    std::string name;  // empty while registered only for cloning
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view field) const;
};

namespace detail {

template <typename M>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <typename M>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename M>
concept ColourLike = requires(M c) {
    { c.r } -> std::convertible_to<float>;
    { c.g } -> std::convertible_to<float>;
    { c.b } -> std::convertible_to<float>;
    { c.a } -> std::convertible_to<float>;
}
&&!std::is_same_v<M, glm::vec4>;

float ReadFloat(const nlohmann::json& j);
int64_t ReadInt(const nlohmann::json& j);
glm::vec4 ReadVec(const nlohmann::json& j, int n);
glm::vec4 ReadColour(const nlohmann::json& j);
std::string ReadPath(const nlohmann::json& j);
// Finds the component at `path` (of C++ type via `match`, or by registered name when the value names a
// "type"); throws FieldValueError when it does not resolve.
Component* ResolveComponent(const nlohmann::json& j, LoadContext& ctx,
                            const std::function<bool(Component*)>& match, std::type_index wanted);
GameObject* ResolveObject(const nlohmann::json& j, LoadContext& ctx);

template <typename M>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_enum_v<M>)
        return FieldKind::Enum;
    else if constexpr (std::is_integral_v<M>)
        return FieldKind::Int;
    else if constexpr (std::is_floating_point_v<M>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::ivec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, glm::vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, glm::vec4>)
        return FieldKind::Vec4;
    else if constexpr (ColourLike<M>)
        return FieldKind::Colour;
    else if constexpr (IsRef<M>::value) {
        if constexpr (std::is_same_v<typename IsRef<M>::Target, GameObject>)
            return FieldKind::ObjectRef;
        else
            return FieldKind::ComponentRef;
    } else if constexpr (IsVector<M>::value)
        return FieldKind::List;
    else
        static_assert(sizeof(M) == 0, "this member type cannot be a serialised field");
}

template <typename M>
void ReadValue(M& out, const nlohmann::json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean()) throw FieldValueError("expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<M>) {
        out = static_cast<M>(ReadInt(j));
    } else if constexpr (std::is_integral_v<M>) {
        out = static_cast<M>(ReadInt(j));
    } else if constexpr (std::is_floating_point_v<M>) {
        out = static_cast<M>(ReadFloat(j));
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string()) throw FieldValueError("expected a string");
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<M, glm::vec2>) {
        out = glm::vec2(ReadVec(j, 2));
    } else if constexpr (std::is_same_v<M, glm::ivec2>) {
        const glm::vec4 v = ReadVec(j, 2);
        if (v.x != std::floor(v.x) || v.y != std::floor(v.y))
            throw FieldValueError("expected two whole numbers");
        out = glm::ivec2(v);
    } else if constexpr (std::is_same_v<M, glm::vec3>) {
        out = glm::vec3(ReadVec(j, 3));
    } else if constexpr (std::is_same_v<M, glm::vec4>) {
        out = ReadVec(j, 4);
    } else if constexpr (ColourLike<M>) {
        glm::vec4 c = ReadColour(j);
        out.r = c.r, out.g = c.g, out.b = c.b, out.a = c.a;
    } else if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        if (j.is_null()) {
            out = M{};
            return;
        }
        (void)ReadPath(j);  // shape check now; resolution once the whole document exists
        ctx.Defer([&out, j, &ctx] {
            if constexpr (std::is_same_v<Target, GameObject>) {
                out = M(ResolveObject(j, ctx));
            } else {
                Component* c = ResolveComponent(
                    j, ctx, [](Component* candidate) { return dynamic_cast<Target*>(candidate) != nullptr; },
                    typeid(Target));
                out = M(dynamic_cast<Target*>(c));
            }
        });
    } else if constexpr (IsVector<M>::value) {
        if (!j.is_array()) throw FieldValueError("expected a list");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                ReadValue(out[i], j[i], ctx);
            } catch (const FieldValueError& e) {
                throw FieldValueError("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
}

template <typename M>
void CopyValue(M& dst, const M& src, const CloneMap& map) {
    if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        Target* t = src.Get();
        if (!t) {
            dst = M{};
        } else if constexpr (std::is_base_of_v<Object, Target>) {
            dst = M(static_cast<Target*>(map.Remap(t)));
        } else {
            dst = M(dynamic_cast<Target*>(map.Remap(dynamic_cast<Object*>(t))));
        }
    } else if constexpr (IsVector<M>::value) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) CopyValue(dst[i], src[i], map);
    } else {
        dst = src;
    }
}

template <typename M>
constexpr FieldKind ElementKindOf() {
    if constexpr (IsVector<M>::value)
        return KindOf<typename M::value_type>();
    else
        return KindOf<M>();
}

}  // namespace detail

template <typename T>
class FieldList {
public:
    template <typename M>
    FieldList& Field(std::string name, M T::*member) {
        FieldInfo f{std::move(name), detail::KindOf<M>(), detail::ElementKindOf<M>(), {}, {}};
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            detail::ReadValue(static_cast<T&>(c).*member, j, ctx);
        };
        f.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
            detail::CopyValue(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, map);
        };
        fields.push_back(std::move(f));
        return *this;
    }
    std::vector<FieldInfo> fields;
};

class ComponentRegistry {
public:
    template <typename T>
    static const ComponentType& Register(std::string name) {
        ComponentType& t = EnsureMutable<T>();
        Name(t, std::move(name));
        return t;
    }
    template <typename T>
    static const ComponentType& Ensure() {
        return EnsureMutable<T>();
    }
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The registered name of a component's class ("" when it has none).
    static std::string_view NameOf(const Component& component);

private:
    template <typename T>
    static ComponentType& EnsureMutable() {
        if (ComponentType* t = FindMutable(std::type_index(typeid(T)))) return *t;
        FieldList<T> list;
        if constexpr (requires { T::DescribeFields(list); }) T::DescribeFields(list);
        return Insert(ComponentType{"", std::type_index(typeid(T)),
                                    [] { return std::unique_ptr<Component>(new T()); },
                                    std::move(list.fields)});
    }
    static ComponentType* FindMutable(std::type_index type);
    static ComponentType& Insert(ComponentType type);
    static void Name(ComponentType& type, std::string name);
};

namespace detail {
template <typename T>
void EnsureComponentType() {
    static bool done = (ComponentRegistry::Ensure<T>(), true);
    (void)done;
}
}  // namespace detail

}  // namespace plat
