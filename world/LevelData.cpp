/*
 * Turns a level's JSON asset into plain values and stops with a LevelDataError at the first broken
 * field or cell it meets. Load fetches the asset and hands it to FromJson, which reads each
 * segment through the typed readers, then parses its matrix to check the shape and every cell.
 * Those parsed rows are dropped: a segment keeps its matrix as text, and RuntimeData and Layouts
 * parse it again through the same ParseRows. An absent field of a segment or of the bounds takes
 * its default.
 */
#include "world/LevelData.hpp"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/startup/ResourceLoader.hpp"
#include "platform/assets/AssetKey.hpp"

namespace ore {

namespace {

constexpr const char* kPackage = "DefaultPackage";

// The checks below go straight on to use the value they tested, so this must not return.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw LevelDataError(fmt::format("level asset {}: {}", where, what));
}

std::vector<std::vector<std::string>> ParseRows(const std::string& raw, const std::string& where) {
    // With exceptions turned off the parser marks broken text as discarded, so the failure leaves
    // as a LevelDataError naming the place and not as a JSON library exception.
    nlohmann::json rows = nlohmann::json::parse(raw, nullptr, false);
    if (rows.is_discarded()) Fail(where, "s_Values is not valid JSON");
    if (!rows.is_array()) Fail(where, "s_Values must be an array of rows");
    std::vector<std::vector<std::string>> out;
    out.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        // Rows may be empty or differ in length; only the kind of each row and cell is checked
        // here.
        const auto& row = rows[r];
        if (!row.is_array()) Fail(where, fmt::format("s_Values row {} must be an array of cell strings", r));
        auto& cells = out.emplace_back();
        cells.reserve(row.size());
        for (size_t c = 0; c < row.size(); ++c) {
            if (!row[c].is_string())
                Fail(where, fmt::format("s_Values row {} column {} must be a string", r, c));
            cells.push_back(row[c].get<std::string>());
        }
    }
    return out;
}

// "<Key>,<id>": a key the package can hold (or "-1" / "0") and a whole number.
void CheckCell(const std::string& cell, const std::string& where, size_t r, size_t c) {
    if (cell.empty()) return;
    // Only the first comma splits the cell. Without one, the whole cell becomes the key and the id
    // stays empty, which is refused below.
    const size_t comma = cell.find(',');
    const std::string key = cell.substr(0, comma);
    const std::string id = comma == std::string::npos ? std::string() : cell.substr(comma + 1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    // The parse must use up the whole id: for "12x" it stops at the x, so end falls short and the
    // cell is refused. A number too large for 64 bits sets ec.
    const bool idOk = !id.empty() && ec == std::errc() && end == id.data() + id.size();
    const bool keyOk = key == "-1" || key == "0" || (!key.empty() && plat::IsValidAssetKey(key));
    if (!idOk || !keyOk) {
        Fail(where, fmt::format("s_Values row {} column {}: \"{}\" is not \"<key>,<unit id>\"", r, c, cell));
    }
}

// The fallback stands in for an absent field only; a field present as null is of the wrong kind
// and fails.
template <typename T>
T Read(const nlohmann::json& obj, const char* field, T fallback, const std::string& where) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) Fail(where, fmt::format("{} must be true or false", field));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) Fail(where, fmt::format("{} must be a string", field));
    } else if constexpr (std::is_integral_v<T>) {
        // A number written as 3.0 is held as floating point and is refused here, while a plain 3
        // is accepted for a float field.
        if (!it->is_number_integer()) Fail(where, fmt::format("{} must be a whole number", field));
    } else {
        if (!it->is_number()) Fail(where, fmt::format("{} must be a number", field));
    }
    return it->get<T>();
}

glm::vec2 ReadVec2(const nlohmann::json& obj, const char* field, glm::vec2 fallback,
                   const std::string& where) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    if (!it->is_object() || !(*it)["x"].is_number() || !(*it)["y"].is_number()) {
        Fail(where, fmt::format("{} must be {{\"x\": number, \"y\": number}}", field));
    }
    return {(*it)["x"].get<float>(), (*it)["y"].get<float>()};
}

