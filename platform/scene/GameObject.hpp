#pragma once
// GameObject: a node of a scene. Owns its components (the Transform first) and its children.
// Name, tag (default "Untagged"), layer (index, or by name through Layers), active-self and
// active-in-hierarchy (active itself, and every parent active, and in a loaded scene).
//
// Components by type or by interface (any base class): GetComponent and friends skip components marked
// destroyed; the InChildren / InParent forms look at the object itself first and skip inactive objects unless
// asked to include them. AddComponent runs Awake (and OnEnable) before it returns when the object is active
// in the hierarchy; else they run on the first activation. RemoveComponent is Destroy of the component.
//
// Finds (static) search the loaded scenes in load order, then the kept objects, depth first, and skip objects
// that are inactive or marked destroyed.
#include "platform/scene/Component.hpp"
#include "platform/scene/Object.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace plat {

class Scene;
class Transform;
class RectTransform;

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene, or under `parent` (local placement zero).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // The same, with a RectTransform (UI objects).
    static GameObject* CreateUI(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;
    // Renames the object (its components answer name() with the object's name).
    void SetName(std::string name) override;

    Transform* transform() const { return transform_; }
    // The RectTransform, or nullptr for a plain transform.
    RectTransform* rectTransform() const;
    // Replaces a plain Transform by a RectTransform with the same local placement (no-op when it has one).
    RectTransform* EnsureRectTransform();

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer on this object and every object below it.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* scene() const;
    GameObject* parent() const { return parent_; }
    // Direct children, including those marked destroyed (use Transform for look-ups that skip them).
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* AddComponent();
    // Destroy of the first component of the type (end of frame).
    template <typename T>
    bool RemoveComponent();

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

    // First active object with the name (a name with '/' is a path from a root: "Root/A/B").
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // First component of the type on an active object in the loaded scenes.
    template <typename T>
    static T* FindObjectOfType();
    template <typename T>
    static std::vector<T*> FindObjectsOfType();

    // Visits this object and every object below it (depth first, parents before children) until `fn`
    // returns false; skips inactive ones unless `includeInactive`, and always those marked destroyed.
    bool Visit(const std::function<bool(GameObject&)>& fn, bool includeInactive) const;

private:
    friend struct SceneAccess;
    explicit GameObject(std::string name, bool rect = false);
    Component* AttachComponent(std::unique_ptr<Component> component, std::type_index type);
    static bool VisitScenes(const std::function<bool(GameObject&)>& fn);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;  // set on every object of a scene's tree; nullptr for detached trees (templates)
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Registers a component type for cloning (and, when it has fields, for their copying); AddComponent does it.
namespace detail {
template <typename T>
void EnsureComponentType();
}

template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_base_of_v<RectTransform, T>) {
        return EnsureRectTransform();
    } else if constexpr (std::is_base_of_v<Transform, T>) {
        return transform_;
    } else {
        detail::EnsureComponentType<T>();
        return static_cast<T*>(AttachComponent(std::make_unique<T>(), std::type_index(typeid(T))));
    }
}

template <typename T>
bool GameObject::RemoveComponent() {
    if (T* c = GetComponent<T>()) {
        Object::Destroy(c);
        return true;
    }
    return false;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    Visit(
        [&](GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Visit(
        [&](GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->parent_) {
        if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy_)) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
T* GameObject::FindObjectOfType() {
    T* found = nullptr;
    VisitScenes([&](GameObject& g) {
        found = g.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    VisitScenes([&](GameObject& g) {
        for (T* t : g.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

// --- Component's shortcuts ---
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace plat

#include "platform/scene/ComponentRegistry.hpp"
