/*
 * Looks up built-in resource files by path and turns them into assets that are kept for later
 * calls. Load and Exists both go through Index(), which settles the root folder and scans it on
 * the first lookup. Root, index and loaded assets live in one state, and SetRoot and the test
 * reset replace it whole, so assets of one folder are not served for another.
 */
#include "platform/assets/Resources.hpp"

#include "platform/assets/AssetKey.hpp"
#include "platform/assets/ContentPaths.hpp"
#include "platform/assets/PackageScanner.hpp"
#include "platform/assets/Sha256.hpp"
#include "platform/core/Log.hpp"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include "platform/core/Files.hpp"
#include "platform/core/TestResets.hpp"

namespace plat {

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path root;
    std::optional<PackageManifest> index;
    // Keyed by the entry's own location, not by the path asked for, so two paths that find the
    // same entry share one asset.
    std::map<std::string, AssetPtr, std::less<>> loaded;
};

State& S() {
    static State state;
    return state;
}

const PackageManifest& Index() {
    auto& s = S();
    if (!s.index) {
        // Load joins file names to this root, so Index() has to run before Load reads it.
        if (s.root.empty()) s.root = ContentPaths::ResourcesDir();
        std::error_code ec;
        if (!fs::is_directory(s.root, ec)) {
            Log::Warning("[Assets] the built-in resources folder {} does not exist", s.root.string());
            // The empty manifest is kept, so the warning is logged once and later lookups miss
            // until the state is replaced. A scan that throws stores nothing, and the next lookup
            // scans again.
            s.index = PackageManifest("resources", "0", {}, {});
        } else {
            s.index = ScanPackageFolder(s.root, "resources", "0");
        }
    }
    return *s.index;
}

}  // namespace

AssetPtr Resources::Load(std::string_view path) {
    if (!IsValidAssetKey(path)) {
        Log::Warning("[Assets] refused resource path \"{}\": not a valid asset key", path.substr(0, 200));
        return nullptr;
    }
    const ManifestEntry* entry = Index().Find(path);
    if (!entry) return nullptr;
    auto& s = S();
    if (auto it = s.loaded.find(entry->Location()); it != s.loaded.end()) return it->second;
    auto bytes = ReadFileBytes(s.root / entry->content.file);
    // An indexed file that cannot be read throws, while a path missing from the index gives
    // nullptr.
    if (!bytes)
        throw ManifestError(fmt::format("{}: cannot be read", (s.root / entry->content.file).string()));
    std::string texture;
    if (entry->texture) texture = ReadFileBytes(s.root / entry->texture->file).value_or("");
    AssetPtr asset =
        AssetObject::Create(entry->Location(), entry->kind, std::move(*bytes), std::move(texture));
    s.loaded.emplace(entry->Location(), asset);
    return asset;
}

bool Resources::Exists(std::string_view path) {
    return IsValidAssetKey(path) && Index().Find(path) != nullptr;
}

void Resources::SetRoot(fs::path root) {
    S() = State{};
    S().root = std::move(root);
}

void Resources::ResetForTests() {
    S() = State{};
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Resources::ResetForTests);
}  // namespace
