/*
 * Plays the breaking of the pig as a sequence paced by animation events. OnInit connects the
 * relay, OnShow sets the starting picture, and the two named events then swap the objects and
 * finally hand over to the record's callback before closing.
 */
#include "ui/piggy/PiggyBankAnimsView.hpp"

namespace ore {

namespace {
void SetActive(const plat::Ref<plat::GameObject>& g, bool on) {
    if (plat::GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

void PiggyBankAnimsView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    if (AnimEvents)
        UnitAnimEvent::Forward({AnimEvents}, *gameObject(), Guarded([this](const std::string& name) {
                                   if (name == "OnBreak") OnBreak();
                                   if (name == "OnAnimComplete") OnAnimComplete();
                               }));
}

void PiggyBankAnimsView::OnOpen(const plat::PanelDataPtr&) {
    if (auto* hud = CommonTopHUD.Get()) hud->UpdateUI();
}

// Sets all three objects explicitly, so a show after an earlier break starts again from the whole
// pig.
void PiggyBankAnimsView::OnShow() {
    SetActive(Pig, true);
    SetActive(BrokenPig, false);
    SetActive(Burst, false);
    if (auto* back = BackWindow.Get()) back->Call("view_play");
}

void PiggyBankAnimsView::ClearUIComponents() {
    BackWindow = nullptr;
    CommonTopHUD = nullptr;
    AnimEvents = nullptr;
    Pig = BrokenPig = Burst = nullptr;
    View::ClearUIComponents();
}

void PiggyBankAnimsView::OnBreak() {
    SetActive(Pig, false);
    SetActive(BrokenPig, true);
    SetActive(Burst, true);
}

void PiggyBankAnimsView::OnAnimComplete() {
    // A second end event that arrives while the panel is closing stops here, so OnComplete is not
    // run twice.
    if (isClosing()) return;
    Run(Data().OnComplete);
    CloseSelf();
}

void PiggyBankRulesView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(BtnClose, [this] { CloseSelf(); });
}

}  // namespace ore