SegmentData ReadSegment(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "a segment must be an object");
    SegmentData s;
    s.m_SegmentIndex = Read<int32_t>(j, "m_SegmentIndex", 0, where);
    s.s_Values = Read<std::string>(j, "s_Values", "[]", where);
    s.m_Dist = ReadVec2(j, "m_Dist", {1.0f, 1.0f}, where);
    s.m_Template = Read<std::string>(j, "m_Template", "", where);
    s.m_Offset = Read<float>(j, "m_Offset", 0.0f, where);
    s.m_BlockOffset = Read<float>(j, "m_BlockOffset", 0.0f, where);
    s.m_CameraZOffset = Read<float>(j, "m_CameraZOffset", -2.5f, where);
    s.m_InitGrids = Read<bool>(j, "m_InitGrids", false, where);
    if (!s.m_Template.empty() && !plat::IsValidAssetKey(s.m_Template)) {
        Fail(where, fmt::format("m_Template \"{}\" is not a package location", s.m_Template));
    }
    return s;
}

}  // namespace

// The error names the index stored in the asset, as the struct knows neither its location nor its
// place in the list. FromJson's messages use the list position, so the two numbers can differ.
std::vector<std::vector<std::string>> SegmentData::RuntimeData() const {
    return ParseRows(s_Values, fmt::format("segment {}", m_SegmentIndex));
}

SegmentData SegmentData::CopyOf(const SegmentData& other) {
    // Copying everything first means a field added to the struct later is carried over without a
    // change here.
    SegmentData copy = other;
    copy.m_InitGrids = false;
    return copy;
}

std::vector<HomeModel::SegmentLayout> LevelData::Layouts() const {
    std::vector<HomeModel::SegmentLayout> out;
    out.reserve(Segments.size());
    for (size_t i = 0; i < Segments.size(); ++i) {
        // The segment number is the position in the list, not m_SegmentIndex.
        out.emplace_back(static_cast<int32_t>(i), Segments[i].RuntimeData());
    }
    return out;
}

LevelData LevelData::Load(const std::string& location) {
    plat::AssetPtr asset =
        ResourceLoader::Require(ResourceLoader::LoadSO(kPackage, location), kPackage, location);
    return FromJson(asset->Json(), location);
}

LevelData LevelData::FromJson(const nlohmann::json& asset, const std::string& location) {
    if (!asset.is_object()) Fail(location, "the asset must be a JSON object");
    if (asset.value("$type", std::string()) != "LevelData") Fail(location, "\"$type\" must be \"LevelData\"");
    LevelData level;
    auto segments = asset.find("Segments");
    if (segments == asset.end() || !segments->is_array())
        Fail(location, "Segments must be a list of segments");
    for (size_t i = 0; i < segments->size(); ++i) {
        const std::string where = fmt::format("{} segment {}", location, i);
        SegmentData s = ReadSegment((*segments)[i], where);
        // Parsed before s is moved into the list below; the rows are a copy, used for the cell
        // checks alone.
        const auto rows = ParseRows(s.s_Values, where);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) CheckCell(rows[r][c], where, r, c);
        }
        level.Segments.push_back(std::move(s));
    }
    level.HasCustomBounds = Read<bool>(asset, "HasCustomBounds", false, location);
    level.Bounds = ReadVec2(asset, "Bounds", {-2.5f, 3.0f}, location);
    // An absent, non-object or empty m_CurrSegment keeps the defaults; anything else goes through
    // the same field checks as a listed segment and can fail the load.
    if (auto cur = asset.find("m_CurrSegment"); cur != asset.end() && cur->is_object() && !cur->empty()) {
        level.m_CurrSegment = ReadSegment(*cur, location + " m_CurrSegment");
    }
    return level;
}

}  // namespace ore
