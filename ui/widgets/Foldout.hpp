#pragma once
// Foldout: a collapsible group opened and closed by its button. SetFold plays the open or the close feedback
// (also when the state does not change); with _IsAuto the component wires its button to the toggle and
// applies _DefaultState when it starts; with _HideOnClickBlank a pointer-down on neither the group's area
// (_BubbleObject, by default its own object) nor the button closes an open group.
// After all updates of every frame the button (and the optional background) shows only while the group has at
// least _FoldBtnVisibleMinCount active entries (children of _Contents, the button's own object not counted).
// The open flag lives in memory only. Without _Contents nothing is counted; without a button there is nothing
// to toggle from a tap. Main thread.
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace ore {

class Foldout : public plat::Component {
public:
    plat::Ref<plat::FeedbackPlayer> _OpenFB;
    plat::Ref<plat::FeedbackPlayer> _CloseFB;
    plat::Ref<plat::RectTransform> _Contents;
    plat::Ref<plat::Image> _ContentBG;
    plat::Ref<plat::Button> _FoldBtn;
    bool _IsAuto = false;
    bool _DefaultState = false;
    int _FoldBtnVisibleMinCount = 0;
    bool _HideOnClickBlank = false;
    plat::Ref<plat::GameObject> _BubbleObject;

    static void DescribeFields(plat::FieldList<Foldout>& f) {
        f.Field("_OpenFB", &Foldout::_OpenFB)
            .Field("_CloseFB", &Foldout::_CloseFB)
            .Field("_Contents", &Foldout::_Contents)
            .Field("_ContentBG", &Foldout::_ContentBG)
            .Field("_FoldBtn", &Foldout::_FoldBtn)
            .Field("_IsAuto", &Foldout::_IsAuto)
            .Field("_DefaultState", &Foldout::_DefaultState)
            .Field("_FoldBtnVisibleMinCount", &Foldout::_FoldBtnVisibleMinCount)
            .Field("_HideOnClickBlank", &Foldout::_HideOnClickBlank)
            .Field("_BubbleObject", &Foldout::_BubbleObject);
    }

    bool IsUnfolded() const { return m_IsUnfolded; }
    void SetFold(bool isOpen);
    void ToggleState() { SetFold(!m_IsUnfolded); }
    void OnBtnClick() { ToggleState(); }
    // The fold button: _FoldBtn, else the button of this object (looked up on first use).
    plat::Button* Btn();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void Play(const plat::Ref<plat::FeedbackPlayer>& player);

    bool m_IsUnfolded = false;
    plat::Registration clickRegistration_;
};

}  // namespace ore
