#pragma once
// The trigger registry: listeners by function name, in registration order (a listener may be registered
// twice). TriggerEvent walks a copy of the name's list, so callbacks that register or remove listeners do not
// change the walk under way; a name is dropped once its last listener is removed. Listeners are shared: a
// listener removed during a walk still runs in that walk and stays alive until it ends. Main thread only.
#include "guide/TriggerListener.hpp"

#include <map>
#include <memory>
#include <vector>

namespace ore::Lintor {

class TriggerEventCenter {
public:
    void RegisterListener(const std::string& functionName, std::shared_ptr<TriggerListener> listener);
    void UnregisterListener(const std::string& functionName,
                            const std::shared_ptr<TriggerListener>& listener);
    void TriggerEvent(const std::string& functionName, const Params& parameters);

    bool HasListeners(const std::string& functionName) const { return m_ListenerMap.count(functionName) > 0; }

private:
    std::map<std::string, std::vector<std::shared_ptr<TriggerListener>>> m_ListenerMap;
};

}  // namespace ore::Lintor
