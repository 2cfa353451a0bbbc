#pragma once
// SpinLightControl: the rim lights of the wheel. Its states are "Idle" (the lights chase round the rim),
// "Light" (all lit), "Dark" (all off) and "Light1".."Light8" (only that slot's light, blinking). Lights are
// the images in Lights, one per slot in slot order: lit ones take LitColor, the others DarkColor.
#include "platform/render/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Image.hpp"

#include <string>
#include <vector>

namespace ore {

class SpinLightControl : public plat::Component {
public:
    std::vector<plat::Ref<plat::Image>> Lights;
    plat::Color LitColor{1, 0.95f, 0.6f, 1};
    plat::Color DarkColor{0.4f, 0.35f, 0.45f, 1};
    float ChaseSeconds = 0.15f;
    static void DescribeFields(plat::FieldList<SpinLightControl>& f) {
        f.Field("Lights", &SpinLightControl::Lights)
            .Field("LitColor", &SpinLightControl::LitColor)
            .Field("DarkColor", &SpinLightControl::DarkColor)
            .Field("ChaseSeconds", &SpinLightControl::ChaseSeconds);
    }

    void ShowIdle() { Play("Idle"); }
    void ShowAll() { Play("Light"); }
    void HideAll() { Play("Dark"); }
    void ShowSingle(int index) { Play("Light" + std::to_string(index + 1)); }
    // The state played last ("" before the first).
    const std::string& State() const { return state_; }

protected:
    void Update() override;

private:
    void Play(std::string state);
    void Draw();
    std::string state_;
    float clock_ = 0;
};

}  // namespace ore
