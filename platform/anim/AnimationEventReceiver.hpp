#pragma once
// AnimationEventReceiver: how a component receives the function calls of clip events ("function name + text
// argument"). A component derives from it (next to Component) and names the functions it answers, usually in
// its constructor:
//     class UnitAnimEvent : public plat::Component, public plat::AnimationEventReceiver {
//     public:
//         UnitAnimEvent() { OnAnimationFunction("CallAnim", [this](const std::string& a) { CallAnim(a); }); }
//     };
// An Animator delivers each event to every receiver on its own object (not marked destroyed) that names the
// function, in component order.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class AnimationEventReceiver {
public:
    using Function = std::function<void(const std::string& argument)>;
    virtual ~AnimationEventReceiver() = default;

    // Calls the function named `function`; false when this receiver has none by that name.
    bool ReceiveAnimationEvent(std::string_view function, const std::string& argument) const;

protected:
    // Adds (or replaces) the function answering `name`.
    void OnAnimationFunction(std::string name, Function function);

private:
    std::vector<std::pair<std::string, Function>> functions_;
};

}  // namespace plat
