/*
 * Resolves panel searches to templates loaded from an asset package. One process-wide state holds
 * the default package, the installed dictionary, its lookup by name and the templates already
 * built. A loader first turns the search into a package and location through that state, then
 * loads the asset and converts it with TemplateOf. InitializeLoader has to run before a dictionary
 * is read by location, because that read goes through the stored package.
 */
#include "framework/startup/PackagePanelLoaderPool.hpp"

#include "framework/startup/AssetPackageEnvironment.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/Blanks.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"

#include <stdexcept>
#include "platform/core/TestResets.hpp"

namespace ore {
namespace {

struct PoolState {
    std::shared_ptr<plat::AssetPackage> package;
    std::optional<PanelDictionary> dictionary;
    std::map<std::string, UIPanelAsset> panelAssets;
    // Keyed by the asset's address, so the same loaded asset gives the same template.
    std::map<const plat::AssetObject*, plat::TemplatePtr> templates;
};

// A function-local static is built on first use, so it is ready for whichever caller comes first,
// even during static initialization.
PoolState& P() {
    static PoolState s;
    return s;
}

// The package and location of a search, after the dictionary; nullptr package when it names none.
std::shared_ptr<plat::AssetPackage> Resolve(plat::PanelSearch& search, std::string& location) {
    std::shared_ptr<plat::AssetPackage> package = P().package;
    if (search.packageName && !plat::TrimBlanks(*search.packageName).empty())
        package = plat::AssetPackages::FindPackage(*search.packageName);
    // The computed location doubles as the dictionary key. With an entry named "Logo" whose
    // panelPath is "ui/Logo", the location "Logo" becomes "ui/Logo" and the search takes the
    // entry's level. Without a match both stay as they were.
    location = plat::PanelLocation(search);
    if (const UIPanelAsset* entry = PackagePanelLoaderPool::FindPanelAsset(location)) {
        location = entry->panelPath;
        search.level = entry->level;
    }
    return package;
}

}  // namespace

plat::TemplatePtr PackagePanelLoaderPool::TemplateOf(const plat::AssetPtr& asset) {
    if (!asset || asset->Kind() != plat::AssetKind::Template) return nullptr;
    // The reference points into the map, so filling the slot also caches the template. If building
    // throws, the slot stays null and the next call tries again.
    auto& slot = P().templates[asset.get()];
    if (!slot) slot = plat::Template::FromDocument(asset->Json(), asset->Location());
    return slot;
}

plat::TemplatePtr ResourcesPanelLoader::LoadPanel(plat::PanelSearch& search) {
    std::string location;
    auto package = Resolve(search, location);
    // Cleared before the early return, so LastTemplate never shows an older panel after a failed
    // load.
    last_.reset();
    if (plat::TrimBlanks(location).empty() || !package) return nullptr;
    auto handle = package->Load(location);
    last_ = handle->Succeeded() ? PackagePanelLoaderPool::TemplateOf(handle->Asset()) : nullptr;
    return last_;
}

void ResourcesPanelLoader::LoadPanelAsync(plat::PanelSearch& search,
                                          std::function<void(plat::TemplatePtr)> done) {
    std::string location;
    auto package = Resolve(search, location);
    if (plat::TrimBlanks(location).empty() || !package) {
        done(nullptr);
        return;
    }
    auto handle = package->LoadAsync(location, 0);
    // The callback is handed to the handle itself, so capturing a strong pointer there could make
    // the handle keep itself alive.
    std::weak_ptr<plat::AssetHandle> weak = handle;
    handle->OnCompleted([weak, done] {
        auto h = weak.lock();
        done(h && h->Succeeded() ? PackagePanelLoaderPool::TemplateOf(h->Asset()) : nullptr);
    });
}

void PackagePanelLoaderPool::InitializeLoader(std::shared_ptr<plat::AssetPackage> package) {
    // Only the package is replaced; a dictionary and templates from earlier stay in place.
    P().package =
        package ? std::move(package)
                : plat::AssetPackages::FindPackage(AssetPackageEnvironment::Settings().defaultPackageName);
    plat::PanelKit::SetLoaderPool(std::make_unique<PackagePanelLoaderPool>());
}

void PackagePanelLoaderPool::InitializePanelDictionary(const std::string& location) {
    if (!P().package) return;
    auto handle = P().package->Load(location);
    // A failed load or an asset without JSON only logs, and the dictionary installed before
    // remains in force.
    if (!handle->Succeeded() || !handle->Asset()->HasJson()) {
        plat::Log::Warning("Panel dictionary not found: {}", location);
        return;
    }
    const auto& j = handle->Asset()->Json();
    PanelDictionary dictionary;
    dictionary.automaticScanningPath = j.value("automaticScanningPath", std::vector<std::string>{});
    for (const auto& e : j.value("uiPanelAssets", nlohmann::json::array())) {
        UIPanelAsset a;
        // A missing scanType reads as 1, which is Custom.
        a.scanType = static_cast<ScanType>(e.value("scanType", 1));
        a.type = e.value("type", "");
        a.panelName = e.value("panelName", "");
        a.panelPath = e.value("panelPath", "");
        // The fallback is the value the member already has, so the defaults are kept in one place,
        // the struct.
        a.packageName = e.value("packageName", a.packageName);
        a.bundleName = e.value("bundleName", a.bundleName);
        a.level = static_cast<plat::PanelLevel>(e.value("level", 4));
        dictionary.uiPanelAssets.push_back(a);
    }
    InitializePanelDictionary(dictionary);
}

// The lookup is built aside and the shared state changes only after all names pass, so a duplicate
// leaves the old dictionary untouched. Entries without a panelName count as "", so two of them are
// duplicates too.
void PackagePanelLoaderPool::InitializePanelDictionary(const PanelDictionary& dictionary) {
    std::map<std::string, UIPanelAsset> assets;
    for (const auto& a : dictionary.uiPanelAssets) {
        if (!assets.emplace(a.panelName, a).second)
            throw std::invalid_argument("duplicate panel name: " + a.panelName);
    }
    P().dictionary = dictionary;
    P().panelAssets = std::move(assets);
}

std::shared_ptr<plat::AssetPackage> PackagePanelLoaderPool::Package() {
    return P().package;
}

// The pointer leads into the shared map and is valid only until the next dictionary is installed
// or the state is reset.
const UIPanelAsset* PackagePanelLoaderPool::FindPanelAsset(const std::string& panelName) {
    if (!P().dictionary) return nullptr;
    auto it = P().panelAssets.find(panelName);
    return it == P().panelAssets.end() ? nullptr : &it->second;
}

std::unique_ptr<plat::IPanelLoader> PackagePanelLoaderPool::CreatePanelLoader() {
    return std::make_unique<ResourcesPanelLoader>();
}

void PackagePanelLoaderPool::ResetForTests() {
    P() = PoolState{};
}

}  // namespace ore

namespace {
// The initializer exists for its side effect: it registers the reset during static initialization.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::PackagePanelLoaderPool::ResetForTests);
}  // namespace
