/*
 * OnShow hands over by panel name, so its strings have to keep matching the Name constants of Logo
 * and LoadingView.
 */
#include "framework/startup/Logo.hpp"

#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"

namespace ore {

void Logo::OnInit(const plat::PanelDataPtr&) {
    plat::Log::Info("开始游戏");
}

void Logo::OnShow() {
    plat::PanelKit::ClosePanel("Logo");
    plat::PanelKit::OpenPanel("LoadingView", plat::PanelLevel::System);
}

}  // namespace ore
