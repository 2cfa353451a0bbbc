#pragma once
// Points the design-data entry at the sheets shipped in the default package, for tests of the rules over
// them.
#include <filesystem>

#include "config/Benrow.hpp"

namespace ore::test {

inline std::filesystem::path ShippedSheetsDir() {
    return std::filesystem::path(ORE_SOURCE_DIR) /
           "content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets";
}

inline void UseShippedTables() {
    Benrow::ResetForTests();
    Benrow::SetLoader(DirectorySheetLoader(ShippedSheetsDir()));
    Benrow::Load();
}

}  // namespace ore::test
