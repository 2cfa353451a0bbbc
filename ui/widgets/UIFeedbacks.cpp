/*
 * Each call looks the name up afresh in _Feedbacks, and animation events reach that same lookup
 * through the callback installed in Awake.
 */
#include "ui/widgets/UIFeedbacks.hpp"

#include "framework/core/Exceptions.hpp"

namespace ore {

void UIFeedbacks::Awake() {
    // The callback holds a Ref, so an event that arrives after this component is gone does
    // nothing.
    UnitAnimEvent::Forward(_AnimBindings, *this,
                           [self = plat::Ref<UIFeedbacks>(this)](const std::string& name) {
                               if (UIFeedbacks* f = self.Get()) f->CallFB(name);
                           });
}

void UIFeedbacks::CallFB(const std::string& name) {
    for (plat::FeedbackPlayer* p : plat::FeedbackPlayer::Named(_Feedbacks, name)) p->Play();
}

void UIFeedbacks::SetOnComplete(const std::string& name, std::function<void()> callback) {
    // Two players sharing the name each get the callback, so it can run once for each.
    for (plat::FeedbackPlayer* p : plat::FeedbackPlayer::Named(_Feedbacks, name))
        p->AddCompletionListener(callback);
}

plat::FeedbackPlayer* UIFeedbacks::GetFB(const std::string& name) const {
    const auto players = plat::FeedbackPlayer::Named(_Feedbacks, name);
    // Checked first because front() on an empty vector is undefined.
    if (players.empty()) throw InvalidOperationException("Sequence contains no matching element");
    return players.front();
}

}  // namespace ore
