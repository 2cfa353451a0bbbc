#pragma once
// ObservableObject: the base of the window framework's view models: listeners hear the name of each property
// that changed; Set assigns a field and notifies its name only when the value changes. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace ore {

// Property-change notifications by name.
class ObservableObject {
public:
    using Listener = std::function<void(const std::string& property)>;
    void AddPropertyChanged(Listener listener) { listeners_.push_back(std::move(listener)); }

protected:
    void RaisePropertyChanged(const std::string& property) {
        auto listeners = listeners_;
        for (auto& l : listeners) l(property);
    }
    template <typename T>
    void Set(T& field, T value, const char* property) {
        if (field == value) return;
        field = std::move(value);
        RaisePropertyChanged(property);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace ore
