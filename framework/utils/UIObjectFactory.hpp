#pragma once
// Makes pooled UI objects from a template under a parent. The template is deactivated when the factory is
// made (clones keep the template's active flag, so they start inactive until the pool shows them); Create
// clones it under the parent without keeping its world placement; Reset readies an object for reuse:
// inactive, named "UI Idle", at the world origin with no rotation. Main thread only.
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Transform.hpp"

namespace ore {

class UIObjectFactory {
public:
    UIObjectFactory(plat::GameObject* templateObject, plat::Transform* parent)
        : template_(templateObject), parent_(parent) {
        if (template_) template_->SetActive(false);
    }

    plat::GameObject* Create() const {
        return plat::Instantiate(template_, parent_ ? parent_->gameObject() : nullptr, false);
    }

    static void Reset(plat::GameObject* object) {
        if (!object) return;
        object->SetActive(false);
        object->SetName("UI Idle");
        object->transform()->SetPosition(glm::vec3(0));
        object->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    }

private:
    plat::GameObject* template_;
    plat::Transform* parent_;
};

}  // namespace ore
