#include "platform/scene/DocumentLoader.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/SceneAccess.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <fmt/format.h>
#include <glm/gtx/euler_angles.hpp>

namespace plat {
namespace {

using nlohmann::json;

class Builder final : public LoadContext {
public:
    Builder(std::string document, bool scene) : document_(std::move(document)), scene_(scene) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& field,
                           const std::string& problem) const {
        if (field.empty()) throw DocumentError(fmt::format("{}: {}: {}", document_, path, problem));
        throw DocumentError(fmt::format("{}: {}: field '{}': {}", document_, path, field, problem));
    }

    std::unique_ptr<GameObject> BuildObject(const json& j, const std::string& parentPath, bool isRoot) {
        if (!j.is_object()) Fail(parentPath.empty() ? "(root)" : parentPath, "", "expected an object");
        std::string name = "GameObject";
        if (j.contains("name")) {
            if (!j["name"].is_string()) Fail(parentPath, "name", "expected a string");
            name = j["name"].get<std::string>();
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        for (auto& [key, value] : j.items()) {
            static const char* known[] = {"name",      "tag",           "layer",      "active",
                                          "transform", "rectTransform", "components", "children"};
            bool ok = std::find(std::begin(known), std::end(known), key) != std::end(known) ||
                      (isRoot && !scene_ && key == "$type");
            if (!ok) Fail(path, key, "unknown field");
        }
        if (j.contains("transform") && j.contains("rectTransform"))
            Fail(path, "rectTransform", "an object has one transform");
        auto g = SceneAccess::NewObject(name, j.contains("rectTransform"));
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) Fail(path, "tag", "expected a string");
            tag = j["tag"].get<std::string>();
        }
        if (j.contains("layer")) {
            const json& l = j["layer"];
            if (l.is_string()) {
                layer = Layers::NameToLayer(l.get<std::string>());
                if (layer < 0) Fail(path, "layer", fmt::format("unknown layer '{}'", l.get<std::string>()));
            } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < Layers::kCount) {
                layer = l.get<int>();
            } else {
                Fail(path, "layer", "expected a layer name or an index 0..31");
            }
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) Fail(path, "active", "expected true or false");
            active = j["active"].get<bool>();
        }
        SceneAccess::SetBasics(*g, tag, layer, active);
        if (j.contains("transform")) ReadTransform(*g->transform(), j["transform"], path, "transform", false);
        if (j.contains("rectTransform"))
            ReadTransform(*g->transform(), j["rectTransform"], path, "rectTransform", true);
        if (j.contains("components")) {
            const json& comps = j["components"];
            if (!comps.is_array()) Fail(path, "components", "expected a list");
            for (const json& cj : comps) ReadComponent(*g, cj, path);
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) Fail(path, "children", "expected a list");
            for (const json& c : ch) SceneAccess::AddDetachedChild(*g, BuildObject(c, path, false));
        }
        return g;
    }

    void ReadTransform(Transform& t, const json& j, const std::string& path, const std::string& member,
                       bool rect) {
        if (!j.is_object()) Fail(path, member, "expected an object");
        auto* rt = dynamic_cast<RectTransform*>(&t);
        for (auto& [key, value] : j.items()) {
            std::string field = member + "." + key;
            try {
                if (key == "rotation") {
                    glm::vec4 q = detail::ReadVec(value, 4);
                    t.SetLocalRotation(glm::quat(q.w, q.x, q.y, q.z));
                } else if (key == "euler") {
                    t.SetLocalEulerAngles(glm::vec3(detail::ReadVec(value, 3)));
                } else if (key == "scale") {
                    t.SetLocalScale(glm::vec3(detail::ReadVec(value, 3)));
                } else if (!rect && key == "position") {
                    t.SetLocalPosition(glm::vec3(detail::ReadVec(value, 3)));
                } else if (rect && key == "anchorMin") {
                    rt->SetAnchorMin(glm::vec2(detail::ReadVec(value, 2)));
                } else if (rect && key == "anchorMax") {
                    rt->SetAnchorMax(glm::vec2(detail::ReadVec(value, 2)));
                } else if (rect && key == "pivot") {
                    rt->SetPivot(glm::vec2(detail::ReadVec(value, 2)));
                } else if (rect && key == "anchoredPosition") {
                    rt->SetAnchoredPosition(glm::vec2(detail::ReadVec(value, 2)));
                } else if (rect && key == "sizeDelta") {
                    rt->SetSizeDelta(glm::vec2(detail::ReadVec(value, 2)));
                } else if (rect && key == "z") {
                    glm::vec3 p = rt->localPosition();
                    rt->SetLocalPosition({p.x, p.y, detail::ReadFloat(value)});
                } else {
                    Fail(path, field, "unknown field");
                }
            } catch (const FieldValueError& e) {
                Fail(path, field, e.what());
            }
        }
    }

    void ReadComponent(GameObject& g, const json& cj, const std::string& path) {
        if (!cj.is_object() || !cj.contains("$type") || !cj["$type"].is_string()) {
            Fail(path, "components", "each component needs a \"$type\"");
        }
        std::string typeName = cj["$type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) Fail(path, "$type", fmt::format("unknown component type '{}'", typeName));
        std::unique_ptr<Component> c = type->create();
        Component& ref = *c;
        SceneAccess::AddDetachedComponent(g, std::move(c));
        for (auto& [key, value] : cj.items()) {
            if (key == "$type") continue;
            if (key == "$enabled") {
                if (!value.is_boolean()) Fail(path, typeName + ".$enabled", "expected true or false");
                SceneAccess::SetEnabledSilently(ref, value.get<bool>());
                continue;
            }
            const FieldInfo* f = type->FindField(key);
            if (!f) Fail(path, typeName + "." + key, "unknown field");
            currentPath_ = path;
            currentField_ = typeName + "." + key;
            try {
                f->read(ref, value, *this);
            } catch (const FieldValueError& e) {
                Fail(path, currentField_, e.what());
            }
        }
    }

    GameObject* ResolvePath(std::string_view path) const override {
        if (roots_.empty()) return nullptr;
        if (!scene_) {
            GameObject* root = roots_.front();
            if (path.empty() || path == ".") return root;
            Transform* t = root->transform()->Find(path);
            return t ? t->gameObject() : nullptr;
        }
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->name() != first) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    void Defer(std::function<void()> step) override {
        deferred_.push_back({std::move(step), currentPath_, currentField_});
    }

    void ResolveReferences(std::vector<GameObject*> roots) {
        roots_ = std::move(roots);
        for (auto& d : deferred_) {
            try {
                d.step();
            } catch (const FieldValueError& e) {
                Fail(d.path, d.field, e.what());
            }
        }
        deferred_.clear();
    }

private:
    struct Deferred {
        std::function<void()> step;
        std::string path, field;
    };
    std::string document_;
    bool scene_;
    std::vector<GameObject*> roots_;
    std::vector<Deferred> deferred_;
    std::string currentPath_, currentField_;
};

}  // namespace

