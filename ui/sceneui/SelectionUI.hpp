#pragma once
// SelectionUI: the drag cursor's arrows. SetDirection shows the one arrow nearest the direction on the ground
// plane (right or left when |x| > |z|, else up or down; a zero direction shows up) and hides the others;
// arrows the template lacks are skipped.
#include "ui/sceneui/BaseSceneUI.hpp"

#include <glm/vec3.hpp>

namespace ore {

class SelectionUI : public BaseSceneUI<SelectionUI> {
public:
    plat::Ref<plat::GameObject> _Up, _Down, _Left, _Right;

    static void DescribeFields(plat::FieldList<SelectionUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_Up", &SelectionUI::_Up)
            .Field("_Down", &SelectionUI::_Down)
            .Field("_Left", &SelectionUI::_Left)
            .Field("_Right", &SelectionUI::_Right);
    }

    void SetDirection(const glm::vec3& direction);
};

}  // namespace ore
