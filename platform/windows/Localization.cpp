/*
 * Loads texts for a culture from several providers and merges them into one lookup table. Adding a
 * provider or changing the culture starts a load per affected slot; AwaitSlot stores the result
 * when it arrives, and Rebuild merges all slots again. Inside a provider the layers run from
 * general to specific, and across providers from first added to last, with later entries replacing
 * earlier ones. GetText reads only the merged table, so the old texts stay in use until a new load
 * completes.
 */
#include "platform/windows/Localization.hpp"

#include "platform/assets/AssetObject.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include <pugixml.hpp>

namespace plat {

CultureInfo::CultureInfo(std::string name) : name_(std::move(name)) {
    for (char& c : name_) {
        if (c == '_') c = '-';
    }
}

std::string CultureInfo::TwoLetterISOLanguageName() const {
    // Without a hyphen, find returns npos and the whole name is kept.
    return name_.substr(0, name_.find('-'));
}

CultureInfo LocaleService::GetCurrentCulture() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // Cuts the encoding and modifier: "de_DE.UTF-8" becomes "de_DE", which CultureInfo stores
        // as "de-DE", while "C.UTF-8" becomes "C" and is passed over.
        s = s.substr(0, s.find_first_of(".@"));
        if (s == "C" || s == "POSIX" || s.empty()) continue;
        bool valid = std::isalpha(static_cast<unsigned char>(s[0])) != 0;
        for (char c : s)
            valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-');
        // A value with other characters is not used; the next variable gets its turn.
        if (valid) return CultureInfo(s);
    }
    return CultureInfo("en");
}

std::vector<std::string> LocalizationLayers(const CultureInfo& culture) {
    // From general to specific, since callers let later layers overwrite earlier ones. A
    // non-neutral "en-US" gives default, en, en-US.
    std::vector<std::string> layers{"default", culture.TwoLetterISOLanguageName()};
    if (!culture.IsNeutral()) layers.push_back(culture.Name());
    return layers;
}

std::string LocalizationLayerPath(std::string_view root, std::string_view layer, std::string_view name) {
    std::string path(root);
    if (path.empty() || path.back() != '/') path += '/';
    path += layer;
    path += '/';
    path += name;
    return path;
}

std::string StripAssetExtension(std::string fileName) {
    // Removes every occurrence, not just one at the end; 6 is the length of ".asset".
    for (size_t at; (at = fileName.find(".asset")) != std::string::npos;) fileName.erase(at, 6);
    return fileName;
}

Localization& Localization::Current() {
    static Localization l;
    [[maybe_unused]] static const bool reset = TestResets::Add([] { Current().ResetForTests(); });
    return l;
}

void Localization::SetCultureInfo(CultureInfo culture) {
    if (culture == culture_) return;
    culture_ = std::move(culture);
    for (size_t i = 0; i < providers_.size(); ++i) LoadSlot(i);
}

void Localization::AddDataProvider(std::shared_ptr<IDataProvider> provider) {
    if (!provider) return;
    providers_.push_back({std::move(provider), {}, 0});
    LoadSlot(providers_.size() - 1);
}

void Localization::LoadSlot(size_t index) {
    // Each load gets a fresh number, and the slot remembers the latest. If load 1 is still running
    // when a culture change starts load 2, the slot holds 2 and the result of load 1 is dropped on
    // arrival.
    uint64_t generation = ++generation_;
    providers_[index].generation = generation;
    AwaitSlot(this, index, generation, providers_[index].provider->Load(culture_));
}

Task<> Localization::AwaitSlot(Localization* self, size_t index, uint64_t generation, Task<TextTable> load) {
    TextTable table;
    try {
        table = co_await load;
    } catch (const std::exception& e) {
        // The table is still empty here and is stored below, so a failed load removes this
        // provider's previous texts.
        Log::Warning("Localization: a data provider failed to load: {}", e.what());
    }
    // The index test comes first because a reset may have emptied the list during the wait.
    if (index >= self->providers_.size() || self->providers_[index].generation != generation) co_return;
    self->providers_[index].table = std::move(table);
    self->Rebuild();
}

