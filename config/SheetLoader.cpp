/*
 * Turns a sheet name into JSON text, either through a supplied asset function or from files in a
 * directory. Each returned closure owns what it was given, so it can outlive the call that made
 * it.
 */
#include "config/SheetLoader.hpp"

#include <simdjson.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <utility>

namespace ore {

namespace {

// A name with '.' or a path separator fails here, so a sheet name cannot lead out of the
// directory.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

}  // namespace

std::string SheetLocation(std::string_view sheetName) {
    std::string location = "Assets/MorvaneAssets/Packages/Sheets/";
    location += sheetName;
    location += ".json";
    return location;
}

SheetLoader AssetSheetLoader(TextAssetLoader loadText) {
    return [loadText = std::move(loadText)](std::string_view sheetName) -> std::optional<std::string> {
        return loadText(SheetLocation(sheetName));
    };
}

SheetLoader DirectorySheetLoader(std::filesystem::path directory) {
    return [directory = std::move(directory)](std::string_view sheetName) -> std::optional<std::string> {
        if (!IsPlainName(sheetName)) return std::nullopt;
        std::filesystem::path file = directory / (std::string(sheetName) + ".json");
        // Opening at the end makes tellg give the file size, so seekg(0) must precede the read.
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        if (!in) return std::nullopt;
        std::streamoff size = in.tellg();
        if (size < 0) return std::nullopt;
        std::string text;
        // Resizing keeps the reserved capacity, so the padding stays spare; an empty file gives
        // empty text, not nullopt.
        text.reserve(static_cast<std::size_t>(size) + simdjson::SIMDJSON_PADDING);
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(text.data(), size)) return std::nullopt;
        return text;
    };
}

}  // namespace ore
