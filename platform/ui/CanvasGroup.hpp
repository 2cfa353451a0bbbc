#pragma once
// CanvasGroup: alpha, interactable and raycast blocking for an object and everything below it. Groups combine
// from the object up to the root (alpha multiplies, the flags AND) and stop after a group that ignores its
// parents. A disabled group takes no part.
#include "platform/scene/Component.hpp"

namespace plat {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void DescribeFields(FieldList<CanvasGroup>& f) {
        f.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    struct Effective {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the groups on `object` and above it say.
    static Effective For(const GameObject& object);
};

}  // namespace plat
