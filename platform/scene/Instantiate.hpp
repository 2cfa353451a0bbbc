#pragma once
// Instantiate: clones an object tree (a live object or a loaded template) with every component and its
// declared fields; references into the original tree point into the clone, others stay as they are.
// - The clone is named after the original unless `name` is given, and keeps the original's active flag.
// - parent == nullptr: a root of the active scene, at the original's world placement (templates: their root's
//   own placement). With a parent: worldPositionStays=false keeps the original's local placement under the
//   new parent, true keeps its world placement.
// - Awake/OnEnable of the clone's components run before Instantiate returns when the clone is active in the
//   hierarchy (all objects built and filled first, then activated parents before children).
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Template.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

namespace plat {

struct InstantiateOptions {
    GameObject* parent = nullptr;
    bool worldPositionStays = false;
    std::optional<std::string> name;
    // When set, the clone's world position and rotation.
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
};

GameObject* Instantiate(const GameObject* original, const InstantiateOptions& options = {});
GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(const Template& original, const InstantiateOptions& options = {});
GameObject* Instantiate(const Template& original, GameObject* parent, bool worldPositionStays = false);

// Clones the component's object and returns the matching component of the clone.
template <typename T>
T* Instantiate(const T* component, const InstantiateOptions& options = {}) {
    static_assert(std::is_base_of_v<Component, T>);
    const GameObject* source = component->gameObject();
    const auto& comps = source->components();
    size_t index = 0;
    while (index < comps.size() && comps[index].get() != component) ++index;
    GameObject* clone = Instantiate(source, options);
    return static_cast<T*>(clone->components()[index].get());
}

}  // namespace plat
