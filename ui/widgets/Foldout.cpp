/*
 * Keeps one open flag, changed by SetFold, by the button's click and by a pointer press elsewhere,
 * and plays a feedback on each of these. Separately from that flag, LateUpdate recounts the
 * entries to decide whether the button is shown at all.
 */
#include "ui/widgets/Foldout.hpp"

#include "platform/scene/GameObject.hpp"
#include "ui/widgets/PointerOver.hpp"

namespace ore {

plat::Button* Foldout::Btn() {
    if (!_FoldBtn) _FoldBtn = GetComponent<plat::Button>();
    return _FoldBtn.Get();
}

void Foldout::Awake() {
    if (!_BubbleObject) _BubbleObject = gameObject();
    plat::Button* button = Btn();
    if (_IsAuto && button) {
        plat::Ref<Foldout> self(this);
        clickRegistration_ = button->onClick.AddListener([self] {
            if (Foldout* f = self.Get()) f->OnBtnClick();
        });
    }
}

void Foldout::Start() {
    // Runs for a false _DefaultState too, so the close feedback plays although the flag is already
    // false.
    if (_IsAuto) SetFold(_DefaultState);
}

void Foldout::OnDestroy() {
    clickRegistration_.Unregister();
}

void Foldout::Play(const plat::Ref<plat::FeedbackPlayer>& player) {
    if (plat::FeedbackPlayer* p = player.Get()) p->Play();
}

void Foldout::SetFold(bool isOpen) {
    m_IsUnfolded = isOpen;
    Play(isOpen ? _OpenFB : _CloseFB);
}

void Foldout::Update() {
    if (!_HideOnClickBlank || !m_IsUnfolded || !PointerOver::WentDownThisFrame()) return;
    plat::Button* button = Btn();
    // A press on the button is left to its click; closing here first would make the following
    // click toggle the group open again.
    if (PointerOver::IsOver(_BubbleObject.Get()) || (button && PointerOver::IsOver(button->gameObject())))
        return;
    m_IsUnfolded = false;
    Play(_CloseFB);
}

void Foldout::LateUpdate() {
    plat::RectTransform* contents = _Contents.Get();
    if (!contents) return;
    plat::Button* button = Btn();
    const plat::GameObject* buttonObject = button ? button->gameObject() : nullptr;
    int n = 0;
    for (const auto& child : contents->gameObject()->children()) {
        // Counting the button would let it keep itself visible: with a minimum of 1 and no other
        // entries, the shown button would make n equal 1.
        if (child.get() != buttonObject && !child->IsDestroyed() && child->activeSelf()) ++n;
    }
    const bool show = n >= _FoldBtnVisibleMinCount;
    if (button) button->gameObject()->SetActive(show);
    if (plat::Image* bg = _ContentBG.Get()) bg->SetEnabled(show);
}

}  // namespace ore
