#pragma once
// UIFeedbacks: the feedback sequences of a screen or widget, played by name. A player's name is the name of
// its scene object; CallFB (and Call) plays every listed player of that exact name, none matching plays
// nothing; SetOnComplete adds a callback to the completion of every player of the name; GetFB gives the
// first, and raises InvalidOperationException when none carries the name. When the component is created,
// every animation-event relay of _AnimBindings forwards its named calls to CallFB, so animation clips play
// the sequences by naming them. Main thread. Document fields: "_Feedbacks" (feedback players),
// "_AnimBindings" (UnitAnimEvent relays).
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "ui/widgets/UnitAnimEvent.hpp"

#include <functional>
#include <string>
#include <vector>

namespace ore {

class UIFeedbacks : public plat::Component {
public:
    std::vector<plat::Ref<plat::FeedbackPlayer>> _Feedbacks;
    std::vector<plat::Ref<UnitAnimEvent>> _AnimBindings;

    static void DescribeFields(plat::FieldList<UIFeedbacks>& f) {
        f.Field("_Feedbacks", &UIFeedbacks::_Feedbacks).Field("_AnimBindings", &UIFeedbacks::_AnimBindings);
    }

    void CallFB(const std::string& name);
    void Call(const std::string& name) { CallFB(name); }
    void SetOnComplete(const std::string& name, std::function<void()> callback);
    plat::FeedbackPlayer* GetFB(const std::string& name) const;

protected:
    void Awake() override;
};

}  // namespace ore
