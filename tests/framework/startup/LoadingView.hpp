#pragma once
// A stand-in for the game's loading screen, for the start-up's own tests (the real screen lives with the user
// interface, which the start-up does not link): it makes its own record and records that it opened
// (OpenCount, the level, the log line "LoadingView opened at level System"). Register tells the panel kit.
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
    static void Register();
};

}  // namespace ore
