/*
 * Loads a content package from disk into memory. LoadDirectory first goes through the sheets named
 * by AllSheets, then walks the whole folder for ".asset" and ".template" files. Both passes read
 * text through ReadFile and turn a file that cannot be opened or parsed into a load issue, so one
 * bad file does not stop the rest. Sheets are parsed by ParseSheet, which also looks for repeated
 * member names; the other files are parsed plainly.
 */
#include "tools/contentcheck/ContentPackage.hpp"

#include "tools/contentcheck/SheetSchema.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace ore::contentcheck {
namespace {

// Returns false only when the file cannot be opened. An empty file gives empty text and true, and
// the caller's parse then reports it as invalid JSON.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);  // UTF-8 byte-order mark
    return true;
}

// Parses a sheet, reporting every object that names a member twice (the game's sheet reader refuses such a
// sheet, naming the row and key; the JSON library alone would keep the last one in silence).
nlohmann::json ParseSheet(const std::string& text, const SheetSpec& spec, std::vector<Issue>& issues) {
    using Event = nlohmann::json::parse_event_t;
    std::vector<std::set<std::string>> open;                 // the member names of each open object
    std::vector<std::pair<std::size_t, std::string>> twice;  // row index, member name
    std::size_t rows = 0;
    nlohmann::json sheet = nlohmann::json::parse(text, [&](int depth, Event event, nlohmann::json& parsed) {
        // Depth 1 is an element directly inside the outermost array, so each such start or value
        // is a new row. In [{"Id":1},{"Id":2,"Id":3}] rows is 2 when the second "Id" of the last
        // object arrives, and the repeat is stored for row index 1.
        if (depth == 1 &&
            (event == Event::object_start || event == Event::array_start || event == Event::value))
            ++rows;
        if (event == Event::object_start) open.emplace_back();
        if (event == Event::object_end && !open.empty()) open.pop_back();
        // Each open object has its own name set, so a nested object may reuse a name of its
        // parent. A name used three times is stored twice.
        if (event == Event::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second &&
            rows > 0)
            twice.emplace_back(rows - 1, parsed.get<std::string>());
        return true;
    });
    // The label needs the finished row, so the issues are built after parsing. If the parse
    // throws, the stored repeats are dropped and the caller reports the sheet as invalid JSON.
    for (const auto& [row, key] : twice) {
        const nlohmann::json& rowValue =
            sheet.is_array() && row < sheet.size() ? sheet[row] : nlohmann::json();
        issues.push_back({"shape", spec.sheet, RowLabel(spec, row, rowValue), key,
                          "the member \"" + key + "\" appears twice in one object"});
    }
    return sheet;
}

}  // namespace

ContentPackage ContentPackage::LoadDirectory(const std::filesystem::path& dir) {
    ContentPackage package;
    for (const SheetSpec& spec : AllSheets()) {
        const std::string location = std::string(SheetFolder) + spec.sheet + ".json";
        std::string text;
        if (!ReadFile(dir / location, text)) {
            package.loadIssues.push_back({"shape", spec.sheet, "", "", "sheet file missing: " + location});
            continue;
        }
        // The right side of the assignment is evaluated first, so a parse that throws leaves no
        // empty entry in the map.
        try {
            package.sheets[spec.sheet] = ParseSheet(text, spec, package.loadIssues);
        } catch (const nlohmann::json::exception& e) {
            package.loadIssues.push_back(
                {"shape", spec.sheet, "", "", std::string("not valid JSON: ") + e.what()});
        }
    }
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const bool isTemplate = it->path().extension() == ".template";
        if (!it->is_regular_file() || (it->path().extension() != ".asset" && !isTemplate)) continue;
        // Locations are relative to dir and use forward slashes on every platform, because rules
        // look assets up by this exact text.
        const std::string location = std::filesystem::relative(it->path(), dir).generic_string();
        const char* family = isTemplate ? "templates" : "levels";
        std::string text;
        if (!ReadFile(it->path(), text)) {
            package.loadIssues.push_back({family, location, "", "", "cannot read the asset"});
            continue;
        }
        try {
            (isTemplate ? package.templates : package.assets)[location] = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            package.loadIssues.push_back(
                {family, location, "", "", std::string("not valid JSON: ") + e.what()});
        }
    }
    // An error ends the walk early; whatever was loaded before it stays in the package.
    if (ec)
        package.loadIssues.push_back(
            {"shape", dir.string(), "", "", "cannot list the package: " + ec.message()});
    return package;
}

}  // namespace ore::contentcheck
