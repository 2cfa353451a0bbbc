/*
 * Loads localised text from an asset package through three providers that differ in how they find
 * and read a layer's assets. Each walks the layers that LocalizationLayers gives for the culture
 * and writes entries by key, so a later layer replaces an equal key from an earlier one. The first
 * provider loads synchronously and parses text assets; the two source providers await their loads
 * and read localisation source assets by file name. Without a package, each returns an empty
 * table.
 */
#include "framework/startup/PackageLocalizationDataProvider.hpp"

#include "framework/core/Exceptions.hpp"
#include "framework/startup/AssetPackageEnvironment.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/AssetTasks.hpp"
#include "platform/core/Log.hpp"

#include <fmt/format.h>

namespace ore {

PackageLocalizationDataProvider::PackageLocalizationDataProvider(std::string root_)
    : PackageLocalizationDataProvider(std::move(root_), std::make_shared<plat::XmlDocumentParser>()) {}

// The package is looked up at construction, not at Load, so the asset package settings have to be
// in place before a provider is made this way.
PackageLocalizationDataProvider::PackageLocalizationDataProvider(
    std::string root_, std::shared_ptr<plat::XmlDocumentParser> parser_)
    : PackageLocalizationDataProvider(
          std::move(root_), std::move(parser_),
          plat::AssetPackages::FindPackage(AssetPackageEnvironment::Settings().defaultPackageName)) {}

PackageLocalizationDataProvider::PackageLocalizationDataProvider(
    std::string root_, std::shared_ptr<plat::XmlDocumentParser> parser_,
    std::shared_ptr<plat::AssetPackage> package)
    : root(std::move(root_)), parser(std::move(parser_)), defaultPackage(std::move(package)) {
    // The checks read the members because the parameters have been moved from by now. A null
    // package is accepted, unlike a null parser.
    if (root.empty()) throw ArgumentException("root");
    if (!parser) throw ArgumentException("parser");
}

std::string PackageLocalizationDataProvider::GetDefaultPath() const {
    return GetPath("default");
}

std::string PackageLocalizationDataProvider::GetPath(const std::string& layer) const {
    return plat::LocalizationLayerPath(root, layer, "application");
}

std::vector<plat::AssetPtr> PackageLocalizationDataProvider::LoadLayer(const std::string& location) const {
    // A missing location or a failed load gives an empty list without a log line, so layers are
    // optional: a culture that has only the default layer gets just those entries.
    if (!defaultPackage || !defaultPackage->HasLocation(location)) return {};
    auto handle = defaultPackage->LoadAll(location);
    if (!handle->Succeeded()) return {};
    return ConvertToList(handle->AllAssets());
}

// Checks the whole list before returning it, so FillData can use each element as text. For a text,
// a sprite and a text it throws and names index 1; a null element counts as a wrong type too. The
// exception also ends Load, because LoadLayer is called outside FillData's try block.
std::vector<plat::AssetPtr> PackageLocalizationDataProvider::ConvertToList(
    const std::vector<plat::AssetPtr>& loaded) {
    for (size_t i = 0; i < loaded.size(); ++i) {
        if (!loaded[i] || loaded[i]->Kind() != plat::AssetKind::Text) {
            throw InvalidCastException(
                fmt::format("Element at index {} cannot be cast to type {}", i, "TextAsset"));
        }
    }
    return loaded;
}

void PackageLocalizationDataProvider::FillData(plat::TextTable& table,
                                               const std::vector<plat::AssetPtr>& texts,
                                               const plat::CultureInfo& culture) const {
    for (const auto& text : texts) {
        // The try block sits inside the loop, so a document that fails to parse costs only its own
        // entries and the remaining ones are still merged.
        try {
            for (auto& [k, v] : parser->Parse(text->Text(), culture)) table[k] = v;
        } catch (const std::exception& e) {
            plat::Log::Warning("An error occurred when loading localized data from \"{}\".Error:{}",
                               text->Location(), e.what());
        }
    }
}

plat::Task<plat::TextTable> PackageLocalizationDataProvider::Load(plat::CultureInfo culture) {
    plat::TextTable table;
    // The same layer order as the built-in providers: default, language, then the full culture.
    for (const std::string& layer : plat::LocalizationLayers(culture)) {
        // If the default layer has title=Hello and the language layer has title=Hallo, the second
        // assignment wins and the table ends with Hallo, while a key found only in the default
        // layer stays.
        FillData(table, LoadLayer(GetPath(layer)), culture);
    }
    co_return table;
}

PackageAllLocalizationSourceDataProvider::PackageAllLocalizationSourceDataProvider(
    std::shared_ptr<plat::AssetPackage> package, std::string root_, std::string filename_)
    : defaultPackage(std::move(package)), root(std::move(root_)), filename(std::move(filename_)) {}

std::string PackageAllLocalizationSourceDataProvider::GetDefaultPath(const std::string& file) const {
    return GetPath("default", file);
}

std::string PackageAllLocalizationSourceDataProvider::GetPath(const std::string& layer,
                                                              const std::string& file) const {
    // The extension is stripped so that a file name such as ui.asset can be given as it is.
    return plat::LocalizationLayerPath(root, layer, plat::StripAssetExtension(file));
}

// Both source providers merge through this function. Null means nothing to add, and keys already
// in the table are overwritten.
void PackageAllLocalizationSourceDataProvider::FillData(plat::TextTable& table,
                                                        const plat::AssetObject* source) {
    if (!source) return;
    for (auto& [k, v] : plat::ReadLocalizationSource(*source)) table[k] = v;
}

plat::Task<plat::TextTable> PackageAllLocalizationSourceDataProvider::Load(plat::CultureInfo culture) {
    plat::TextTable table;
    co_await Load(&table, filename, culture);
    co_return table;
}

// The coroutine suspends while a layer loads, so it takes the file name and culture by value, and
// the caller has to keep the table alive until the task ends. The other Load does so by awaiting
// it with the table in its own frame.
plat::Task<> PackageAllLocalizationSourceDataProvider::Load(plat::TextTable* table, std::string file,
                                                            plat::CultureInfo culture) {
    for (const std::string& layer : plat::LocalizationLayers(culture)) {
        std::string location = GetPath(layer, file);
        plat::AssetHandlePtr handle;
        if (defaultPackage && defaultPackage->HasLocation(location)) {
            handle = co_await plat::AsTask(defaultPackage->LoadAllAsync(location, 0));
        }
        // A null handle means there was no package or no such location. Either way the walk stops
        // here: when the language layer is absent, the default entries already merged stay, but
        // the full culture's layer is not tried.
        if (!handle || !handle->Succeeded()) {
            plat::Log::Warning("Not found the localized file \"{}\".", file);
            co_return;
        }
        for (const auto& asset : handle->AllAssets()) {
            // Loading all assets at a location can bring in other types, which are skipped without
            // a message.
            if (asset->TypeName() == "LocalizationSource") FillData(*table, asset.get());
        }
    }
}

PackageLocalizationSourceDataProvider::PackageLocalizationSourceDataProvider(
    std::shared_ptr<plat::AssetPackage> package, std::string root_, std::vector<std::string> filenames_)
    : defaultPackage(std::move(package)), root(std::move(root_)), filenames(std::move(filenames_)) {}

plat::Task<plat::TextTable> PackageLocalizationSourceDataProvider::Load(plat::CultureInfo culture) {
    // Each file into its own table, merged in list order, so the result does not depend on which load ends
    // first.
    std::vector<plat::TextTable> tables(filenames.size());
    std::vector<plat::Task<>> loads;
    // Each load writes through a pointer into tables, which already has its final size; growing it
    // while loads are running would invalidate those pointers.
    for (size_t i = 0; i < filenames.size(); ++i)
        loads.push_back(LoadFile(&tables[i], filenames[i], culture));
    // Every load has to finish before the merge, which reads the tables they fill.
    for (auto& load : loads) co_await load;
    plat::TextTable table;
    for (auto& t : tables) {
        // File order outranks layer order here: if two files define the same key, the later file's
        // value stays, even when it comes from the default layer and the earlier file's from the
        // full culture.
        for (auto& [k, v] : t) table[k] = v;
    }
    co_return table;
}

// Walks the layers as the provider above does, but takes the single asset at each location instead
// of all of them. A missing layer ends only this file; the other files' loads are separate tasks.
plat::Task<> PackageLocalizationSourceDataProvider::LoadFile(plat::TextTable* table, std::string file,
                                                             plat::CultureInfo culture) {
    for (const std::string& layer : plat::LocalizationLayers(culture)) {
        std::string location = plat::LocalizationLayerPath(root, layer, plat::StripAssetExtension(file));
        plat::AssetHandlePtr handle;
        if (defaultPackage && defaultPackage->HasLocation(location)) {
            handle = co_await plat::AsTask(defaultPackage->LoadAsync(location, 0));
        }
        if (!handle || !handle->Succeeded()) {
            plat::Log::Warning("Not found the localized file \"{}\".", file);
            co_return;
        }
        PackageAllLocalizationSourceDataProvider::FillData(*table, handle->Asset().get());
    }
}

}  // namespace ore
