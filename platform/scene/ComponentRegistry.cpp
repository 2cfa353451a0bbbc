#include "platform/scene/ComponentRegistry.hpp"

#include "platform/scene/GameObject.hpp"

#include <fmt/format.h>
#include <deque>

namespace plat {
namespace {

struct Registry {
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::type_index, ComponentType*> byType;
    std::unordered_map<std::string, ComponentType*> byName;
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = R().byName.find(std::string(name));
    return it == R().byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    return FindMutable(type);
}

ComponentType* ComponentRegistry::FindMutable(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

ComponentType& ComponentRegistry::Insert(ComponentType type) {
    auto& r = R();
    r.types.push_back(std::move(type));
    ComponentType* t = &r.types.back();
    r.byType.emplace(t->type, t);
    return *t;
}

void ComponentRegistry::Name(ComponentType& type, std::string name) {
    auto& r = R();
    auto it = r.byName.find(name);
    if (it != r.byName.end() && it->second != &type) {
        throw std::logic_error(fmt::format("component type name '{}' is registered twice", name));
    }
    if (!type.name.empty() && type.name != name) r.byName.erase(type.name);
    type.name = name;
    r.byName[std::move(name)] = &type;
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
    const ComponentType* t = Find(std::type_index(typeid(component)));
    return t ? std::string_view(t->name) : std::string_view{};
}

namespace detail {

float ReadFloat(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldValueError("expected a number");
    return j.get<float>();
}

int64_t ReadInt(const nlohmann::json& j) {
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (d == double(int64_t(d))) return int64_t(d);
    }
    throw FieldValueError("expected an integer");
}

glm::vec4 ReadVec(const nlohmann::json& j, int n) {
    if (!j.is_array() || int(j.size()) != n)
        throw FieldValueError(fmt::format("expected a list of {} numbers", n));
    glm::vec4 v(0);
    for (int i = 0; i < n; ++i) v[i] = ReadFloat(j[size_t(i)]);
    return v;
}

glm::vec4 ReadColour(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            glm::vec4 c(1);
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                char* end = nullptr;
                std::string byte = s.substr(i + 1, 2);
                long v = std::strtol(byte.c_str(), &end, 16);
                if (*end != '\0') throw FieldValueError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                c[int(i / 2)] = float(v) / 255.0f;
            }
            return c;
        }
        throw FieldValueError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        glm::vec4 c(1);
        for (size_t i = 0; i < j.size(); ++i) c[int(i)] = ReadFloat(j[i]);
        return c;
    }
    throw FieldValueError("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

std::string ReadPath(const nlohmann::json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        for (auto& [k, v] : j.items()) {
            if (k != "path" && k != "type")
                throw FieldValueError(fmt::format("unknown reference member '{}'", k));
            if (k == "type" && !v.is_string()) throw FieldValueError("reference type must be a string");
        }
        return j["path"].get<std::string>();
    }
    throw FieldValueError("expected a reference \"Path/To/Child\" or {\"path\": ..., \"type\": ...}");
}

GameObject* ResolveObject(const nlohmann::json& j, LoadContext& ctx) {
    std::string path = ReadPath(j);
    GameObject* g = ctx.ResolvePath(path);
    if (!g) throw FieldValueError(fmt::format("reference '{}' does not resolve", path));
    return g;
}

Component* ResolveComponent(const nlohmann::json& j, LoadContext& ctx,
                            const std::function<bool(Component*)>& match, std::type_index wanted) {
    GameObject* g = ResolveObject(j, ctx);
    std::string typeName;
    if (j.is_object() && j.contains("type")) typeName = j["type"].get<std::string>();
    for (auto& c : g->components()) {
        if (!match(c.get())) continue;
        if (!typeName.empty() && ComponentRegistry::NameOf(*c) != typeName) continue;
        return c.get();
    }
    if (typeName.empty()) {
        const ComponentType* t = ComponentRegistry::Find(wanted);
        typeName = t && !t->name.empty() ? t->name : std::string(wanted.name());
    }
    throw FieldValueError(
        fmt::format("reference '{}' does not resolve: no component {} there", ReadPath(j), typeName));
}

}  // namespace detail
}  // namespace plat
