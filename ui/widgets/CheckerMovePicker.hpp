#pragma once
// CheckerMovePicker: a debugging aid that picks a move on a grid of count.x columns by count.y rows of `size`
// cells laid on its object's local ground plane (x to the right, rows counted from +z). A press of the
// primary pointer on its collider picks the source cell, a drag the destination, and the release logs
// "[Checker Move Picker] <source index> --> <destination index>" (index = column + count.x * row). Three
// signs (source, destination and a line between them, stretched along its z) show the pick; they are hidden
// when the component is created and on release, and the destination sign and line show only while the
// destination differs from the source. No screen uses it.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"

#include <glm/vec2.hpp>

namespace ore {

class CheckerMovePicker : public plat::Component {
public:
    glm::ivec2 count{8, 4};
    glm::vec2 size{1, 1};
    plat::Ref<plat::Transform> srcSign;
    plat::Ref<plat::Transform> desSign;
    plat::Ref<plat::Transform> lineSign;

    glm::vec2 pickerPos{0, 0};
    glm::ivec2 pickerPosInt{0, 0};
    int pickerIndex = 0;
    glm::ivec2 srcPos{0, 0};
    int srcIndex = 0;
    glm::ivec2 desPos{0, 0};
    int desIndex = 0;

    static void DescribeFields(plat::FieldList<CheckerMovePicker>& f) {
        f.Field("count", &CheckerMovePicker::count)
            .Field("size", &CheckerMovePicker::size)
            .Field("srcSign", &CheckerMovePicker::srcSign)
            .Field("desSign", &CheckerMovePicker::desSign)
            .Field("lineSign", &CheckerMovePicker::lineSign);
    }

    // The pointer's three moments, at a screen point (the component calls them from the pointer itself).
    void OnPress(glm::vec2 screen);
    void OnDrag(glm::vec2 screen);
    void OnRelease();

    // The local centre of a cell.
    glm::vec3 CellCenter(glm::ivec2 cell) const;

protected:
    void Awake() override;
    void Update() override;

private:
    // Picks the cell under the screen point; false when the pointer ray misses the grid's plane.
    bool Pick(glm::vec2 screen);
    bool HitsOwnCollider(glm::vec2 screen) const;
    void ShowDestination();

    int _pickerLastIndex = -1;
    bool pressed_ = false;
};

}  // namespace ore
