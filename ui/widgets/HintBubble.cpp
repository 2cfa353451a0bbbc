/*
 * Switches a bubble between shown and hidden through one flag that guards both directions, so
 * repeated calls do nothing. Opening activates the object at once, while closing normally leaves
 * it active until the clip event arrives.
 */
#include "ui/widgets/HintBubble.hpp"

#include "platform/core/Log.hpp"
#include "ui/widgets/PointerOver.hpp"

namespace ore {

HintBubble::HintBubble() {
    OnAnimationFunction("OnHideAnimationComplete", [this](const std::string&) { OnHideAnimationComplete(); });
}

void HintBubble::Awake() {
    // The object has to be settled first, since the animator lookup below goes through it.
    if (!_BubbleObject) _BubbleObject = gameObject();
    if (!_BubbleAnimator) _BubbleAnimator = _BubbleObject->GetComponent<plat::Animator>();
    if (!_BubbleAnimator) plat::Log::Error("HintBubble需要绑定Animator组件！");
    plat::Button* button = _BindButton.Get();
    if (!button) {
        plat::Log::Error("HintBubble未绑定按钮，无法触发显示");
        return;
    }
    plat::Ref<HintBubble> self(this);
    clickRegistration_ = button->onClick.AddListener([self] {
        if (HintBubble* b = self.Get()) b->ShowBubble();
    });
}

void HintBubble::OnDestroy() {
    clickRegistration_.Unregister();
}

void HintBubble::ShowBubble() {
    plat::Animator* animator = _BubbleAnimator.Get();
    if (m_IsBubbleActive || !animator) return;
    m_IsBubbleActive = true;
    if (plat::GameObject* bubble = _BubbleObject.Get()) bubble->SetActive(true);
    animator->Play(_BubbleOpenAnim);
    // Comes last, so an override fills a bubble whose object has already been activated.
    DoRender();
}

void HintBubble::HideBubble(bool immediate) {
    plat::Animator* animator = _BubbleAnimator.Get();
    if (!m_IsBubbleActive || !animator) return;
    // Cleared as closing starts, so further presses during the close clip are ignored by Update.
    m_IsBubbleActive = false;
    animator->Play(_BubbleCloseAnim);
    if (immediate) OnHideAnimationComplete();
}

void HintBubble::OnHideAnimationComplete() {
    if (plat::GameObject* bubble = _BubbleObject.Get()) bubble->SetActive(false);
}

void HintBubble::Update() {
    if (!m_IsBubbleActive || !PointerOver::WentDownThisFrame()) return;
    if (!PointerOver::IsOver(_BubbleObject.Get())) HideBubble(false);
}

}  // namespace ore
