// Sheet text into the design tables: the first byte picks one of the shipped sheets, the rest replaces its
// text; the build either succeeds or fails with the table's ConfigError naming the sheet.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ConfigError.hpp"
#include "config/SheetLoader.hpp"
#include "config/Tables.hpp"
#include "platform/core/Log.hpp"

namespace {

const std::filesystem::path& SheetDir() {
    static const std::filesystem::path dir =
        std::filesystem::path(ORE_SOURCE_DIR) /
        "content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets";
    return dir;
}

const std::vector<std::string>& SheetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& file : std::filesystem::directory_iterator(SheetDir()))
            if (file.path().extension() == ".json") out.push_back(file.path().stem().string());
        std::sort(out.begin(), out.end());
        return out;
    }();
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    plat::LogCapture quiet;  // the tables log each failure; keep the fuzzer's output readable
    const std::string& target = SheetNames()[data[0] % SheetNames().size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const ore::SheetLoader shipped = ore::DirectorySheetLoader(SheetDir());
    const ore::SheetLoader loader = [&](std::string_view name) -> std::optional<std::string> {
        if (name == target) return text;
        return shipped(name);
    };
    try {
        ore::Tables tables(loader);
    } catch (const ore::ConfigError&) {
        // a broken sheet, named
    }
    return 0;
}
