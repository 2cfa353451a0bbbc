#include "ui/piggy/PiggyBankAnimsView.hpp"

#include <cmath>

#include "platform/core/Time.hpp"

namespace ore {

void PiggyBankAnimsView::OnShow() {
    elapsed_ = 0;
    broken_ = false;
    if (auto* p = Pig.Get()) p->SetActive(true);
    if (auto* b = BrokenPig.Get()) b->SetActive(false);
    if (auto* b = Burst.Get()) b->SetActive(false);
}

void PiggyBankAnimsView::ClearUIComponents() {
    Pig = BrokenPig = Burst = nullptr;
    View::ClearUIComponents();
}

void PiggyBankAnimsView::Update() {
    if (elapsed_ < 0 || isClosing()) return;
    elapsed_ += plat::Time::deltaTime();
    if (!broken_) {
        // The shake grows towards the break.
        if (auto* p = Pig.Get()) {
            const float k = std::min(elapsed_ / std::max(ShakeSeconds, 0.01f), 1.0f);
            p->transform()->SetLocalEulerAngles({0, 0, std::sin(elapsed_ * 40.0f) * 12.0f * k});
        }
        if (elapsed_ >= ShakeSeconds) OnBreak();
    } else if (elapsed_ >= ShakeSeconds + BreakSeconds) {
        elapsed_ = -1;
        OnAnimComplete();
    }
}

void PiggyBankAnimsView::OnBreak() {
    broken_ = true;
    if (auto* p = Pig.Get()) p->SetActive(false);
    if (auto* b = BrokenPig.Get()) b->SetActive(true);
    if (auto* b = Burst.Get()) b->SetActive(true);
}

void PiggyBankAnimsView::OnAnimComplete() {
    Run(Data().OnComplete);
    CloseSelf();
}

void PiggyBankRulesView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(BtnClose, [this] { CloseSelf(); });
}

}  // namespace ore
