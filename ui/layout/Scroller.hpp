#pragma once
// Scroller: slides the texture of a raw image by (_x, _y) texture units per second; the shown size stays.
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/RawImage.hpp"

namespace ore {

class Scroller : public plat::Component {
public:
    plat::Ref<plat::RawImage> _img;
    float _x = 0;
    float _y = 0;
    static void DescribeFields(plat::FieldList<Scroller>& f) {
        f.Field("_img", &Scroller::_img).Field("_x", &Scroller::_x).Field("_y", &Scroller::_y);
    }

protected:
    void Update() override;
};

}  // namespace ore
