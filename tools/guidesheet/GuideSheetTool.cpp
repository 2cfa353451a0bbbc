/*
 * Writes the groups of a tutorial asset out as CSV sheets, or gathers sheets into one asset.
 * RunGuideSheetTool picks the direction from the first argument. Both directions read and check
 * all their input before they write, and the first fault is put on err and ends the run with 1.
 */
#include "tools/guidesheet/GuideSheetTool.hpp"

#include "guide/CsvUtil.hpp"
#include "guide/GuidanceConfigJson.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ore::tools {

namespace {

namespace fs = std::filesystem;
using Lintor::CsvUtil;
using Lintor::GuidanceConfig;

bool ReadFile(const fs::path& path, std::string& text, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << path.string() << ": cannot be read\n";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool WriteFile(const fs::path& path, const std::string& text, std::ostream& err) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a failed open, because writing to an unopened stream leaves it in a failed
    // state.
    if (!out) {
        err << path.string() << ": cannot be written\n";
        return false;
    }
    return true;
}

// A group id becomes a file name only when it is a plain name.
bool PlainName(const std::string& id) {
    // Both names consist of dots, which the loop below lets through, so they are refused by name.
    // A slash fails the loop, so a sheet stays inside the output folder.
    if (id.empty() || id == "." || id == "..") return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

int ToSheets(const fs::path& asset, const fs::path& outDir, std::ostream& out, std::ostream& err) {
    std::string text;
    if (!ReadFile(asset, text, err)) return 1;
    std::vector<GuidanceConfig> groups;
    try {
        groups = Lintor::GuidanceConfigsFromJson(nlohmann::json::parse(text), asset.string());
    } catch (const std::exception& e) {
        err << asset.string() << ": " << e.what() << "\n";
        return 1;
    }
    // A loop of its own, so a bad id in the last group is found before the first sheet is written.
    for (const GuidanceConfig& g : groups) {
        if (!PlainName(g.groupId)) {
            err << asset.string() << ": group id \"" << g.groupId << "\" is not a plain file name\n";
            return 1;
        }
    }
    std::error_code ec;
    // ec is not read: without the folder the first WriteFile fails and reports it.
    fs::create_directories(outDir, ec);
    for (const GuidanceConfig& g : groups) {
        const fs::path sheet = outDir / (g.groupId + ".csv");
        if (!WriteFile(sheet, CsvUtil::ExportToCsv(g), err)) return 1;
        out << sheet.string() << ": " << g.steps.size() << " steps\n";
    }
    return 0;
}

int ToConfig(const fs::path& asset, const std::vector<std::string>& sheets, std::ostream& out,
             std::ostream& err) {
    std::vector<GuidanceConfig> groups;
    // Groups are gathered in the order of the sheets on the command line.
    for (const std::string& file : sheets) {
        std::string text, error;
        if (!ReadFile(file, text, err)) return 1;
        auto config = CsvUtil::ImportFromCsv(text, &error);
        if (!config) {
            err << file << ": " << error << "\n";
            return 1;
        }
        groups.push_back(std::move(*config));
    }
    if (!WriteFile(asset, Lintor::GuidanceConfigsToJson(groups).dump(2) + "\n", err)) return 1;
    out << asset.string() << ": " << groups.size() << " groups\n";
    return 0;
}

}  // namespace

int RunGuideSheetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const char* usage =
        "usage: orefall-guidesheet to-sheets <config.asset> <out-dir>\n"
        "       orefall-guidesheet to-config <out.asset> <sheet.csv>...\n";
    // args starts after the program name. The size is tested before args[0] is read, and to-config
    // takes every argument from index 2 on as a sheet.
    if (args.size() == 3 && args[0] == "to-sheets") return ToSheets(args[1], args[2], out, err);
    if (args.size() >= 3 && args[0] == "to-config")
        return ToConfig(args[1], std::vector<std::string>(args.begin() + 2, args.end()), out, err);
    err << usage;
    return 2;
}

}  // namespace ore::tools
