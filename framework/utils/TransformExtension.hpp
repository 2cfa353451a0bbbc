/*
 * Adjusts a transform by reading one of its vectors into a local copy, changing some components
 * and writing the whole vector back through the matching setter. The rotation helpers follow the
 * same pattern with Euler angles or a quaternion. The child helpers first gather the direct
 * children into a list and then act on that list, so changing the hierarchy does not disturb the
 * walk. Nothing is stored between calls; the transform itself holds the state.
 */
#pragma once
// Shortcuts over a transform, each taking the transform first:
//  - SetX..SetXYZ / TranslateX..TranslateXYZ: replace / add to the named components of the world position;
//    SetLocalX..SetLocalXYZ: replace components of the local position; ResetPosition, ResetLocalPosition.
//  - SetScaleX..SetScaleXYZ, ScaleByX..ScaleByXYZ (per component, or one factor for XY, XZ, YZ, XYZ),
//    ResetScale, FlipX..FlipXYZ (negate), FlipPostive (absolute values): the local scale.
//  - RotateAroundX/Y/Z (by degrees about the object's own axis), SetRotationX/Y/Z and SetLocalRotationX/Y/Z
//    (replace one Euler angle, world or local), ResetRotation, ResetLocalRotation, Reset, ResetLocal.
//  - GetChildren (direct children in order), DestroyChildren / DestroyChildrenImmediate (listed first, then
//    destroyed at the end of the frame / at once), Sort by a key (stable) and SortAlphabetically by name,
//    which renumber the sibling indices 0, 1, ..., and SelfAndAllChildren (the transform, then every
//    descendant breadth first). Main thread only.
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace ore {

// The transform is dereferenced without a check in these helpers, so callers must pass a non-null
// pointer.
class TransformExtension {
public:
    // p is a copy, so the transform changes only when SetPosition runs; y and z go back as they
    // were read.
    static void SetX(plat::Transform* t, float x) {
        auto p = t->position();
        p[0] = x;
        t->SetPosition(p);
    }
    static void SetY(plat::Transform* t, float y) {
        auto p = t->position();
        p[1] = y;
        t->SetPosition(p);
    }
    static void SetZ(plat::Transform* t, float z) {
        auto p = t->position();
        p[2] = z;
        t->SetPosition(p);
    }
    // Changes both components in one copy, so the position is written once instead of passing
    // through a half-changed value as SetX followed by SetY would.
    static void SetXY(plat::Transform* t, float x, float y) {
        auto p = t->position();
        p[0] = x;
        p[1] = y;
        t->SetPosition(p);
    }
    static void SetXZ(plat::Transform* t, float x, float z) {
        auto p = t->position();
        p[0] = x;
        p[2] = z;
        t->SetPosition(p);
    }
    static void SetYZ(plat::Transform* t, float y, float z) {
        auto p = t->position();
        p[1] = y;
        p[2] = z;
        t->SetPosition(p);
    }
    // Every component is overwritten, so the position read here only supplies a vector of the
    // right type.
    static void SetXYZ(plat::Transform* t, float x, float y, float z) {
        auto p = t->position();
        p[0] = x;
        p[1] = y;
        p[2] = z;
        t->SetPosition(p);
    }
    // Moves along the world x axis whatever way the object is turned: (1, 2, 3) with x = 4 becomes
    // (5, 2, 3). Repeated calls add up, unlike SetX.
    static void TranslateX(plat::Transform* t, float x) {
        auto p = t->position();
        p[0] += x;
        t->SetPosition(p);
    }
    static void TranslateY(plat::Transform* t, float y) {
        auto p = t->position();
        p[1] += y;
        t->SetPosition(p);
    }
    static void TranslateZ(plat::Transform* t, float z) {
        auto p = t->position();
        p[2] += z;
        t->SetPosition(p);
    }
    // The offsets are world units on world axes; negative values move the other way and 0 leaves a
    // component alone.
    static void TranslateXY(plat::Transform* t, float x, float y) {
        auto p = t->position();
        p[0] += x;
        p[1] += y;
        t->SetPosition(p);
    }
    static void TranslateXZ(plat::Transform* t, float x, float z) {
        auto p = t->position();
        p[0] += x;
        p[2] += z;
        t->SetPosition(p);
    }
    static void TranslateYZ(plat::Transform* t, float y, float z) {
        auto p = t->position();
        p[1] += y;
        p[2] += z;
        t->SetPosition(p);
    }
    static void TranslateXYZ(plat::Transform* t, float x, float y, float z) {
        auto p = t->position();
        p[0] += x;
        p[1] += y;
        p[2] += z;
        t->SetPosition(p);
    }
    // Works like SetX but in the parent's space, so the resulting world position also depends on
    // the parent.
    static void SetLocalX(plat::Transform* t, float x) {
        auto p = t->localPosition();
        p[0] = x;
        t->SetLocalPosition(p);
    }
    static void SetLocalY(plat::Transform* t, float y) {
        auto p = t->localPosition();
        p[1] = y;
        t->SetLocalPosition(p);
    }
    static void SetLocalZ(plat::Transform* t, float z) {
        auto p = t->localPosition();
        p[2] = z;
        t->SetLocalPosition(p);
    }
    static void SetLocalXY(plat::Transform* t, float x, float y) {
        auto p = t->localPosition();
        p[0] = x;
        p[1] = y;
        t->SetLocalPosition(p);
    }
    static void SetLocalXZ(plat::Transform* t, float x, float z) {
        auto p = t->localPosition();
        p[0] = x;
        p[2] = z;
        t->SetLocalPosition(p);
    }
    static void SetLocalYZ(plat::Transform* t, float y, float z) {
        auto p = t->localPosition();
        p[1] = y;
        p[2] = z;
        t->SetLocalPosition(p);
    }
    // Places the object at a full offset from its parent, with nothing kept from the old local
    // position.
    static void SetLocalXYZ(plat::Transform* t, float x, float y, float z) {
        auto p = t->localPosition();
        p[0] = x;
        p[1] = y;
        p[2] = z;
        t->SetLocalPosition(p);
    }
    // Replaces the factor outright: (2, 3, 4) with x = 1 becomes (1, 3, 4). The ScaleBy methods
    // multiply instead.
    static void SetScaleX(plat::Transform* t, float x) {
        auto s = t->localScale();
        s[0] = x;
        t->SetLocalScale(s);
    }
    static void SetScaleY(plat::Transform* t, float y) {
        auto s = t->localScale();
        s[1] = y;
        t->SetLocalScale(s);
    }
    static void SetScaleZ(plat::Transform* t, float z) {
        auto s = t->localScale();
        s[2] = z;
        t->SetLocalScale(s);
    }
    static void SetScaleXY(plat::Transform* t, float x, float y) {
        auto s = t->localScale();
        s[0] = x;
        s[1] = y;
        t->SetLocalScale(s);
    }
    static void SetScaleXZ(plat::Transform* t, float x, float z) {
        auto s = t->localScale();
        s[0] = x;
        s[2] = z;
        t->SetLocalScale(s);
    }
    static void SetScaleYZ(plat::Transform* t, float y, float z) {
        auto s = t->localScale();
        s[1] = y;
        s[2] = z;
        t->SetLocalScale(s);
    }
    // The old scale, including any negative sign left by a flip, is lost.
    static void SetScaleXYZ(plat::Transform* t, float x, float y, float z) {
        auto s = t->localScale();
        s[0] = x;
        s[1] = y;
        s[2] = z;
        t->SetLocalScale(s);
    }
    // Multiplies the present factor, so calls compound: x = 2 applied twice gives four times the
    // size. After a factor of 0 the component stays 0 until a SetScale method or ResetScale
    // replaces it.
    static void ScaleByX(plat::Transform* t, float x) {
        auto s = t->localScale();
        s[0] *= x;
        t->SetLocalScale(s);
    }
    static void ScaleByY(plat::Transform* t, float y) {
        auto s = t->localScale();
        s[1] *= y;
        t->SetLocalScale(s);
    }
    static void ScaleByZ(plat::Transform* t, float z) {
        auto s = t->localScale();
        s[2] *= z;
        t->SetLocalScale(s);
    }
    static void ScaleByXY(plat::Transform* t, float x, float y) {
        auto s = t->localScale();
        s[0] *= x;
        s[1] *= y;
        t->SetLocalScale(s);
    }
    static void ScaleByXZ(plat::Transform* t, float x, float z) {
        auto s = t->localScale();
        s[0] *= x;
        s[2] *= z;
        t->SetLocalScale(s);
    }
    static void ScaleByYZ(plat::Transform* t, float y, float z) {
        auto s = t->localScale();
        s[1] *= y;
        s[2] *= z;
        t->SetLocalScale(s);
    }
    static void ScaleByXYZ(plat::Transform* t, float x, float y, float z) {
        auto s = t->localScale();
        s[0] *= x;
        s[1] *= y;
        s[2] *= z;
        t->SetLocalScale(s);
    }
    // Overload chosen by the number of arguments: on a scale of (1, 2, 3), ScaleByXY(t, 2) gives
    // (2, 4, 3), while ScaleByXY(t, 2, 3) gives (2, 6, 3).
    static void ScaleByXY(plat::Transform* t, float factor) {
        auto s = t->localScale();
        s[0] *= factor;
        s[1] *= factor;
        t->SetLocalScale(s);
    }
    static void ScaleByXZ(plat::Transform* t, float factor) {
        auto s = t->localScale();
        s[0] *= factor;
        s[2] *= factor;
        t->SetLocalScale(s);
    }
    static void ScaleByYZ(plat::Transform* t, float factor) {
        auto s = t->localScale();
        s[1] *= factor;
        s[2] *= factor;
        t->SetLocalScale(s);
    }
    // One factor for all axes keeps the proportions: (1, 2, 3) with 0.5 becomes (0.5, 1, 1.5).
    static void ScaleByXYZ(plat::Transform* t, float factor) {
        auto s = t->localScale();
        s[0] *= factor;
        s[1] *= factor;
        s[2] *= factor;
        t->SetLocalScale(s);
    }
    // A second call restores the old scale. Negating a single axis mirrors the object.
    static void FlipX(plat::Transform* t) {
        auto s = t->localScale();
        s[0] = -s[0];
        t->SetLocalScale(s);
    }
    static void FlipY(plat::Transform* t) {
        auto s = t->localScale();
        s[1] = -s[1];
        t->SetLocalScale(s);
    }
    static void FlipZ(plat::Transform* t) {
        auto s = t->localScale();
        s[2] = -s[2];
        t->SetLocalScale(s);
    }
    // Negating two axes has the same effect on the shape as a half turn about the third, so it
    // does not mirror as FlipX does.
    static void FlipXY(plat::Transform* t) {
        auto s = t->localScale();
        s[0] = -s[0];
        s[1] = -s[1];
        t->SetLocalScale(s);
    }
    static void FlipXZ(plat::Transform* t) {
        auto s = t->localScale();
        s[0] = -s[0];
        s[2] = -s[2];
        t->SetLocalScale(s);
    }
    static void FlipYZ(plat::Transform* t) {
        auto s = t->localScale();
        s[1] = -s[1];
        s[2] = -s[2];
        t->SetLocalScale(s);
    }
    // Three negations mirror the object through its origin, since an odd number of flips reverses
    // handedness.
    static void FlipXYZ(plat::Transform* t) {
        auto s = t->localScale();
        s[0] = -s[0];
        s[1] = -s[1];
        s[2] = -s[2];
        t->SetLocalScale(s);
    }

    // Undoes flips in any combination without changing size: (-2, 3, -1) becomes (2, 3, 1).
    // Calling it again changes nothing.
    static void FlipPostive(plat::Transform* t) {
        auto s = t->localScale();
        t->SetLocalScale(glm::vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)));
    }
    static void ResetPosition(plat::Transform* t) { t->SetPosition(glm::vec3(0)); }
    static void ResetLocalPosition(plat::Transform* t) { t->SetLocalPosition(glm::vec3(0)); }
    // Sets the local scale to 1, so scaling inherited from a parent still applies.
    static void ResetScale(plat::Transform* t) { t->SetLocalScale(glm::vec3(1)); }

    // Adds to the present rotation through Rotate, so two calls with 45 turn the object by 90 in
    // total. SetRotationX replaces an angle instead.
    static void RotateAroundX(plat::Transform* t, float angle) { Rotate(t, angle, glm::vec3(1, 0, 0)); }
    static void RotateAroundY(plat::Transform* t, float angle) { Rotate(t, angle, glm::vec3(0, 1, 0)); }
    static void RotateAroundZ(plat::Transform* t, float angle) { Rotate(t, angle, glm::vec3(0, 0, 1)); }
    // The other two angles are written back as eulerAngles reports them, so the result depends on
    // how the present rotation splits into Euler angles.
    static void SetRotationX(plat::Transform* t, float angle) {
        auto e = t->eulerAngles();
        e.x = angle;
        t->SetEulerAngles(e);
    }
    static void SetRotationY(plat::Transform* t, float angle) {
        auto e = t->eulerAngles();
        e.y = angle;
        t->SetEulerAngles(e);
    }
    static void SetRotationZ(plat::Transform* t, float angle) {
        auto e = t->eulerAngles();
        e.z = angle;
        t->SetEulerAngles(e);
    }
    // Same exchange of one angle as SetRotationX, but on the rotation relative to the parent.
    static void SetLocalRotationX(plat::Transform* t, float angle) {
        auto e = t->localEulerAngles();
        e.x = angle;
        t->SetLocalEulerAngles(e);
    }
    static void SetLocalRotationY(plat::Transform* t, float angle) {
        auto e = t->localEulerAngles();
        e.y = angle;
        t->SetLocalEulerAngles(e);
    }
    static void SetLocalRotationZ(plat::Transform* t, float angle) {
        auto e = t->localEulerAngles();
        e.z = angle;
        t->SetLocalEulerAngles(e);
    }
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    static void ResetRotation(plat::Transform* t) { t->SetRotation(glm::quat(1, 0, 0, 0)); }
    static void ResetLocalRotation(plat::Transform* t) { t->SetLocalRotation(glm::quat(1, 0, 0, 0)); }
    // Rotation and position are reset in world space but the scale in local space, so under a
    // scaled parent the object can still appear scaled.
    static void Reset(plat::Transform* t) {
        ResetRotation(t);
        ResetPosition(t);
        ResetScale(t);
    }
    // Leaves the object aligned with its parent: no offset, no turn and a local scale of 1.
    static void ResetLocal(plat::Transform* t) {
        ResetLocalRotation(t);
        ResetLocalPosition(t);
        ResetScale(t);
    }

    // Returns a snapshot of the pointers; children added or removed later do not show up in it. A
    // transform without children gives an empty vector.
    static std::vector<plat::Transform*> GetChildren(const plat::Transform* t) {
        std::vector<plat::Transform*> children;
        for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i));
        return children;
    }
    // Destroys the game object that owns each child transform, not the transform alone.
    static void DestroyChildren(const plat::Transform* t) {
        for (plat::Transform* c : GetChildren(t)) plat::Object::Destroy(c->gameObject());
    }
    static void DestroyChildrenImmediate(const plat::Transform* t) {
        // The range is the finished list from GetChildren, evaluated once. Indexing the live
        // children here could skip some, as each removal would shift the rest down.
        for (plat::Transform* c : GetChildren(t)) plat::Object::DestroyImmediate(c->gameObject());
    }

    // Key cannot be deduced from a lambda, so callers that pass one name the type, as
    // SortAlphabetically does with std::string.
    template <typename Key>
    static void Sort(const plat::Transform* t, const std::function<Key(plat::Transform*)>& key) {
        std::vector<plat::Transform*> children = GetChildren(t);
        // The key is computed twice per comparison, so it should be cheap and give the same answer
        // each time. Its type needs a consistent less-than; a NaN among float keys would break the
        // ordering.
        std::stable_sort(children.begin(), children.end(),
                         [&](plat::Transform* a, plat::Transform* b) { return key(a) < key(b); });
        // Indices are handed out from 0 upwards in sorted order: children C, A, B sorted by name
        // get A = 0, B = 1, C = 2.
        for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
    }
    // Compares names character by character with std::string's less-than, so Zoo comes before
    // apple and Item10 before Item2. Children with equal names keep their order.
    static void SortAlphabetically(const plat::Transform* t) {
        Sort<std::string>(t, [](plat::Transform* c) { return c->gameObject()->name(); });
    }

    // Uses a queue instead of recursion, so deep hierarchies do not use up the call stack. For a
    // root with children A and B, where A has a child C, the result is root, A, B, C.
    static std::vector<plat::Transform*> SelfAndAllChildren(plat::Transform* t) {
        std::vector<plat::Transform*> out;
        std::deque<plat::Transform*> open{t};
        while (!open.empty()) {
            plat::Transform* next = open.front();
            open.pop_front();
            out.push_back(next);
            // Children join the back of the queue, so a whole level is listed before the next one
            // begins; taking from the back would give a depth-first order.
            for (int i = 0; i < next->childCount(); ++i) open.push_back(next->GetChild(i));
        }
        return out;
    }

private:
    // The new turn is multiplied on the right, which applies it about the object's own axes; on
    // the left it would turn about the parent's axes. The axis must have length 1, as the three
    // callers pass it. angleAxis expects radians, so 90 degrees goes in as about 1.571.
    static void Rotate(plat::Transform* t, float degrees, const glm::vec3& axis) {
        t->SetLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(degrees), axis));
    }
};

}  // namespace ore
