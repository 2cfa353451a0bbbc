#pragma once
// FallbackCurves: the shared pacing curves of the interface, a configuration asset of the default package
// ("$type": "FallbackCurves") with two curves over time 0..1: FastToSlow (quick at first, settling on its
// end; rolling numbers use it) and SlowToFast. Each is a curve in the form plat::Curve reads.
//
// Load gives the asset's curves when the asset is there and sound; a missing or malformed asset is logged
// once per process (until ResetForTests) and gives straight lines from (0, 0) to (1, 1), so callers never
// fail on it. The parsed curves are kept for as long as the package gives back the same asset. Main thread.
#include "platform/assets/AssetObject.hpp"
#include "platform/core/Curve.hpp"

namespace ore {

struct FallbackCurves {
    static constexpr const char* kPackage = "DefaultPackage";
    static constexpr const char* kLocation =
        "Assets/MorvaneAssets/Packages/Common/Data/Curves/FallbackCurves.asset";

    plat::Curve FastToSlow;
    plat::Curve SlowToFast;

    // The curves of a "FallbackCurves" asset; std::invalid_argument naming the asset and the field when the
    // asset is of another type or a curve is missing or malformed.
    static FallbackCurves FromAsset(const plat::AssetObject& asset);
    static const FallbackCurves& Load();
    static void ResetForTests();
};

}  // namespace ore
