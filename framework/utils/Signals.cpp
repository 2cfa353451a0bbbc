/*
 * Implements the parts of the signal hub that need no template: readable type names, lookup by
 * such a name, and the one shared hub. Lookup by hash walks the signals one by one, unlike the
 * keyed lookup by type.
 */
#include "framework/utils/Signals.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/Log.hpp"

namespace ore {

std::string SignalTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // The demangled name is allocated with malloc; freeing null after a failure does nothing.
    std::free(name);
    return out;
}

ABaseSignal* SignalHub::GetSignalByHash(const std::string& hash) {
    for (auto& [type, signal] : _signals) {
        if (signal->Hash() == hash) return signal.get();
    }
    return nullptr;
}

void SignalHub::AddListenerToHash(const std::string& hash, SignalAction<> action) {
    if (auto* s = dynamic_cast<ASignal<>*>(GetSignalByHash(hash))) s->AddListener(std::move(action));
}

void SignalHub::RemoveListenerFromHash(const std::string& hash, const SignalAction<>& action) {
    if (auto* s = dynamic_cast<ASignal<>*>(GetSignalByHash(hash))) s->RemoveListener(action);
}

void SignalHub::LogAlreadyRegistered(const std::string& typeName) {
    plat::Log::Error("Signal already registered for type " + typeName);
}

SignalHub& Signals::Hub() {
    // Built on the first call and shared by later ones.
    static SignalHub _hub;
    return _hub;
}

}  // namespace ore
