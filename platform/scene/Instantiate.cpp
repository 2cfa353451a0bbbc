/*
 * Copies object trees into the active scene or under a parent, and makes the templates such copies
 * can come from. A copy takes two passes: CloneTree builds every object and component while
 * recording which original each stands for, then Clone fills the declared fields using that
 * complete record. The clone is attached and placed while switched off, and is activated last.
 * Every Instantiate overload here only fills in options and calls Clone.
 */
#include "platform/scene/Instantiate.hpp"

#include "platform/scene/DocumentLoader.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/SceneAccess.hpp"

#include <fmt/format.h>

namespace plat {

// Writes the base fields directly, then calls MarkMoved once for all three. Anchors, pivot and
// size are copied only when both sides are RectTransforms; otherwise the base placement is all
// that carries over.
void SceneAccess::CopyPlacement(Transform& dst, const Transform& src) {
    dst.localRotation_ = src.localRotation_;
    dst.localScale_ = src.localScale_;
    dst.localPosition_ = src.localPosition_;
    dst.MarkMoved();
    auto* rd = dynamic_cast<RectTransform*>(&dst);
    auto* rs = dynamic_cast<const RectTransform*>(&src);
    if (rd && rs) {
        rd->SetAnchorMin(rs->anchorMin());
        rd->SetAnchorMax(rs->anchorMax());
        rd->SetPivot(rs->pivot());
        rd->SetAnchoredPosition(rs->anchoredPosition());
        rd->SetSizeDelta(rs->sizeDelta());
    }
}

// Works on a detached tree, so nothing is attached to a scene while it is incomplete. The map
// links each copied object, transform and component to its copy; pairs lists the components whose
// fields are still to be filled.
std::unique_ptr<GameObject> SceneAccess::CloneTree(
    const GameObject& src, CloneMap& map, std::vector<std::pair<Component*, const Component*>>& pairs) {
    auto g = NewObject(src.name(), src.rectTransform() != nullptr);
    g->tag_ = src.tag_;
    g->layer_ = src.layer_;
    g->activeSelf_ = src.activeSelf_;
    CopyPlacement(*g->transform_, *src.transform_);
    map.map[&src] = g.get();
    map.map[src.transform_] = g->transform_;
    // Starts at 1 because NewObject has already made the Transform at index 0, and its placement
    // was copied above.
    for (size_t i = 1; i < src.components_.size(); ++i) {
        const Component& c = *src.components_[i];
        if (c.IsDestroyed()) continue;
        // typeid on the reference gives the component's actual class, not Component, so the
        // registry creates the same type. An unregistered type throws, and the partly built tree
        // is released by its unique_ptr.
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(c)));
        if (!type) {
            throw std::logic_error(fmt::format("Instantiate: component type {} of {} is not registered",
                                               typeid(c).name(), src.name()));
        }
        std::unique_ptr<Component> copy = type->create();
        copy->enabled_ = c.enabled_;
        Component* raw = copy.get();
        AddDetachedComponent(*g, std::move(copy));
        map.map[&c] = raw;
        pairs.emplace_back(raw, &c);
    }
    for (auto& child : src.children_) {
        // Children marked destroyed are left out with everything below them, and get no map entry.
        if (child->IsDestroyed()) continue;
        AddDetachedChild(*g, CloneTree(*child, map, pairs));
    }
    return g;
}

