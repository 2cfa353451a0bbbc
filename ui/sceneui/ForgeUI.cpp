#include "ui/sceneui/ForgeUI.hpp"

#include "ui/widgets/RollNumberUtil.hpp"

namespace ore {

void ForgeUI::SetProduction(const BNumber& value) {
    if (value == m_CachedGoldRates) return;
    if (plat::Label* label = TimeTxt.Get()) {
        // The roll's sequence plays as soon as the generator makes it.
        RollNumberUtil::RollRichText<BNumber>(label, m_CachedGoldRates, value, 1.0f,
                                              [](const BNumber& v) { return v.ToString(true); })();
    }
    m_CachedGoldRates = value;
}

}  // namespace ore
