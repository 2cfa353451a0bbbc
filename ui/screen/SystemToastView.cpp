/*
 * Turns toast messages into pooled rows that slide in, wait and slide out. OnRecvToastMsg queues
 * and counts; LateUpdate takes a message from the queue, gets a row from the pool and gives it a
 * target height and a completion callback. The row then runs itself through the phases in Update
 * and calls back at the end, so that the view can release it. Messages wait in the queue until
 * OnInit has built the pool.
 */
#include "ui/screen/SystemToastView.hpp"

#include "framework/startup/ResourceLoader.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Instantiate.hpp"

#include <algorithm>
#include <stdexcept>

namespace ore {

namespace {
// Eases out: 0 and 1 map to themselves, while half the time already gives 1 - 0.5 * 0.5 = 0.75 of
// the way.
float OutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}
}  // namespace

float SystemToastItem::LocalY() const {
    return transform()->localPosition().y;
}

void SystemToastItem::SetLocalY(float y) {
    glm::vec3 p = transform()->localPosition();
    p.y = y;
    transform()->SetLocalPosition(p);
}

void SystemToastItem::SetAlpha(float a) {
    if (plat::CanvasGroup* c = Content.Get()) c->alpha = a;
}

void SystemToastItem::Show(const std::string& text, float targetY,
                           std::function<void(SystemToastItem*)> onComplete) {
    m_OnComplete = std::move(onComplete);
    m_IsPlaying = true;
    if (plat::Label* t = Text.Get()) t->SetText(text);
    // A newly made row still has its template's alpha, so it is made transparent here, before its
    // first Update.
    SetAlpha(0);
    phase_ = Phase::In;
    elapsed_ = 0;
    fromY_ = LocalY();
    toY_ = targetY;
    fromAlpha_ = 0;
    toAlpha_ = 1;
}

void SystemToastItem::OnHide() {
    phase_ = Phase::Out;
    elapsed_ = 0;
    // Starts from the current place and alpha, so a hide during the slide-in does not make the row
    // jump.
    fromY_ = LocalY();
    toY_ = HiddenY;
    fromAlpha_ = Content ? Content->alpha : 1;
    toAlpha_ = 0;
}

void SystemToastItem::Update() {
    if (phase_ == Phase::Idle) return;
    elapsed_ += plat::Time::deltaTime();
    if (phase_ == Phase::Hold) {
        if (elapsed_ >= HoldDuration) OnHide();
        return;
    }
    const float length = phase_ == Phase::In ? ShowDuration : HideDuration;
    // A long frame cannot overshoot: 0.2 s into the 0.15 s slide-out gives 1.33, cut to 1, so the
    // row ends on toY_.
    const float t = std::min(1.0f, elapsed_ / length);
    const float k = OutQuad(t);
    SetLocalY(fromY_ + (toY_ - fromY_) * k);
    SetAlpha(fromAlpha_ + (toAlpha_ - fromAlpha_) * k);
    if (t < 1) return;
    if (phase_ == Phase::In) {
        phase_ = Phase::Hold;
        elapsed_ = 0;
        return;
    }
    phase_ = Phase::Idle;
    m_IsPlaying = false;
    // The callback releases the row to the pool, which may hand it out again, so the row is
    // already Idle and its stored callback cleared before the call.
    auto done = std::move(m_OnComplete);
    m_OnComplete = nullptr;
    if (done) done(this);
}

void SystemToastView::ClearUIComponents() {
    Layout = nullptr;
    LayoutStart = nullptr;
    View::ClearUIComponents();
}

void SystemToastView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    plat::Ref<SystemToastView> self(this);
    // The reset to HiddenY on taking a row matters because Show starts its slide from wherever the
    // row stands.
    m_ItemPool = std::make_unique<plat::ObjectPool<SystemToastItem>>(
        [self]() -> SystemToastItem* {
            SystemToastView* view = self.Get();
            auto tpl = ResourceLoader::LoadPrefab("DefaultPackage", RowLocation);
            if (!tpl) throw std::runtime_error(std::string("toast row template missing: ") + RowLocation);
            plat::GameObject* row = plat::Instantiate(*tpl, view->Layout->gameObject(), false);
            auto* item = row->GetComponent<SystemToastItem>();
            if (!item)
                throw std::runtime_error(std::string(RowLocation) + ": the row has no SystemToastItem");
            return item;
        },
        [](SystemToastItem* item) {
            item->gameObject()->SetActive(true);
            item->transform()->SetLocalPosition({0, SystemToastItem::HiddenY, 0});
        },
        [](SystemToastItem* item) { item->gameObject()->SetActive(false); }, nullptr, true, 10, 10000);
    Follow<Messages::ToastMsg>([this](const Messages::ToastMsg& msg) { OnRecvToastMsg(msg); });
}

void SystemToastView::OnRecvToastMsg(const Messages::ToastMsg& msg) {
    m_MsgPipeline.emplace_back(msg.Content, static_cast<ToastType>(msg.ToastType));
    m_OffsetCnt += 1;
    m_ClearOffsetDelta = 0;
}

void SystemToastView::LateUpdate() {
    m_ClearOffsetDelta += plat::Time::deltaTime();
    if (m_ClearOffsetDelta >= ClearOffsetDuration) m_OffsetCnt = 0;
    if (m_MsgPipeline.empty() || !m_ItemPool) return;
    auto [text, type] = std::move(m_MsgPipeline.front());
    m_MsgPipeline.pop_front();
    (void)type;  // the look does not depend on it
    SystemToastItem* row = m_ItemPool->Get();
    const float startY = LayoutStart ? LayoutStart->localPosition().y : 0;
    plat::Ref<SystemToastView> self(this);
    // The row may finish after the view or its pool has gone, so both are tested before the
    // release.
    row->Show(text, startY + (m_OffsetCnt + 1) * StackStep, [self](SystemToastItem* item) {
        if (SystemToastView* view = self.Get(); view && view->m_ItemPool) view->m_ItemPool->Release(item);
    });
}

}  // namespace ore
