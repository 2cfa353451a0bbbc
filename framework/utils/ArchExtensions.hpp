#pragma once
// Finds an application architecture by module name, type name and the name of a public static property of
// that type. Code is never loaded from a text: modules and their types are registered here by the code that
// defines them (RegisterType), and a look-up only searches that registry. Answers are cached for the life of
// the process, misses included, so a type that was missing once stays missing.
// Failures: ArchTypeLoadError "未找到程序集" + module, "未找到" + type + "类型"; ArchMissingMemberError
// "未找到Interface属性". A property whose value is not an architecture gives nullptr. Main thread only.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace plat {
class Architecture;
}

namespace ore {

class ArchTypeLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArchMissingMemberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArchExtensions {
public:
    // A type's public static properties: name -> getter. A getter gives a plat::Architecture* for an
    // architecture, anything else otherwise.
    using StaticProperties = std::map<std::string, std::function<std::any()>>;

    static void RegisterType(const std::string& assemblyName, const std::string& fullTypeName,
                             StaticProperties properties);
    static plat::Architecture* GetArchitecture(const std::string& assemblyName, const std::string& typeName,
                                               const std::string& interfaceName);

    // How many times a module has been searched for a type (tests check that misses are cached).
    static int TypeSearches();
    static void ResetForTests();

private:
    struct TypeInfo {
        StaticProperties properties;
    };
    struct AssemblyInfo {
        bool Assembly = false;  // the module was found
        std::map<std::string, std::optional<TypeInfo>> TypeMap;
    };
    static std::map<std::string, AssemblyInfo> assemblyPool;
};

}  // namespace ore
