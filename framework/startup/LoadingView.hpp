#pragma once
// The loading screen, opened by Logo at level System. For now it only shows itself: it makes its own record
// and records that it opened (OpenCount, the level, the log line "LoadingView opened at level System"); the
// game's loading steps come with the game's state and tables.
#include "platform/panels/PanelData.hpp"
#include "platform/panels/UIPanel.hpp"

namespace ore {

struct LoadingViewData : plat::PanelData {};

class LoadingView : public plat::UIPanel {
public:
    static constexpr const char* Name = "LoadingView";
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnShow() override;

    // Shows of any LoadingView since the process started (or the last reset).
    static int OpenCount();
    static void ResetForTests();
};

}  // namespace ore
