#pragma once
// Fast member accessors for data binding: per owner type and member name, a getter and a setter over the
// owner, so bindings read and write members without looking them up each time. Register<TOwner, TValue> takes
// the member by pointer, so a registration of a member that does not exist does not compile.
// Main thread only.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <utility>

namespace plat {

struct BindingAccessor {
    std::function<std::any(const void* owner)> get;
    std::function<void(void* owner, const std::any& value)> set;
};

class BindingProxyFactory {
public:
    template <typename TOwner, typename TValue>
    static void Register(const std::string& name, std::function<TValue(const TOwner&)> getter,
                         std::function<void(TOwner&, TValue)> setter) {
        BindingAccessor a;
        a.get = [getter](const void* o) { return std::any(getter(*static_cast<const TOwner*>(o))); };
        a.set = [setter](void* o, const std::any& v) {
            setter(*static_cast<TOwner*>(o), std::any_cast<TValue>(v));
        };
        Table()[{std::type_index(typeid(TOwner)), name}] = std::move(a);
    }
    template <typename TOwner, typename TValue>
    static void Register(const std::string& name, TValue TOwner::*member) {
        Register<TOwner, TValue>(
            name, [member](const TOwner& o) { return o.*member; },
            [member](TOwner& o, TValue v) { o.*member = std::move(v); });
    }
    // nullptr when nothing is registered for the owner type and name.
    static const BindingAccessor* Find(std::type_index owner, const std::string& name);
    static size_t Count() { return Table().size(); }
    static void ResetForTests() { Table().clear(); }

private:
    static std::map<std::pair<std::type_index, std::string>, BindingAccessor>& Table();
};

}  // namespace plat
