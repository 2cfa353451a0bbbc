#pragma once
// SpinArrowControl: the pointer of the wheel. The rim's pegs sit between the slots (at 22.5 + i x 45 degrees
// of the rotor); a peg passing the pointer is the pointer's trigger: when one enters while IsPlaying is
// false, IsPlaying is set and the pointer "Clash"es (a short swing of the pointer), and TriggerFB plays when
// it is set; when the peg has passed (the swing is over), IsPlaying clears. Clashes counts the clashes
// played.
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "ui/wheel/SpinWheelControl.hpp"

namespace ore {

class SpinArrowControl : public plat::Component {
public:
    plat::Ref<SpinWheelControl> Wheel;
    plat::Ref<plat::FeedbackPlayer> TriggerFB;  // may be empty
    float ClashSeconds = 0.06f;
    bool IsPlaying = false;
    int Clashes = 0;
    static void DescribeFields(plat::FieldList<SpinArrowControl>& f) {
        f.Field("Wheel", &SpinArrowControl::Wheel)
            .Field("TriggerFB", &SpinArrowControl::TriggerFB)
            .Field("ClashSeconds", &SpinArrowControl::ClashSeconds);
    }

    void OnTriggerEnter();
    void OnTriggerExit();

protected:
    void Update() override;

private:
    float lastAngle_ = -1;
    float clashLeft_ = 0;
};

}  // namespace ore
