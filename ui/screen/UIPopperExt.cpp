/*
 * Opens queued promotion popups one at a time. Update calls Attempt at a fixed interval once the
 * component is initialized; Attempt waits while a promotion panel is open, then takes the
 * highest-ranked id and passes its table row to Open. An id leaves the queue before its popup
 * opens, so a failure is logged and not retried.
 */
#include "ui/screen/UIPopperExt.hpp"

#include "config/Benrow.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/panels/PanelKit.hpp"

#include <algorithm>
#include <exception>
#include <limits>

namespace ore {

void UIPopperExt::Awake() {
    gameObject()->SetName("[UIPopperExt]");
    plat::Object::DontDestroyOnLoad(gameObject());
}

void UIPopperExt::Update() {
    if (!m_IsInitialized) return;
    m_TimeDelta += plat::Time::deltaTime();
    if (m_TimeDelta < CheckInterval) return;
    m_TimeDelta = 0;
    Attempt();
}

void UIPopperExt::Attempt() {
    if (m_IsDrawing || m_OpenStack.empty()) return;
    const auto& table = Benrow::Tables()->TbFunctionPublicity();
    for (const auto& row : table->DataList()) {
        // An open promotion of any row postpones the attempt and leaves the queue untouched.
        if (plat::PanelKit::FindPanel(row->Prefab.Str())) return;
    }
    m_IsDrawing = true;
    // Clears the flag on every way out, including an exception; left set, it would block all later
    // attempts.
    struct ClearDrawing {
        bool& flag;
        ~ClearDrawing() { flag = false; }
    } clear{m_IsDrawing};

    if (m_OpenStack.size() > 1) {
        // Ids without a row rank lowest, so they are reached last. The sort is stable: ranks 5, 9,
        // 5 become 9, 5, 5 with the two fives in their earlier order.
        auto rank = [&](const std::string& id) {
            auto row = table->GetOrDefault(id);
            return row ? row->RankFirst : std::numeric_limits<int32_t>::min();
        };
        std::stable_sort(m_OpenStack.begin(), m_OpenStack.end(),
                         [&](const std::string& a, const std::string& b) { return rank(a) > rank(b); });
    }
    const std::string id = m_OpenStack.front();
    m_OpenStack.erase(m_OpenStack.begin());
    auto row = table->GetOrDefault(id);
    if (!row) {
        plat::Log::Error("[UIPopperExt] no promotion row {}; the popup is dropped", id);
        return;
    }
    Open(*row);
}

void UIPopperExt::Open(const FunctionPublicity& row) {
    struct ClearDrawing {
        bool& flag;
        ~ClearDrawing() { flag = false; }
    } clear{m_IsDrawing};
    try {
        if (plat::PanelKit::OpenPanel(row.Prefab.Str(), plat::PanelLevel::View)) return;
        plat::Log::Error("[UIPopperExt] the popup {} did not open ({}); it is dropped", row.Id.Str(),
                         row.Prefab.Str());
    } catch (const std::exception& e) {
        plat::Log::Error("[UIPopperExt] the popup {} did not open ({}): {}; it is dropped", row.Id.Str(),
                         row.Prefab.Str(), e.what());
    }
}

}  // namespace ore
