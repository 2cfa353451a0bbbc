/*
 * Demangles a runtime type's name and keeps what follows the last namespace separator ahead of any
 * template arguments.
 */
#include "framework/core/TypeName.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ore {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    const std::string full = status == 0 && name ? name.get() : type.name();
    // Without a '<' the backward search covers the whole name; with one it starts there, so
    // "ore::Box<ore::Item>" gives "Box<ore::Item>".
    const size_t templateStart = full.find('<');
    const size_t colon = full.rfind("::", templateStart);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace ore
