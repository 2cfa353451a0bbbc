#pragma once
// UIPanel: the base component of every screen, popup, curtain and overlay opened through the panel kit
// (PanelKit.hpp). The kit drives the hooks; a panel never calls them itself.
//
// Open: the clone's creation hooks (Awake) as it is made from an active template, OnInit(record) once per
// instance, then OnOpen(record), then the object is activated (when its template was inactive) and OnShow
// runs. Reopening an open panel moves it to the requested level and runs OnOpen and OnShow again; the stored
// record stays the one of the first open (data() does not change). Close: OnHide, the object is deactivated,
// OnClose, then the object is destroyed (end of frame), which runs ClearUIComponents and ends everything tied
// to the object's destruction. A hook may close its own panel (CloseSelf) or open and close others; the kit
// stops running the rest of an open for a panel closed during it.
#include "platform/panels/PanelData.hpp"
#include "platform/panels/PanelLevel.hpp"
#include "platform/panels/UIElement.hpp"  // the cell base, wanted wherever panels are
#include "platform/scene/Component.hpp"

#include <string>

namespace plat {

class UIPanel : public Component {
public:
    // The name the panel was opened under (its type's registered name, or the name given to an open by name).
    const std::string& panelName() const { return panelName_; }
    PanelLevel level() const { return level_; }
    // The kit's data slot: the record of the first open (nullptr when opened without one), unless the panel
    // replaced it with SetData.
    const PanelDataPtr& data() const { return data_; }
    void SetData(PanelDataPtr data) { data_ = std::move(data); }

    // Open and not yet closing.
    bool isOpen() const { return state_ == State::Open || state_ == State::Opening; }
    bool isClosing() const { return state_ == State::Closing || state_ == State::Closed; }

    // Closes this panel through the kit (nothing when it is closing already).
    void CloseSelf();

    // --- hooks, in the order of their virtual slots ---
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void ClearUIComponents() {}
    virtual void OnInit(const PanelDataPtr& data) { (void)data; }
    virtual void OnOpen(const PanelDataPtr& data) { (void)data; }
    virtual void OnClose() {}

private:
    friend class PanelKit;
    enum class State { Created, Opening, Open, Closing, Closed };
    std::string panelName_;
    PanelLevel level_ = PanelLevel::View;
    PanelDataPtr data_;
    State state_ = State::Created;
    bool initialised_ = false;
    int openSerial_ = 0;  // bumped on every open, so an open learns that a hook reopened or closed the panel
};

// The panel the kit attaches to a template that carries no panel component when no panel type is registered
// under the opened name: it has no behaviour, so the template shows and closes like any panel.
class PlaceholderPanel final : public UIPanel {};

}  // namespace plat
