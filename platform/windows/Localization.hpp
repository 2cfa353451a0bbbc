#pragma once
// The window framework's localization: the current culture, the data providers and the merged text table.
// A provider delivers, for a culture, a table from text key to value (Load returns a Task). Adding a provider
// loads it for the current culture; changing the culture reloads every provider. The merged table takes the
// providers in the order they were added, a later provider's value replacing an earlier one's, whatever
// order their loads finish in. A provider whose load fails contributes nothing (logged).
//
// Layered folders: providers read a root folder with one folder per layer, "default", then the culture's
// two-letter language code, then its full name (skipped for a neutral culture such as "en"), each more
// specific layer overriding the one before. Main thread only.
#include "platform/core/Task.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class CultureInfo {
public:
    CultureInfo() = default;
    // "de-AT", "en", "zh-CN". Underscores become dashes; the invariant culture has an empty name.
    explicit CultureInfo(std::string name);
    const std::string& Name() const { return name_; }
    std::string TwoLetterISOLanguageName() const;
    bool IsNeutral() const { return Name() == TwoLetterISOLanguageName(); }
    bool operator==(const CultureInfo&) const = default;

private:
    std::string name_;
};

// The device's culture, from LC_ALL, LC_MESSAGES or LANG ("de_AT.UTF-8" gives "de-AT"); "en" when none
// names a language (unset, "C", "POSIX").
class LocaleService {
public:
    static CultureInfo GetCurrentCulture();
};

using TextTable = std::map<std::string, std::string>;

class IDataProvider {
public:
    virtual ~IDataProvider() = default;
    virtual Task<TextTable> Load(CultureInfo culture) = 0;
};

// The layer folders for a culture, in load order.
std::vector<std::string> LocalizationLayers(const CultureInfo& culture);
// root + "/" + layer (no second "/" when root ends with one) + "/" + name.
std::string LocalizationLayerPath(std::string_view root, std::string_view layer, std::string_view name);

class Localization {
public:
    static Localization& Current();

    const CultureInfo& GetCultureInfo() const { return culture_; }
    void SetCultureInfo(CultureInfo culture);
    void AddDataProvider(std::shared_ptr<IDataProvider> provider);
    size_t ProviderCount() const { return providers_.size(); }

    bool Contains(const std::string& key) const { return merged_.count(key) != 0; }
    // The text of the key, or `fallback` when no provider has it.
    std::string GetText(const std::string& key, const std::string& fallback = "") const;
    const TextTable& Table() const { return merged_; }

    void ResetForTests();

private:
    struct Slot {
        std::shared_ptr<IDataProvider> provider;
        TextTable table;
        uint64_t generation = 0;
    };
    void LoadSlot(size_t index);
    static Task<> AwaitSlot(Localization* self, size_t index, uint64_t generation, Task<TextTable> load);
    void Rebuild();

    CultureInfo culture_{"en"};
    std::vector<Slot> providers_;
    TextTable merged_;
    uint64_t generation_ = 0;
};

// The XML documents the text providers read:
//   <resources> <string name="key">value</string> ... </resources>
// with the five standard character entities. Throws std::runtime_error on a malformed document.
class XmlDocumentParser {
public:
    TextTable Parse(std::string_view xml, const CultureInfo& culture) const;
};

// A monolingual localization source asset: a configuration asset
//   { "$type": "LocalizationSource", "entries": { "key": "value", ... } }.
// Throws std::runtime_error naming the location when the asset is something else.
class AssetObject;
TextTable ReadLocalizationSource(const AssetObject& asset);

// The two providers over the built-in resources: XML texts at <root>/<layer>/application, and localization
// source assets at <root>/<layer>/<file name without ".asset">. A missing layer contributes nothing.
class ResourcesDataProvider final : public IDataProvider {
public:
    explicit ResourcesDataProvider(std::string root, std::shared_ptr<XmlDocumentParser> parser = nullptr);
    Task<TextTable> Load(CultureInfo culture) override;

private:
    std::string root_;
    std::shared_ptr<XmlDocumentParser> parser_;
};

class AssetSourceDataProvider final : public IDataProvider {
public:
    AssetSourceDataProvider(std::string root, std::vector<std::string> fileNames);
    Task<TextTable> Load(CultureInfo culture) override;

private:
    std::string root_;
    std::vector<std::string> fileNames_;
};

// "application.asset" -> "application": every ".asset" removed.
std::string StripAssetExtension(std::string fileName);

}  // namespace plat
