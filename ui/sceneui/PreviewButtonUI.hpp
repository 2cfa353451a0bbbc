#pragma once
// The taps of the world widgets that lead into a preview: the level chest's button (the chest preview), a
// gate's button (the gate preview without its activate button) and the next-mine button (on a gate: the gate
// preview with its activate button; on a chest: the chest preview for that level and segment). Each opens its
// preview at the dialog level with the close button shown. The widgets connect their button when created and
// the connection goes with them.
#include "platform/arch/Registration.hpp"
#include "platform/ui/Button.hpp"
#include "ui/sceneui/BaseSceneUI.hpp"

namespace ore {

// Opens "ChestPreviewView" at the dialog level.
void OpenChestPreview(int level, int segment);
// Opens "ChestGatePreviewView" at the dialog level.
void OpenChestGatePreview(int unitId, int level, int segment, bool showActivateBtn);

// Connects `button`'s click to `onTap` of the live widget, for the widget's life.
template <typename W>
void ConnectTap(W& widget, plat::Button* button, void (W::*onTap)()) {
    if (!button) return;
    plat::Ref<W> self(&widget);
    button->onClick
        .AddListener([self, onTap] {
            if (W* w = self.Get()) (w->*onTap)();
        })
        .UnregisterWhenDestroyed(widget);
}

}  // namespace ore
