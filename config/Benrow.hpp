#pragma once
// The static entry to the design data. Tables() gives the current holder, building it on first use; Load()
// and Preload() always build a new holder and make it current only when the whole build succeeded (a failed
// build leaves the current holder as it was, none at first, so the next Tables() tries again from the first
// sheet). Whatever a reader kept from a replaced holder stays valid. Main thread only.
//
// The sheets come from the loader installed with SetLoader (start-up installs one over the asset package:
// SetLoader(AssetSheetLoader(...))). With none installed every sheet is missing and a build fails.
#include "config/SheetLoader.hpp"
#include "config/Tables.hpp"

#include <memory>

namespace ore {

class Benrow {
public:
    static std::shared_ptr<const ore::Tables> Tables();
    static void Load();
    static void Preload();

    // Replaces the loader used by later builds (the current holder is kept).
    static void SetLoader(SheetLoader loader);
    // Drops the holder and the loader.
    static void ResetForTests();
};

}  // namespace ore
