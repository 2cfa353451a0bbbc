#pragma once
// AdMediationWrapperInit: starts the ad system when it starts (the wrapper's own logging off, then
// Initialize), writes one line per initialisation and rewarded-ad event (listening from before the start, so
// an immediate failure is written too), and offers the banner toggle, which remembers the player's choice in
// the preference "BannerVisible" (1 shown, the default; 0 hidden). Main thread only.
#include <vector>

#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"

namespace ore {

class AdMediationWrapperInit : public plat::Component {
public:
    static constexpr const char* kBannerVisible = "BannerVisible";
    void OnToggleBannerClicked();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<plat::Registration> registrations_;
};

}  // namespace ore
