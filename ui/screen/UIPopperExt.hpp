#pragma once
// UIPopperExt: the queue of the game's automatic popups (promotion offers, the offline-earnings claim, the
// rating request). Game rules Push a popup id (a key of TbFunctionPublicity) when its show condition fires;
// ids are kept in push order, neither saved nor de-duplicated, and pushes before Initialize wait.
//
// Once armed (Initialize, at game entry) the queue makes at most one attempt every CheckInterval seconds of
// frame time. An attempt does nothing while one is drawing, while nothing is pending, or while the panel
// named by any promotion row (its Prefab) is open, whoever opened it. Otherwise it stable-sorts the pending
// ids by their row's RankFirst (highest first), takes the first and opens its Prefab by name at View with no
// record. An id without a row, or an open that fails, is logged and dropped; the drawing flag is cleared on
// every path, so one bad id never stops the queue.
//
// The architecture's component singleton: Instance() finds or makes it; its object is named "[UIPopperExt]"
// and kept across scene loads. Main thread only.
#include "config/GSystemTables.hpp"
#include "platform/arch/ArchComponentSingleton.hpp"

#include <string>
#include <vector>

namespace ore {

class UIPopperExt : public plat::ArchComponentSingleton<UIPopperExt> {
public:
    static constexpr float CheckInterval = 0.25f;

    void Initialize() { m_IsInitialized = true; }
    void Push(const std::string& openId) { m_OpenStack.push_back(openId); }
    // Opens the row's Prefab by name at View (no record), then clears the drawing flag.
    void Open(const FunctionPublicity& row);

    bool IsInitialized() const { return m_IsInitialized; }
    bool IsDrawing() const { return m_IsDrawing; }
    const std::vector<std::string>& Pending() const { return m_OpenStack; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Attempt();

    float m_TimeDelta = 0;
    bool m_IsInitialized = false;
    bool m_IsDrawing = false;
    std::vector<std::string> m_OpenStack;
};

}  // namespace ore
