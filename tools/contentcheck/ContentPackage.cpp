#include "tools/contentcheck/ContentPackage.hpp"

#include "tools/contentcheck/SheetSchema.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

namespace ore::contentcheck {
namespace {

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // UTF-8 byte-order mark
    return true;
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
        try {
            package.sheets[spec.sheet] = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            package.loadIssues.push_back({"shape", spec.sheet, "", "", std::string("not valid JSON: ") + e.what()});
        }
    }
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".asset") continue;
        const std::string location = std::filesystem::relative(it->path(), dir).generic_string();
        std::string text;
        if (!ReadFile(it->path(), text)) {
            package.loadIssues.push_back({"levels", location, "", "", "cannot read the asset"});
            continue;
        }
        try {
            package.assets[location] = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            package.loadIssues.push_back({"levels", location, "", "", std::string("not valid JSON: ") + e.what()});
        }
    }
    if (ec) package.loadIssues.push_back({"shape", dir.string(), "", "", "cannot list the package: " + ec.message()});
    return package;
}

}  // namespace ore::contentcheck
