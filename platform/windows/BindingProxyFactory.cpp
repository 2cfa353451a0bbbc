/*
 * Holds the accessor table in a function-local static, so it exists whenever the first
 * registration comes, and has the test resets empty it.
 */
#include "platform/windows/BindingProxyFactory.hpp"
#include "platform/core/TestResets.hpp"

namespace plat {

std::map<std::pair<std::type_index, std::string>, BindingAccessor>& BindingProxyFactory::Table() {
    static std::map<std::pair<std::type_index, std::string>, BindingAccessor> t;
    return t;
}

const BindingAccessor* BindingProxyFactory::Find(std::type_index owner, const std::string& name) {
    auto it = Table().find({owner, name});
    // Map nodes do not move, so the pointer outlasts later registrations, until the table is
    // cleared.
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::BindingProxyFactory::ResetForTests);
}  // namespace
