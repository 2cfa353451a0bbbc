#pragma once
// GraphicRaycaster: put on a root canvas's object to make its graphics hit by the UI raycast (a canvas
// without an enabled raycaster is never hit). ignoreReversedGraphics is kept for templates; graphics are
// always front-facing here.
#include "platform/scene/Component.hpp"

namespace plat {

class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
    static void DescribeFields(FieldList<GraphicRaycaster>& f) {
        f.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    }
};

}  // namespace plat
