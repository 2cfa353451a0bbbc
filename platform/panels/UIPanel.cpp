/*
 * Hands a panel's own close request to the kit.
 */
#include "platform/panels/UIPanel.hpp"

#include "platform/panels/PanelKit.hpp"

namespace plat {

void UIPanel::CloseSelf() {
    PanelKit::ClosePanel(this);
}

}  // namespace plat
