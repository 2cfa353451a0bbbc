#pragma once
// Transform: an object's placement (position, rotation as a quaternion, scale) relative to its parent, and
// the world placement derived from the chain of parents. Every GameObject has exactly one (its first
// component). The hierarchy is read and changed through the transform: parent, children by index, by name and
// by path
// ("A/B/C"), sibling index. Child look-ups skip children marked destroyed.
// Euler angles are degrees, applied Z, then X, then Y (yaw last).
#include "platform/scene/Component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace plat {

class Transform : public Component {
public:
    Transform();

    // --- local placement ---
    virtual glm::vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        MarkMoved();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        MarkMoved();
    }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        MarkMoved();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // --- world placement ---
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 lossyScale() const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    // Turns the object so that its up axis points along `direction`.
    void SetUp(const glm::vec3& direction);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // --- hierarchy ---
    Transform* parent() const;
    // Moves the object under `parent` (nullptr: a root of its scene). With worldPositionStays the world
    // placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;  // nullptr when out of range
    // A direct child by name, or a descendant by path "A/B/C"; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The path from the root, "Root/A/B".
    std::string GetPath() const;

    // --- change tracking (for caches of world placement, such as the physics scene's) ---
    // Every change of this transform's local placement or of its parent stamps it with the next value of one
    // process-wide counter, so the largest stamp along a chain of parents changes whenever the world
    // placement may have. PlacementEpoch() is the counter's value: unchanged means nothing moved anywhere.
    uint64_t placementVersion() const { return placementVersion_; }
    static uint64_t PlacementEpoch();

protected:
    void MarkMoved();

    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};

private:
    friend struct SceneAccess;
    uint64_t placementVersion_ = 0;
};

}  // namespace plat
