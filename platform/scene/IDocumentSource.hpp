#pragma once
// Where scene and template documents come from. The asset-package manager provides the real source; tests
// provide documents from memory. A location is resolved by the source (through its manifest), never joined
// onto a file path here.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace plat {

class IDocumentSource {
public:
    virtual ~IDocumentSource() = default;
    // The JSON document at the location, or nullopt with a message in `error` (which names the location).
    virtual std::optional<nlohmann::json> LoadDocument(std::string_view location, std::string& error) = 0;
};

}  // namespace plat