namespace {

// For a template, placement is read from the root's local values; for a live object, from its
// world values.
GameObject* Clone(const GameObject* original, bool isTemplate, const InstantiateOptions& o) {
    if (!original) throw std::invalid_argument("Instantiate: the original is null");
    auto& w = SceneAccess::W();
    if (!o.parent && !w.active)
        throw std::logic_error("Instantiate: no active scene (construct an Engine first)");
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    auto clone = SceneAccess::CloneTree(*original, map, pairs);
    // Runs after the whole tree exists: a field in the first child may refer to a component in the
    // second, which has no map entry until that child is cloned. Find cannot fail here, since
    // CloneTree has already looked up every one of these types.
    for (auto& [dst, src] : pairs) {
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*src)));
        for (auto& f : type->fields) f.copy(*dst, *src, map);
    }
    if (o.name) clone->SetName(*o.name);
    GameObject* g = clone.get();
    // Remembered now because the clone is switched off below; the last step restores it.
    bool active = g->activeSelf();
    glm::vec3 worldPos =
        isTemplate ? original->transform()->localPosition() : original->transform()->position();
    glm::quat worldRot =
        isTemplate ? original->transform()->localRotation() : original->transform()->rotation();
    // Placed while inactive, so Awake sees the final placement.
    SceneAccess::SetActiveSelfSilently(*g, false);
    SceneAccess::Attach(std::move(clone), o.parent, o.parent ? nullptr : w.active);
    // Without a parent the world placement is applied whatever worldPositionStays says. With one,
    // take an original at local x 1 under a parent at x 4, cloned under a parent at x 10, with no
    // rotation or scaling: false leaves it at world x 11, true moves it back to 5.
    if (!o.parent || o.worldPositionStays) {
        g->transform()->SetPosition(worldPos);
        g->transform()->SetRotation(worldRot);
    }
    // Applied last, so an explicit position or rotation wins. Each is independent: giving only a
    // position leaves the rotation as set above.
    if (o.position) g->transform()->SetPosition(*o.position);
    if (o.rotation) g->transform()->SetRotation(*o.rotation);
    // With an active original and an active parent this is where Awake and OnEnable run. An
    // original that was switched off leaves the clone off.
    g->SetActive(active);
    return g;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, const InstantiateOptions& options) {
    return Clone(original, false, options);
}

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    InstantiateOptions o;
    o.parent = parent;
    o.worldPositionStays = worldPositionStays;
    return Clone(original, false, o);
}

// Position and rotation are world values even with a parent. Both are set, so worldPositionStays
// makes no difference here.
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    InstantiateOptions o;
    o.parent = parent;
    o.position = position;
    o.rotation = rotation;
    return Clone(original, false, o);
}

// Passes the template's root with the template flag set, which selects the local placement.
GameObject* Instantiate(const Template& original, const InstantiateOptions& options) {
    return Clone(original.Root(), true, options);
}

GameObject* Instantiate(const Template& original, GameObject* parent, bool worldPositionStays) {
    InstantiateOptions o;
    o.parent = parent;
    o.worldPositionStays = worldPositionStays;
    return Clone(original.Root(), true, o);
}

// ---------------------------------------------------------------- Template

std::shared_ptr<Template> Template::FromDocument(const nlohmann::json& document, std::string documentName) {
    // Built first, because the next statement moves the name into the Template.
    auto root = DocumentLoader::BuildTemplate(document, documentName);
    return std::make_shared<Template>(std::move(root), std::move(documentName));
}

// Asks the source again on every call and returns a new Template; nothing is cached here. A
// missing source or document throws DocumentError, with the source's own message when it gave one.
std::shared_ptr<Template> Template::Load(std::string_view location) {
    IDocumentSource* source = SceneManager::DocumentSource();
    if (!source) throw DocumentError(fmt::format("{}: no document source is installed", location));
    std::string error;
    auto doc = source->LoadDocument(location, error);
    if (!doc) throw DocumentError(error.empty() ? fmt::format("{}: document not found", location) : error);
    return FromDocument(*doc, std::string(location));
}

// The root belongs to the Template and to no scene, so it is not active in the hierarchy even
// though its own flag is on. The document name stays empty.
std::shared_ptr<Template> Template::Create(std::string rootName, bool rectTransform) {
    return std::make_shared<Template>(SceneAccess::NewObject(std::move(rootName), rectTransform),
                                      std::string{});
}

Template::Template(std::unique_ptr<GameObject> root, std::string documentName)
    : root_(std::move(root)), documentName_(std::move(documentName)) {}

Template::~Template() = default;

// The root object's name, not the document's.
const std::string& Template::name() const {
    return root_->name();
}

}  // namespace plat
