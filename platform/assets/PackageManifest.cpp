/*
 * Turns manifest text into a checked, indexed table and back into text. Parse reads the JSON
 * member by member and throws a ManifestError at the first fault; the constructor takes entries
 * that are already built. Both end in Index, which sorts the entries and fills the two lookup maps
 * that Find and FindFile depend on. The maps hold positions in entries_, so reordering or changing
 * the entries afterwards calls for another Index.
 */
#include "platform/assets/PackageManifest.hpp"

#include "platform/assets/AssetKey.hpp"
#include "platform/assets/Sha256.hpp"
#include "platform/core/Files.hpp"
#include "platform/core/JsonDepth.hpp"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <algorithm>

namespace plat {

using nlohmann::json;

namespace {

// Dots are allowed characters, so "." and ".." would pass the loop; they are refused first because
// as path steps they mean a folder itself or its parent. "1.2.0-rc_1" passes, "a/b" stops at the
// slash.
bool IsPlainName(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    if (text == "." || text == "..") return false;
    for (char c : text) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw ManifestError(fmt::format("{}: {}", source, what));
}

const json& Member(const json& object, const char* name, const std::string& source,
                   const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) Fail(source, fmt::format("{}: missing \"{}\"", where, name));
    return *it;
}

std::string KeyMember(const json& object, const char* name, const std::string& source,
                      const std::string& where) {
    const json& value = Member(object, name, source, where);
    if (!value.is_string()) Fail(source, fmt::format("{}: \"{}\" is not text", where, name));
    auto text = value.get<std::string>();
    if (!IsValidAssetKey(text))
        Fail(source, fmt::format("{}: \"{}\" is not a valid asset key: \"{}\"", where, name, text));
    return text;
}

// An asset object holds its content's file, size and sha256 beside its other members, so this
// reads both the asset itself and its nested texture object.
PackageFileRef ParseFileRef(const json& object, const std::string& source, const std::string& where) {
    if (!object.is_object()) Fail(source, fmt::format("{}: not an object", where));
    PackageFileRef ref;
    ref.file = KeyMember(object, "file", source, where);
    const json& size = Member(object, "size", source, where);
    // The JSON library keeps a whole number without a minus sign as unsigned, so 120 passes while
    // -1 and 120.0 are refused, and the conversion below can't wrap.
    if (!size.is_number_unsigned())
        Fail(source, fmt::format("{}: \"size\" is not a non-negative integer", where));
    ref.size = size.get<uint64_t>();
    const json& sha = Member(object, "sha256", source, where);
    if (!sha.is_string() || !IsSha256Hex(sha.get<std::string>()))
        Fail(source, fmt::format("{}: \"sha256\" is not 64 lower-case hex digits", where));
    ref.sha256 = sha.get<std::string>();
    return ref;
}

json FileRefJson(const PackageFileRef& ref) {
    return json{{"file", ref.file}, {"size", ref.size}, {"sha256", ref.sha256}};
}

}  // namespace

bool IsValidPackageVersion(std::string_view text) {
    return IsPlainName(text);
}
bool IsValidPackageName(std::string_view text) {
    return IsPlainName(text);
}

// The content comes first. The pointers lead into this entry, so they are good only while it stays
// in place unchanged.
std::vector<const PackageFileRef*> ManifestEntry::Files() const {
    std::vector<const PackageFileRef*> files{&content};
    if (texture) files.push_back(&*texture);
    return files;
}

// Checks just what Index checks: keys, hashes and the name and version texts are taken as given.
// Each entry needs at least one location, since sorting reads the first one.
PackageManifest::PackageManifest(std::string package, std::string version, std::vector<ManifestEntry> entries,
                                 std::map<std::string, std::string> aliases)
    : package_(std::move(package)),
      version_(std::move(version)),
      entries_(std::move(entries)),
      aliases_(std::move(aliases)) {
    Index("manifest of " + package_);
}

