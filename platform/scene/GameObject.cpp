/*
 * Builds scene nodes, attaches components to them and searches the trees they form. Creation goes
 * through SceneAccess, which places the new node under a parent or at the root of the active
 * scene. The searches by tag or plain name share one depth-first walk, in which a callback returns
 * false to stop; a name holding a path is resolved from the matching roots instead. The walk reads
 * the active and destroyed flags, so its results depend on the moment of the call.
 */
#include "platform/scene/GameObject.hpp"

#include "platform/scene/RectTransform.hpp"
#include "platform/scene/SceneAccess.hpp"

#include <stdexcept>

namespace plat {

GameObject::GameObject(std::string name, bool rect) : Object(std::move(name)) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    SceneAccess::SetTransform(*this, std::move(t));
}

// Children go first, while this object's components still exist. Components are then removed from
// the back, so the Transform at index 0 outlives the others.
GameObject::~GameObject() {
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

// Each component holds its own copy of the name, so all are updated before the string is moved
// away.
void GameObject::SetName(std::string name) {
    for (auto& c : components_) c->SetName(name);
    Object::SetName(std::move(name));
}

// Needs an active scene only when there is no parent. The raw pointer is taken before ownership
// moves into the tree, and stays valid for the caller as long as the tree holds the object.
static GameObject* CreateIn(std::string name, GameObject* parent, bool rect) {
    auto& w = SceneAccess::W();
    if (!parent && !w.active)
        throw std::logic_error("GameObject::Create: no active scene (construct an Engine first)");
    auto owned = SceneAccess::NewObject(std::move(name), rect);
    GameObject* g = owned.get();
    SceneAccess::Attach(std::move(owned), parent, parent ? nullptr : w.active);
    return g;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return CreateIn(std::move(name), parent, false);
}
GameObject* GameObject::CreateUI(std::string name, GameObject* parent) {
    return CreateIn(std::move(name), parent, true);
}

// The cast yields nullptr for a plain Transform, which EnsureRectTransform uses as its test.
RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform_);
}

RectTransform* GameObject::EnsureRectTransform() {
    if (auto* r = rectTransform()) return r;
    auto r = std::make_unique<RectTransform>();
    r->SetLocalRotation(transform_->localRotation());
    r->SetLocalScale(transform_->localScale());
    // Read before SetTransform replaces the old transform. The position is written only once the
    // new transform belongs to this object, through the raw pointer because the owning one has
    // been moved from.
    glm::vec3 p = transform_->localPosition();
    RectTransform* raw = r.get();
    SceneAccess::SetTransform(*this, std::move(r));
    raw->SetLocalPosition(p);
    return raw;
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    // Goes through the raw child list, so inactive children and those marked destroyed get the
    // layer as well.
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

Scene* GameObject::scene() const {
    return scene_;
}

// The component is named, listed and given its owner before RefreshComponent, which can run Awake.
// Awake can therefore use name() and find sibling components, itself included.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component, std::type_index) {
    Component* c = component.get();
    component->SetName(name());
    components_.push_back(std::move(component));
    SceneAccess::SetOwner(*c, *this);
    SceneAccess::RefreshComponent(*c);
    return c;
}

bool GameObject::Visit(const std::function<bool(GameObject&)>& fn, bool includeInactive) const {
    auto* self = const_cast<GameObject*>(this);
    // True means carry on: a skipped object drops its whole subtree but not its siblings. Only a
    // false from the callback ends the walk, and it is passed up through every level.
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return true;
    if (!fn(*self)) return false;
    // Indexed rather than iterated, because the callback may add children and make the vector
    // reallocate. Children added at the end during the walk are visited too.
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->Visit(fn, includeInactive)) return false;
    }
    return true;
}

bool GameObject::VisitScenes(const std::function<bool(GameObject&)>& fn) {
    auto& w = SceneAccess::W();
    auto visitScene = [&](Scene* s) {
        // A missing scene counts as fully visited, so the walk goes on.
        if (!s) return true;
        auto& roots = SceneAccess::RootsOf(*s);
        for (size_t i = 0; i < roots.size(); ++i) {
            if (!roots[i]->Visit(fn, false)) return false;
        }
        return true;
    };
    for (auto& s : w.scenes) {
        if (!visitScene(s.get())) return false;
    }
    return visitScene(w.kept.get());
}

GameObject* GameObject::Find(std::string_view name) {
    // "/Root/A/B" and "Root/A/B" are the same path, split into "Root" and "A/B". "/Player" has no
    // slash left after this, so it is searched as a plain name at any depth.
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (name.find('/') != std::string_view::npos) {
        std::string_view first = name.substr(0, name.find('/'));
        std::string_view rest = name.substr(name.find('/') + 1);
        GameObject* found = nullptr;
        auto& w = SceneAccess::W();
        auto search = [&](Scene* s) {
            if (!s) return;
            for (auto& r : SceneAccess::RootsOf(*s)) {
                if (found) return;
                // Several roots may share a name. If the first one has no active object at the
                // rest of the path, the next is tried.
                if (r->IsDestroyed() || !r->activeInHierarchy() || r->name() != first) continue;
                Transform* t = r->transform()->Find(rest);
                // Checked here because an active root can still have an inactive object further
                // down.
                if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
            }
        };
        for (auto& s : w.scenes) search(s.get());
        if (!found) search(w.kept.get());
        return found;
    }
    GameObject* found = nullptr;
    // Stops at the first match, so among equal names the earliest in walk order wins.
    VisitScenes([&](GameObject& g) {
        if (g.name() == name) found = &g;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitScenes([&](GameObject& g) {
        if (g.tag_ == tag) found = &g;
        return found == nullptr;
    });
    return found;
}

// The callback always returns true, so the walk covers everything and the result is in walk order;
// it is empty when nothing matches.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitScenes([&](GameObject& g) {
        if (g.tag_ == tag) out.push_back(&g);
        return true;
    });
    return out;
}

}  // namespace plat
