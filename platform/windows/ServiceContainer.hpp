#pragma once
// The window framework's service container: services by the type they are registered under (an interface or
// their own class). A second registration under the same type replaces the first. The application context
// owns the one container of the process. Main thread only.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace plat {

class ServiceContainer {
public:
    template <typename TService>
    void Register(std::shared_ptr<TService> service) {
        services_[typeid(TService)] = std::static_pointer_cast<void>(std::move(service));
    }
    // The service registered under TService, or nullptr.
    template <typename TService>
    std::shared_ptr<TService> Resolve() const {
        auto it = services_.find(typeid(TService));
        return it == services_.end() ? nullptr : std::static_pointer_cast<TService>(it->second);
    }
    template <typename TService>
    bool Contains() const {
        return services_.count(typeid(TService)) != 0;
    }
    size_t Count() const { return services_.size(); }
    void Clear() { services_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

class ApplicationContext {
public:
    static ServiceContainer& GetServiceContainer();
    static void ResetForTests();
};

}  // namespace plat