// Sorting comes before the maps are filled because they store positions. Positions rather than
// pointers also keep the maps right when the manifest is copied or moved.
void PackageManifest::Index(const std::string& source) {
    std::sort(entries_.begin(), entries_.end(),
              [](const ManifestEntry& a, const ManifestEntry& b) { return a.Location() < b.Location(); });
    byLocation_.clear();
    byFile_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        for (const auto& location : entries_[i].locations) {
            // emplace leaves an existing key alone and reports false, so a location repeated
            // inside one entry is refused just like one shared by two entries.
            if (!byLocation_.emplace(location, i).second)
                Fail(source, fmt::format("location \"{}\" belongs to more than one asset", location));
        }
        for (const PackageFileRef* ref : entries_[i].Files()) {
            // The flag tells texture from content by comparing addresses. Entries may share a file
            // when size and hash agree, and the first one indexed stays in the map; "a.png" listed
            // with 10 bytes and again with 12 fails the comparison below.
            auto [it, added] = byFile_.emplace(ref->file, std::pair{i, ref != &entries_[i].content});
            if (!added && !(*FileAt(it->second) == *ref))
                Fail(source, fmt::format("file \"{}\" is listed twice with different contents", ref->file));
        }
    }
    // Targets are looked up among locations alone, so an alias can't name another alias and Find
    // needs a single hop. An alias equal to a location is refused because Find tries locations
    // first and would never reach it.
    for (const auto& [alias, target] : aliases_) {
        if (byLocation_.count(alias)) Fail(source, fmt::format("alias \"{}\" is also a location", alias));
        auto it = byLocation_.find(target);
        if (it == byLocation_.end())
            Fail(source,
                 fmt::format("alias \"{}\" names the location \"{}\", which no asset has", alias, target));
    }
}

PackageManifest PackageManifest::Parse(std::string_view text, const std::string& source) {
    json root;
    try {
        CheckJsonDepth(text);
        root = json::parse(text);
    } catch (const std::exception& e) {  // also a number past its type's range and a text nested too deep
        Fail(source, fmt::format("not valid JSON ({})", e.what()));
    }
    if (!root.is_object()) Fail(source, "the manifest is not a JSON object");
    // The format is settled before the other members are read, since their meaning depends on it.
    // 1.0 is refused as well, being a floating-point number.
    const json& format = Member(root, "format", source, "manifest");
    if (!format.is_number_integer() || format != kFormat)
        Fail(source, fmt::format("unsupported \"format\" {} (expected {})", format.dump(), kFormat));
    PackageManifest manifest;
    const json& package = Member(root, "package", source, "manifest");
    if (!package.is_string() || !IsValidPackageName(package.get<std::string>()))
        Fail(source, "\"package\" is not a valid package name");
    manifest.package_ = package.get<std::string>();
    const json& version = Member(root, "version", source, "manifest");
    if (!version.is_string() || !IsValidPackageVersion(version.get<std::string>()))
        Fail(source, "\"version\" is not a valid version text");
    manifest.version_ = version.get<std::string>();

    const json& assets = Member(root, "assets", source, "manifest");
    if (!assets.is_array()) Fail(source, "\"assets\" is not an array");
    for (size_t i = 0; i < assets.size(); ++i) {
        const json& item = assets[i];
        std::string where = fmt::format("assets[{}]", i);
        if (!item.is_object()) Fail(source, where + ": not an object");
        ManifestEntry entry;
        const json& locations = Member(item, "locations", source, where);
        if (!locations.is_array() || locations.empty())
            Fail(source, where + ": \"locations\" is not a non-empty array");
        for (const auto& location : locations) {
            if (!location.is_string() || !IsValidAssetKey(location.get<std::string>()))
                Fail(source, fmt::format("{}: location {} is not a valid asset key", where, location.dump()));
            entry.locations.push_back(location.get<std::string>());
        }
        entry.content = ParseFileRef(item, source, where);
        const json& kind = Member(item, "kind", source, where);
        auto parsedKind = kind.is_string() ? ParseAssetKind(kind.get<std::string>()) : std::nullopt;
        if (!parsedKind) Fail(source, fmt::format("{}: unknown \"kind\" {}", where, kind.dump()));
        entry.kind = *parsedKind;
        if (auto it = item.find("type"); it != item.end()) {
            if (!it->is_string()) Fail(source, where + ": \"type\" is not text");
            entry.type = it->get<std::string>();
        }
        // A missing group stays empty, and FindGroup then puts the entry together with the others
        // whose group is empty.
        if (auto it = item.find("group"); it != item.end()) {
            if (!it->is_string()) Fail(source, where + ": \"group\" is not text");
            entry.group = it->get<std::string>();
        }
        if (auto it = item.find("texture"); it != item.end())
            entry.texture = ParseFileRef(*it, source, where + ".texture");
        manifest.entries_.push_back(std::move(entry));
    }
    if (auto it = root.find("aliases"); it != root.end()) {
        if (!it->is_object()) Fail(source, "\"aliases\" is not an object");
        for (const auto& [alias, target] : it->items()) {
            if (!IsValidAssetKey(alias))
                Fail(source, fmt::format("alias \"{}\" is not a valid asset key", alias));
            if (!target.is_string()) Fail(source, fmt::format("alias \"{}\": target is not text", alias));
            // The target isn't checked as a key here: Index demands that it equals a location, and
            // those have passed the key check.
            manifest.aliases_[alias] = target.get<std::string>();
        }
    }
    // Runs last because clashes between assets and alias targets can't be judged before the whole
    // list is read.
    manifest.Index(source);
    return manifest;
}

