#pragma once
// The short name of a C++ type as the game's messages show it: no namespaces, no template arguments' scopes
// ("GamePlayManager", not "ore::GamePlayManager").
#include <string>
#include <typeinfo>

namespace ore {

std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace ore
