/*
 * Serves JSON documents from a map that tests fill directly. A known location yields a copy of its
 * entry; an unknown one sets the error text and yields no value.
 */
#pragma once
// An in-memory document source for scene and template tests.
#include "platform/scene/IDocumentSource.hpp"

#include <map>
#include <string>

namespace scenetest {

class MemoryDocuments final : public plat::IDocumentSource {
public:
    std::map<std::string, nlohmann::json> docs;
    std::optional<nlohmann::json> LoadDocument(std::string_view location, std::string& error) override {
        auto it = docs.find(std::string(location));
        if (it == docs.end()) {
            error = std::string(location) + ": no such document";
            return std::nullopt;
        }
        // The map keeps its entry, so the same document can be loaded again.
        return it->second;
    }
};

}  // namespace scenetest
