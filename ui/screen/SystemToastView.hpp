#pragma once
// System toasts. Any code announces a toast with Messages::ToastMsg; SystemToastView (System level, opened
// once at game entry) queues the messages and, after all updates of a frame (LateUpdate), shows at most one:
// a pooled row (SystemToastItem) at y = LayoutStart's local y + (m_OffsetCnt + 1) * -175. m_OffsetCnt counts
// the messages received (at receipt) since the stack was last reset, which happens once ClearOffsetDuration
// seconds pass without a message; so a lone toast lands 350 below the stack top and a burst stacks downwards
// without bound. Messages are never dropped: a burst shows one a frame, in arrival order. The toast type does
// not change the look.
//
// A row slides from y 1000 to its place while its Content fades in (0.3 s), holds 2 s, slides back to y 1000
// while fading out (0.15 s), then returns to the pool (capacity 10, at most 10000 kept; the pool never
// destroys rows). Rows are made from the template at RowLocation under Layout, keeping local placement.
#include "platform/core/ObjectPool.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Label.hpp"
#include "state/Messages.hpp"
#include "ui/screen/View.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace ore {

enum class ToastType { Common = 0, Info = 1, Success = 2, Warning = 3, Error = 4 };

class SystemToastItem : public plat::UIElement {
public:
    static constexpr float ShowDuration = 0.3f;
    static constexpr float HoldDuration = 2.0f;
    static constexpr float HideDuration = 0.15f;
    static constexpr float HiddenY = 1000;

    bool m_IsPlaying = false;
    std::function<void(SystemToastItem*)> m_OnComplete;
    plat::Ref<plat::CanvasGroup> Content;
    plat::Ref<plat::Label> Text;

    static void DescribeFields(plat::FieldList<SystemToastItem>& f) {
        f.Field("Content", &SystemToastItem::Content).Field("Text", &SystemToastItem::Text);
    }
    std::string ComponentName() const override { return "SystemToastItem"; }

    void Show(const std::string& text, float targetY, std::function<void(SystemToastItem*)> onComplete);
    // The slide-out; the completion runs when it ends.
    void OnHide();
    void Clear() {}
    void OnBeforeDestroy() override {}

    float LocalY() const;

protected:
    void Update() override;

private:
    enum class Phase { Idle, In, Hold, Out };
    void SetLocalY(float y);
    void SetAlpha(float a);
    Phase phase_ = Phase::Idle;
    float elapsed_ = 0;
    float fromY_ = 0, toY_ = 0, fromAlpha_ = 0, toAlpha_ = 0;
};

struct SystemToastViewData : plat::PanelData {};

class SystemToastView : public View<SystemToastViewData> {
public:
    static constexpr const char* Name = "SystemToastView";
    static constexpr const char* RowLocation =
        "Assets/MorvaneAssets/Modules/GUI/Toasts/Prefabs/Cell/SystemToastItem";
    static constexpr float ClearOffsetDuration = 3.0f;
    static constexpr float StackStep = -175;

    plat::Ref<plat::RectTransform> Layout;
    plat::Ref<plat::RectTransform> LayoutStart;
    static void DescribeFields(plat::FieldList<SystemToastView>& f) {
        f.Field("Layout", &SystemToastView::Layout).Field("LayoutStart", &SystemToastView::LayoutStart);
    }

    void OnShow() override {}
    void OnHide() override {}
    void ClearUIComponents() override;
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnClose() override {}

    void OnRecvToastMsg(const Messages::ToastMsg& msg);

    int OffsetCount() const { return m_OffsetCnt; }
    size_t Pending() const { return m_MsgPipeline.size(); }
    plat::ObjectPool<SystemToastItem>* Pool() const { return m_ItemPool.get(); }

protected:
    void LateUpdate() override;

private:
    std::deque<std::pair<std::string, ToastType>> m_MsgPipeline;
    std::unique_ptr<plat::ObjectPool<SystemToastItem>> m_ItemPool;
    int m_OffsetCnt = 0;
    float m_ClearOffsetDelta = 0;
};

}  // namespace ore
