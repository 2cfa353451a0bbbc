#pragma once
// UnitFeedbacks: a unit's feedback players, played by name. CallFB (and its twin Call) plays every player of
// _Feedbacks whose scene object is named exactly `name`; several may share a name and all play; an empty or
// unknown name plays nothing. When the holder wakes it listens to every relay of _AnimBindings, so a clip
// event naming N plays the feedbacks named N; one relay may drive several holders. The listening ends with
// the holder; players and relays that are gone are skipped. Document fields: "_Feedbacks" (feedback players),
// "_AnimBindings" (UnitAnimEvent relays).
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "world/UnitAnimEvent.hpp"

#include <string>
#include <vector>

namespace ore {

class UnitFeedbacks : public plat::Component {
public:
    std::vector<plat::Ref<plat::FeedbackPlayer>> _Feedbacks;
    std::vector<plat::Ref<UnitAnimEvent>> _AnimBindings;

    static void DescribeFields(plat::FieldList<UnitFeedbacks>& f) {
        f.Field("_Feedbacks", &UnitFeedbacks::_Feedbacks)
            .Field("_AnimBindings", &UnitFeedbacks::_AnimBindings);
    }

    void CallFB(const std::string& name) {
        for (plat::FeedbackPlayer* p : plat::FeedbackPlayer::Named(_Feedbacks, name)) p->Play();
    }
    void Call(const std::string& name) { CallFB(name); }

protected:
    void Awake() override {
        UnitAnimEvent::Forward(_AnimBindings, *this,
                               [self = plat::Ref<UnitFeedbacks>(this)](const std::string& n) {
                                   if (UnitFeedbacks* holder = self.Get()) holder->CallFB(n);
                               });
    }
};

}  // namespace ore
