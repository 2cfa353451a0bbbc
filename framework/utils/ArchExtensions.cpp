/*
 * Resolves an architecture in three steps: module, type, then property getter. RegisterType writes
 * to the registry, while GetArchitecture copies what it finds into assemblyPool and answers from
 * there afterwards. Registration therefore has to come before the first look-up of the same module
 * or type.
 */
#include "framework/utils/ArchExtensions.hpp"
#include "platform/core/TestResets.hpp"

namespace ore {
namespace {

// What the program's modules declare: module -> type -> properties.
std::map<std::string, std::map<std::string, ArchExtensions::StaticProperties>>& Registry() {
    // Built on first use, so RegisterType can be called from static initialisers in other source
    // files, whatever their order.
    static std::map<std::string, std::map<std::string, ArchExtensions::StaticProperties>> registry;
    return registry;
}

int searches = 0;

}  // namespace

std::map<std::string, ArchExtensions::AssemblyInfo> ArchExtensions::assemblyPool;

void ArchExtensions::RegisterType(const std::string& assemblyName, const std::string& fullTypeName,
                                  StaticProperties properties) {
    Registry()[assemblyName][fullTypeName] = std::move(properties);
}

plat::Architecture* ArchExtensions::GetArchitecture(const std::string& assemblyName,
                                                    const std::string& typeName,
                                                    const std::string& interfaceName) {
    auto pooled = assemblyPool.find(assemblyName);
    if (pooled == assemblyPool.end()) {
        AssemblyInfo info;
        // The answer is stored even when it is false; registering the module afterwards does not
        // change it.
        info.Assembly = Registry().count(assemblyName) > 0;
        pooled = assemblyPool.emplace(assemblyName, std::move(info)).first;
    }
    AssemblyInfo& assembly = pooled->second;
    if (!assembly.Assembly) throw ArchTypeLoadError("未找到程序集" + assemblyName);

    auto type = assembly.TypeMap.find(typeName);
    if (type == assembly.TypeMap.end()) {
        ++searches;
        std::optional<TypeInfo> found;
        auto& types = Registry()[assemblyName];
        // The properties are copied, so registering the type again later does not alter a cached
        // entry. A miss is stored as nullopt, and the search is not repeated.
        if (auto t = types.find(typeName); t != types.end()) found = TypeInfo{t->second};
        type = assembly.TypeMap.emplace(typeName, std::move(found)).first;
    }
    if (!type->second) throw ArchTypeLoadError("未找到" + typeName + "类型");

    auto property = type->second->properties.find(interfaceName);
    // A property registered with an empty getter counts as missing, since calling it would throw
    // std::bad_function_call.
    if (property == type->second->properties.end() || !property->second)
        throw ArchMissingMemberError("未找到Interface属性");
    std::any value = property->second();
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The stored type
    // must be exactly plat::Architecture*; a pointer to a derived class gives nullptr.
    if (auto* arch = std::any_cast<plat::Architecture*>(&value)) return *arch;
    return nullptr;
}

int ArchExtensions::TypeSearches() {
    return searches;
}

void ArchExtensions::ResetForTests() {
    assemblyPool.clear();
    Registry().clear();
    searches = 0;
}

}  // namespace ore

namespace {
// The constant exists for its initialiser, which adds the reset function before any test needs it.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::ArchExtensions::ResetForTests);
}  // namespace