PackageManifest PackageManifest::Load(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) throw ManifestError(fmt::format("{}: cannot be read", path));
    return Parse(*bytes, path);
}

// Writes the shape Parse reads. An empty type and an absent texture are left out, while group is
// written even when empty.
json PackageManifest::ToJson() const {
    json assets = json::array();
    for (const auto& entry : entries_) {
        json item = FileRefJson(entry.content);
        item["locations"] = entry.locations;
        item["kind"] = std::string(AssetKindName(entry.kind));
        item["group"] = entry.group;
        if (!entry.type.empty()) item["type"] = entry.type;
        if (entry.texture) item["texture"] = FileRefJson(*entry.texture);
        assets.push_back(std::move(item));
    }
    json aliases = json::object();
    for (const auto& [alias, target] : aliases_) aliases[alias] = target;
    return json{{"format", kFormat},
                {"package", package_},
                {"version", version_},
                {"assets", std::move(assets)},
                {"aliases", std::move(aliases)}};
}

std::string PackageManifest::ToText() const {
    return ToJson().dump(2) + "\n";
}

// With the alias "HomeView" for "Assets/UI/HomeView.template", the first lookup misses, aliases_
// gives the target, and the second lookup gives the position. The pointer leads into entries_ and
// is good only while this manifest lives.
const ManifestEntry* PackageManifest::Find(std::string_view location) const {
    if (!IsValidAssetKey(location)) return nullptr;
    auto it = byLocation_.find(location);
    if (it == byLocation_.end()) {
        // aliases_ lacks the transparent std::less<> of the other maps, so this lookup needs a
        // real string.
        auto alias = aliases_.find(std::string(location));
        if (alias == aliases_.end()) return nullptr;
        it = byLocation_.find(alias->second);
        if (it == byLocation_.end()) return nullptr;
    }
    return &entries_[it->second];
}

// Walks the whole list and compares group texts exactly, so "Assets/A" doesn't take in
// "Assets/A/B". The asset asked for is part of the result.
std::vector<const ManifestEntry*> PackageManifest::FindGroup(std::string_view location) const {
    std::vector<const ManifestEntry*> group;
    const ManifestEntry* entry = Find(location);
    if (!entry) return group;
    for (const auto& other : entries_)
        if (other.group == entry->group) group.push_back(&other);
    return group;
}

const PackageFileRef* PackageManifest::FindFile(std::string_view file) const {
    auto it = byFile_.find(file);
    return it == byFile_.end() ? nullptr : FileAt(it->second);
}

// Expects a pair that Index built: the flag is true only for an entry that has a texture, which is
// what makes the dereference valid.
const PackageFileRef* PackageManifest::FileAt(std::pair<size_t, bool> where) const {
    const ManifestEntry& entry = entries_[where.first];
    return where.second ? &*entry.texture : &entry.content;
}

}  // namespace plat
