/*
 * Keeps trigger listeners by function name and calls those whose expected arguments equal an
 * event's.
 */
#include "guide/TriggerEventCenter.hpp"

#include <algorithm>

namespace ore::Lintor {

void TriggerEventCenter::RegisterListener(const std::string& functionName,
                                          std::shared_ptr<TriggerListener> listener) {
    // The first listener of a name creates its list. The pointer must not be null, as TriggerEvent
    // dereferences it.
    m_ListenerMap[functionName].push_back(std::move(listener));
}

void TriggerEventCenter::UnregisterListener(const std::string& functionName,
                                            const std::shared_ptr<TriggerListener>& listener) {
    auto it = m_ListenerMap.find(functionName);
    if (it == m_ListenerMap.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), listener);
    // One entry goes per call, so a listener registered twice needs two removals.
    if (pos != list.end()) list.erase(pos);
    // Must come last: erasing the entry destroys list.
    if (list.empty()) m_ListenerMap.erase(it);
}

void TriggerEventCenter::TriggerEvent(const std::string& functionName, const Params& parameters) {
    auto it = m_ListenerMap.find(functionName);
    if (it == m_ListenerMap.end()) return;
    // A callback may erase the map entry, so the iterator is not used after this line.
    const auto copy = it->second;
    for (const auto& listener : copy) {
        if (listener->MatchParameters(parameters) && listener->OnTriggered) listener->OnTriggered();
    }
}

}  // namespace ore::Lintor
