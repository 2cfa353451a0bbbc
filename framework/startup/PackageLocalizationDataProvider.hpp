#pragma once
// The localization providers over an asset package, reading the layered folders under a root
// (Localization.hpp):
// - PackageLocalizationDataProvider: every text asset stored with <root>/<layer>/application, parsed as XML;
//   a missing layer contributes nothing; a broken text logs "An error occurred when loading localized data
//   from \"{0}\".Error:{1}" and the others still load; a non-text asset there fails the load with "Element at
//   index {0} cannot be cast to type {1}".
// - PackageAllLocalizationSourceDataProvider: every localization source asset stored with
//   <root>/<layer>/<file name without ".asset">; a layer that does not load logs "Not found the localized
//   file
//   \"{0}\"." and ends the chain, keeping what earlier layers gave.
// - PackageLocalizationSourceDataProvider: the single source asset at each layer's location, for every file
//   name; files merge in the order of the list.
// Later layers override earlier ones key by key.
#include "platform/assets/AssetPackage.hpp"
#include "platform/windows/Localization.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ore {

class PackageLocalizationDataProvider : public plat::IDataProvider {
public:
    // ArgumentException("root") for an empty root, ("parser") for a missing parser. Without a package: the
    // package named defaultPackageName in the asset-package settings.
    explicit PackageLocalizationDataProvider(std::string root);
    PackageLocalizationDataProvider(std::string root, std::shared_ptr<plat::XmlDocumentParser> parser);
    PackageLocalizationDataProvider(std::string root, std::shared_ptr<plat::XmlDocumentParser> parser,
                                    std::shared_ptr<plat::AssetPackage> package);

    plat::Task<plat::TextTable> Load(plat::CultureInfo culture) override;
    std::string GetDefaultPath() const;
    std::string GetPath(const std::string& layer) const;
    void FillData(plat::TextTable& table, const std::vector<plat::AssetPtr>& texts,
                  const plat::CultureInfo& culture) const;
    // Every loaded asset must be a text asset.
    static std::vector<plat::AssetPtr> ConvertToList(const std::vector<plat::AssetPtr>& loaded);

private:
    std::vector<plat::AssetPtr> LoadLayer(const std::string& location) const;

    std::string root;
    std::shared_ptr<plat::XmlDocumentParser> parser;
    std::shared_ptr<plat::AssetPackage> defaultPackage;
};

class PackageAllLocalizationSourceDataProvider : public plat::IDataProvider {
public:
    PackageAllLocalizationSourceDataProvider(std::shared_ptr<plat::AssetPackage> package, std::string root,
                                             std::string filename);
    plat::Task<plat::TextTable> Load(plat::CultureInfo culture) override;
    std::string GetDefaultPath(const std::string& file) const;
    std::string GetPath(const std::string& layer, const std::string& file) const;
    static void FillData(plat::TextTable& table, const plat::AssetObject* source);

protected:
    virtual plat::Task<> Load(plat::TextTable* table, std::string file, plat::CultureInfo culture);

    std::shared_ptr<plat::AssetPackage> defaultPackage;
    std::string root;
    std::string filename;
};

class PackageLocalizationSourceDataProvider : public plat::IDataProvider {
public:
    PackageLocalizationSourceDataProvider(std::shared_ptr<plat::AssetPackage> package, std::string root,
                                          std::vector<std::string> filenames);
    plat::Task<plat::TextTable> Load(plat::CultureInfo culture) override;

private:
    plat::Task<> LoadFile(plat::TextTable* table, std::string file, plat::CultureInfo culture);

    std::shared_ptr<plat::AssetPackage> defaultPackage;
    std::string root;
    std::vector<std::string> filenames;
};

}  // namespace ore
