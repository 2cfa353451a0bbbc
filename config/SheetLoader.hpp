#pragma once
// Where the design sheets come from. A SheetLoader turns a sheet name ("Level_TbChapter") into the sheet's
// bytes (UTF-8 JSON text), or nullopt when the sheet asset does not exist; the tables parse the bytes
// themselves. Strings with SIMDJSON_PADDING spare capacity are parsed without a copy.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ore {

using SheetLoader = std::function<std::optional<std::string>(std::string_view sheetName)>;

// Loads a text asset of the package "DefaultPackage" by location; nullopt when there is no such asset.
using TextAssetLoader = std::function<std::optional<std::string>(std::string_view location)>;

// "Assets/MorvaneAssets/Packages/Sheets/" + name + ".json": the location of a sheet in the package.
std::string SheetLocation(std::string_view sheetName);

// Sheets through the asset package: each sheet is loaded from SheetLocation(name) with the given function
// (wire it to the resource loader's synchronous text load from "DefaultPackage").
SheetLoader AssetSheetLoader(TextAssetLoader loadText);

// Sheets as files "<directory>/<name>.json" (a package's Sheets folder). Only the fixed sheet names are asked
// for; a name with anything but letters, digits and '_' is refused as missing.
SheetLoader DirectorySheetLoader(std::filesystem::path directory);

}  // namespace ore