std::unique_ptr<GameObject> DocumentLoader::BuildTemplate(const json& document,
                                                          const std::string& documentName) {
    Builder b(documentName, false);
    if (document.is_object() && document.contains("$type") &&
        (!document["$type"].is_string() || document["$type"].get<std::string>() != "Template")) {
        b.Fail("(root)", "$type", "a template document has \"$type\": \"Template\" or none");
    }
    auto root = b.BuildObject(document, "", true);
    b.ResolveReferences({root.get()});
    return root;
}

DocumentLoader::SceneDocument DocumentLoader::BuildScene(const json& document,
                                                         const std::string& documentName) {
    Builder b(documentName, true);
    SceneDocument out;
    if (!document.is_object()) b.Fail("(root)", "", "expected a scene object");
    for (auto& [key, value] : document.items()) {
        if (key == "$type") {
            if (!value.is_string() || value.get<std::string>() != "Scene")
                b.Fail("(root)", "$type", "expected \"Scene\"");
        } else if (key == "name") {
            if (!value.is_string()) b.Fail("(root)", "name", "expected a string");
            out.name = value.get<std::string>();
        } else if (key != "objects") {
            b.Fail("(root)", key, "unknown field");
        }
    }
    if (document.contains("objects")) {
        if (!document["objects"].is_array()) b.Fail("(root)", "objects", "expected a list");
        for (const json& o : document["objects"]) out.roots.push_back(b.BuildObject(o, "", false));
    }
    std::vector<GameObject*> roots;
    for (auto& r : out.roots) roots.push_back(r.get());
    b.ResolveReferences(roots);
    return out;
}

}  // namespace plat