void Localization::Rebuild() {
    merged_.clear();
    for (auto& slot : providers_) {
        // Goes by the order of the slots, not by which load finished first, so precedence does not
        // depend on timing.
        for (auto& [k, v] : slot.table) merged_[k] = v;
    }
}

std::string Localization::GetText(const std::string& key, const std::string& fallback) const {
    auto it = merged_.find(key);
    return it == merged_.end() ? fallback : it->second;
}

void Localization::ResetForTests() {
    providers_.clear();
    merged_.clear();
    culture_ = CultureInfo("en");
    // Counting on, not restarting, keeps a load from before the reset from matching a new slot
    // with the same index.
    ++generation_;
}

TextTable XmlDocumentParser::Parse(std::string_view xml, const CultureInfo&) const {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        throw std::runtime_error(
            fmt::format("malformed XML at offset {}: {}", parsed.offset, parsed.description()));
    }
    const pugi::xml_node resources = doc.child("resources");
    if (!resources) throw std::runtime_error("no <resources> element");
    TextTable table;
    for (const pugi::xml_node entry : resources.children("string")) {
        const pugi::xml_attribute name = entry.attribute("name");
        if (!name) throw std::runtime_error("<string> without a name");
        // A repeated name keeps its last text, and an element without text gives an empty string.
        table[name.value()] = entry.text().get();
    }
    return table;
}

TextTable ReadLocalizationSource(const AssetObject& asset) {
    // The checks run left to right, so "entries" is only read once it is known to exist.
    if (asset.TypeName() != "LocalizationSource" || !asset.Json().contains("entries") ||
        !asset.Json()["entries"].is_object()) {
        throw std::runtime_error(asset.Location() + " is not a localization source");
    }
    TextTable table;
    for (auto& [k, v] : asset.Json()["entries"].items()) {
        if (!v.is_string()) throw std::runtime_error(asset.Location() + ": entry '" + k + "' is not text");
        table[k] = v.get<std::string>();
    }
    return table;
}

ResourcesDataProvider::ResourcesDataProvider(std::string root, std::shared_ptr<XmlDocumentParser> parser)
    : root_(std::move(root)), parser_(parser ? std::move(parser) : std::make_shared<XmlDocumentParser>()) {}

Task<TextTable> ResourcesDataProvider::Load(CultureInfo culture) {
    TextTable table;
    for (auto& layer : LocalizationLayers(culture)) {
        std::string path = LocalizationLayerPath(root_, layer, "application");
        if (!Resources::Exists(path)) continue;
        AssetPtr asset = Resources::Load(path);
        try {
            // Parse returns a complete table or throws, so a malformed layer adds nothing and the
            // other layers still count.
            for (auto& [k, v] : parser_->Parse(asset->Text(), culture)) table[k] = v;
        } catch (const std::exception& e) {
            Log::Warning("An error occurred when loading localized data from \"{}\".Error:{}", path,
                         e.what());
        }
    }
    co_return table;
}

AssetSourceDataProvider::AssetSourceDataProvider(std::string root, std::vector<std::string> fileNames)
    : root_(std::move(root)), fileNames_(std::move(fileNames)) {}

Task<TextTable> AssetSourceDataProvider::Load(CultureInfo culture) {
    TextTable table;
    for (auto& file : fileNames_) {
        for (auto& layer : LocalizationLayers(culture)) {
            std::string path = LocalizationLayerPath(root_, layer, StripAssetExtension(file));
            // A missing layer ends the search for this file: without "default", the language
            // layers are not tried either.
            if (!Resources::Exists(path)) break;
            // Nothing is caught here, so one bad asset fails the provider's whole load and
            // AwaitSlot logs it.
            for (auto& [k, v] : ReadLocalizationSource(*Resources::Load(path))) table[k] = v;
        }
    }
    co_return table;
}

}  // namespace plat
