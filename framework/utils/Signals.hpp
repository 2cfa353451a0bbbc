#pragma once
// Typed signals: a signal type derives from ASignal<Args...>; listeners are shared actions, compared by
// identity (add the same action twice and it runs twice; removing drops its last addition). Dispatch calls
// the listeners registered when it starts, in the order they were added. SignalHub keeps one signal per
// type, created on first request; signals can also be found by their Hash, the signal's type name, and the
// hash operations add or remove a no-argument action (nothing happens when no such signal exists or it
// takes arguments). Signals is the process-wide hub. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ore {

template <typename... Args>
using SignalAction = std::shared_ptr<const std::function<void(Args...)>>;

template <typename... Args, typename F>
SignalAction<Args...> MakeSignalAction(F f) {
    return std::make_shared<const std::function<void(Args...)>>(std::move(f));
}

// The readable name of a type ("ore::LevelUpSignal").
std::string SignalTypeName(const std::type_info& type);

class ISignal {
public:
    virtual ~ISignal() = default;
};

class ABaseSignal : public ISignal {
public:
    const std::string& Hash() {
        if (_hash.empty()) _hash = SignalTypeName(typeid(*this));
        return _hash;
    }

private:
    std::string _hash;
};

template <typename... Args>
class ASignal : public ABaseSignal {
public:
    void AddListener(SignalAction<Args...> action) {
        if (action) _callback.push_back(std::move(action));
    }
    void RemoveListener(const SignalAction<Args...>& action) {
        for (auto it = _callback.rbegin(); it != _callback.rend(); ++it) {
            if (*it == action) {
                _callback.erase(std::next(it).base());
                return;
            }
        }
    }
    void Dispatch(Args... args) {
        auto listeners = _callback;
        for (const auto& l : listeners) (*l)(args...);
    }

private:
    std::vector<SignalAction<Args...>> _callback;
};

class SignalHub {
public:
    template <typename T>
    T& Get() {
        auto it = _signals.find(std::type_index(typeid(T)));
        if (it != _signals.end()) return static_cast<T&>(*it->second);
        return Bind<T>();
    }

    // Creates and registers the signal; a type already registered logs an error and keeps the first.
    template <typename T>
    T& Bind() {
        auto key = std::type_index(typeid(T));
        auto it = _signals.find(key);
        if (it != _signals.end()) {
            LogAlreadyRegistered(SignalTypeName(typeid(T)));
            return static_cast<T&>(*it->second);
        }
        auto signal = std::make_unique<T>();
        T& ref = *signal;
        _signals.emplace(key, std::move(signal));
        return ref;
    }

    ABaseSignal* GetSignalByHash(const std::string& hash);
    void AddListenerToHash(const std::string& hash, SignalAction<> action);
    void RemoveListenerFromHash(const std::string& hash, const SignalAction<>& action);

private:
    static void LogAlreadyRegistered(const std::string& typeName);
    std::unordered_map<std::type_index, std::unique_ptr<ABaseSignal>> _signals;
};

class Signals {
public:
    template <typename T>
    static T& Get() {
        return Hub().Get<T>();
    }
    static void AddListenerToHash(const std::string& hash, SignalAction<> action) {
        Hub().AddListenerToHash(hash, std::move(action));
    }
    static void RemoveListenerFromHash(const std::string& hash, const SignalAction<>& action) {
        Hub().RemoveListenerFromHash(hash, action);
    }
    static SignalHub& Hub();
};

}  // namespace ore
