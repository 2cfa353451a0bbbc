#pragma once
// The panel kit's loader pool over an asset package. Every loader it makes (ResourcesPanelLoader) resolves a
// panel search to a package and a location: the package named in the search when that name is not blank,
// else the pool's default package; the search's object name when it has one (even empty), else the panel
// type's simple name ("Logo"). An installed PanelDictionary maps a panel name to its location and level. A
// blank location gives no template. Templates come from the package (kept loaded for the process).
// The pool's state is shared by every pool (static). Main thread only.
#include "platform/assets/AssetPackage.hpp"
#include "platform/panels/PanelLevel.hpp"
#include "platform/panels/PanelLoader.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ore {

enum class ScanType { Auto = 0, Custom = 1 };

struct UIPanelAsset {
    ScanType scanType = ScanType::Custom;
    std::string type;
    std::string panelName;
    std::string panelPath;
    std::string packageName = "DefaultPackage";
    std::string bundleName = "DefaultBundle";
    plat::PanelLevel level = plat::PanelLevel::View;
};

struct PanelDictionary {
    std::vector<std::string> automaticScanningPath;
    std::vector<UIPanelAsset> uiPanelAssets;
};

class ResourcesPanelLoader final : public plat::IPanelLoader {
public:
    plat::TemplatePtr LoadPanel(plat::PanelSearch& search) override;
    void LoadPanelAsync(plat::PanelSearch& search, std::function<void(plat::TemplatePtr)> done) override;
    void Unload() override { last_.reset(); }
    const plat::TemplatePtr& LastTemplate() const { return last_; }

private:
    plat::TemplatePtr last_;
};

class PackagePanelLoaderPool final : public plat::PanelLoaderPool {
public:
    // Makes a pool over `package` (nullptr: the package named defaultPackageName in the asset-package
    // settings) the panel kit's loader pool.
    static void InitializeLoader(std::shared_ptr<plat::AssetPackage> package = nullptr);
    // Loads a PanelDictionary (configuration asset, "$type": "PanelDictionary") from the pool's package.
    static void InitializePanelDictionary(const std::string& location);
    // Installs the dictionary; std::invalid_argument for duplicate panel names.
    static void InitializePanelDictionary(const PanelDictionary& dictionary);

    static std::shared_ptr<plat::AssetPackage> Package();
    static const UIPanelAsset* FindPanelAsset(const std::string& panelName);
    // The template of a loaded asset (made once per asset).
    static plat::TemplatePtr TemplateOf(const plat::AssetPtr& asset);
    static void ResetForTests();

protected:
    std::unique_ptr<plat::IPanelLoader> CreatePanelLoader() override;
};

}  // namespace ore
