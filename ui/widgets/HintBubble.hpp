#pragma once
// HintBubble: a help bubble opened by its button and closed by a tap anywhere outside it, with open and close
// animator states ("Show" and "Hide" by default).
//
// On creation it defaults the bubble object to its own object and the animator to the bubble object's;
// without an animator it logs "HintBubble需要绑定Animator组件！" and never opens or closes; without a button
// it logs "HintBubble未绑定按钮，无法触发显示" and cannot be opened (both once). Creation does not change the
// bubble object's visibility; the bubble starts as not shown. ShowBubble (also the button's click) shows the
// bubble object, plays the open state, then DoRender; HideBubble plays the close state (immediate: hides the
// object at once too); OnHideAnimationComplete, called by a clip event "OnHideAnimationComplete" at the end
// of the close clip, hides the object. While shown, a pointer-down that lands on no UI of the bubble object
// closes it, so a tap on the open button closes it on the press and reopens it on the click after. The click
// listener goes with the component. The open flag lives in memory only. Main thread.
#include "platform/anim/AnimationEventReceiver.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"

#include <string>

namespace ore {

class HintBubble : public plat::Component, public plat::AnimationEventReceiver {
public:
    HintBubble();

    plat::Ref<plat::Button> _BindButton;
    plat::Ref<plat::GameObject> _BubbleObject;
    plat::Ref<plat::Animator> _BubbleAnimator;
    std::string _BubbleOpenAnim = "Show";
    std::string _BubbleCloseAnim = "Hide";

    template <typename T>
    static void DescribeHintBubbleFields(plat::FieldList<T>& f) {
        f.Field("_BindButton", static_cast<plat::Ref<plat::Button> T::*>(&HintBubble::_BindButton))
            .Field("_BubbleObject", static_cast<plat::Ref<plat::GameObject> T::*>(&HintBubble::_BubbleObject))
            .Field("_BubbleAnimator",
                   static_cast<plat::Ref<plat::Animator> T::*>(&HintBubble::_BubbleAnimator))
            .Field("_BubbleOpenAnim", static_cast<std::string T::*>(&HintBubble::_BubbleOpenAnim))
            .Field("_BubbleCloseAnim", static_cast<std::string T::*>(&HintBubble::_BubbleCloseAnim));
    }
    static void DescribeFields(plat::FieldList<HintBubble>& f) { DescribeHintBubbleFields(f); }

    bool IsBubbleActive() const { return m_IsBubbleActive; }
    void ShowBubble();
    void HideBubble(bool immediate = false);
    void OnHideAnimationComplete();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // After each open; fills the bubble.
    virtual void DoRender() {}

private:
    bool m_IsBubbleActive = false;
    plat::Registration clickRegistration_;
};

}  // namespace ore
