/*
 * Implements placement and hierarchy for scene objects. World values are not cached: each query
 * combines local values with the parent's, up to the root, and world setters convert back through
 * the parent before storing. Changes to placement stamp the transform from one global counter. The
 * hierarchy methods work on the GameObject lists that own the children; look-ups skip objects
 * marked destroyed, though these still occupy slots in the lists, so a live index can differ from
 * a raw one.
 */
#include "platform/scene/Transform.hpp"

#include "platform/scene/SceneAccess.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace plat {
namespace {

glm::quat FromEulerDegrees(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    // Rotates about z first, then x, then y. ToEulerDegrees must extract in the same order for
    // angles to survive a round trip.
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. Rounding noise just below zero would land near 360,
    // and the next line turns that into 0.
    if (a < 0) a += 360.0f;
    if (a >= 359.9999f) a = 0;
    return a;
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

// The live children of an object (not marked destroyed), in order.
template <typename F>
void ForLiveChildren(const GameObject& g, F&& f) {
    for (auto& c : g.children()) {
        if (!c->IsDestroyed()) {
            if (!f(*c)) return;
        }
    }
}

// Shared by all transforms: if the value has not changed, no transform has been stamped in
// between.
uint64_t g_placementEpoch = 0;

}  // namespace

Transform::Transform() {
    MarkMoved();
}

uint64_t Transform::PlacementEpoch() {
    return g_placementEpoch;
}
void Transform::MarkMoved() {
    // Incremented before use, so stamps are unique and the latest one equals the epoch.
    placementVersion_ = ++g_placementEpoch;
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEulerDegrees(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = FromEulerDegrees(degrees);
    MarkMoved();
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation. localPosition() is virtual, which is
    // how a RectTransform's anchors enter the matrix.
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition()) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition(), 1)) : localPosition();
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    SetLocalPosition(p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1)) : world);
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalising
    // stops rounding errors from building up.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    MarkMoved();
}

glm::vec3 Transform::eulerAngles() const {
    return ToEulerDegrees(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEulerDegrees(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplies per axis and takes no account of rotations between the levels.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetUp(const glm::vec3& direction) {
    // A near-zero vector has no direction and normalising it could give NaN, so the rotation is
    // kept.
    if (glm::length(direction) < 1e-6f) return;
    // Takes the shortest turn from +Y and replaces the whole rotation, so an earlier spin about
    // the up axis is lost.
    SetRotation(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(direction)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    // Left-handed: local +Z ends up pointing at the target.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    // Applies rotation alone, so the vector's length is unaffected by scale or position.
    return glm::inverse(rotation()) * world;
}

// ---------------------------------------------------------------- hierarchy

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* g = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    // An object with neither parent nor scene passes this check even for a null parent, and is
    // then placed in the active scene.
    if (target == g->parent() && (target || g->scene())) return;
    // IsChildOf counts the transform itself, so parenting to itself throws too. The check precedes
    // Detach, leaving the tree intact on failure.
    if (newParent && newParent->IsChildOf(this))
        throw std::logic_error("SetParent: a transform cannot become its own descendant");
    // World values depend on the old parent and must be read before Detach.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    Scene* scene = g->scene();
    auto& w = SceneAccess::W();
    if (!scene) scene = w.active;
    auto owned = SceneAccess::Detach(*g);
    if (!owned) return;  // a template root has no owner to move
    SceneAccess::Attach(std::move(owned), target, target ? nullptr : scene);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Transform* p = parent();
        glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1);
        // Divides out the new parent's scale: world scale 6 under a parent of 2 becomes 3 locally.
        // On an axis where the parent's scale is 0, the world value is stored as it is.
        SetLocalScale(
            {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    int n = 0;
    ForLiveChildren(*gameObject(), [&](GameObject&) {
        ++n;
        return true;
    });
    return n;
}

Transform* Transform::GetChild(int index) const {
    Transform* found = nullptr;
    int i = 0;
    ForLiveChildren(*gameObject(), [&](GameObject& c) {
        // A negative index, or one past the last live child, never matches and yields null.
        if (i++ == index) {
            found = c.transform();
            return false;
        }
        return true;
    });
    return found;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty and "." segments stay on the current object, so "a//./b" equals "a/b" and an empty
        // path returns this transform.
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        ForLiveChildren(*t->gameObject(), [&](GameObject& c) {
            // The first live child with the name is taken and there is no backtracking: if the
            // rest of the path is missing below it, a namesake sibling is not tried.
            if (c.name() == part) {
                next = c.transform();
                return false;
            }
            return true;
        });
        t = next;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* g = gameObject();
    int i = 0;
    auto visit = [&](const std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto& c : list) {
            // Tested before the destroyed mark, so a marked object still gets the number of live
            // siblings ahead of it.
            if (c.get() == g) return i;
            if (!c->IsDestroyed()) ++i;
        }
        return 0;
    };
    if (g->parent()) return visit(g->parent()->children());
    if (g->scene()) return visit(SceneAccess::RootsOf(*g->scene()));
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* g = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (g->parent()) {
        list = const_cast<std::vector<std::unique_ptr<GameObject>>*>(&g->parent()->children());
    } else if (g->scene()) {
        list = &SceneAccess::RootsOf(*g->scene());
    }
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == g; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    // The object leaves the list first, so `index` counts the other siblings. With live A, marked
    // X and live B left, index 1 stops right after A and inserts before X.
    list->erase(it);
    // `index` counts live siblings; map it onto the raw list.
    index = std::max(0, index);
    size_t pos = 0;
    int live = 0;
    while (pos < list->size() && live < index) {
        if (!(*list)[pos]->IsDestroyed()) ++live;
        ++pos;
    }
    list->insert(list->begin() + pos, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // Larger than a real sibling count, so the scan runs to the end of the list.
    SetSiblingIndex(1 << 30);
}

std::string Transform::GetPath() const {
    std::string path = gameObject()->name();
    // The path begins with the root's own name, whereas Find starts below its receiver; drop that
    // first name before passing the path to the root's Find.
    for (Transform* p = parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace plat
