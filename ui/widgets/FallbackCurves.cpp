/*
 * Turns a JSON asset into two curves and remembers the outcome, good or bad, together with the
 * asset pointer it came from. Load asks the resource loader on every call but parses only when a
 * different pointer comes back. Parse errors travel as std::invalid_argument from ReadCurve
 * through FromAsset to Load, which then replaces both curves.
 */
#include "ui/widgets/FallbackCurves.hpp"

#include "framework/startup/ResourceLoader.hpp"
#include "platform/core/Log.hpp"

#include <stdexcept>
#include <string>

namespace ore {

namespace {

struct Cache {
    plat::AssetPtr asset;  // the asset the curves were read from
    FallbackCurves curves;
    bool loaded = false;
    bool warned = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

plat::Curve ReadCurve(const plat::AssetObject& asset, const char* field) {
    const nlohmann::json& j = asset.Json();
    if (!j.is_object() || !j.contains(field)) {
        throw std::invalid_argument(asset.Location() + ": missing curve \"" + field + "\"");
    }
    // Any parse error is rethrown as std::invalid_argument because that is the only type Load
    // catches; the new text adds the asset and the field.
    try {
        return plat::Curve::FromJson(j.at(field));
    } catch (const std::exception& e) {
        throw std::invalid_argument(asset.Location() + ": curve \"" + field + "\": " + e.what());
    }
}

}  // namespace

FallbackCurves FallbackCurves::FromAsset(const plat::AssetObject& asset) {
    if (asset.TypeName() != "FallbackCurves") {
        throw std::invalid_argument(asset.Location() + ": \"$type\" is \"" + asset.TypeName() +
                                    "\", not \"FallbackCurves\"");
    }
    FallbackCurves c;
    c.FastToSlow = ReadCurve(asset, "FastToSlow");
    c.SlowToFast = ReadCurve(asset, "SlowToFast");
    return c;
}

// The result refers to the static cache, so a later reload or ResetForTests changes what a held
// reference shows.
const FallbackCurves& FallbackCurves::Load() {
    Cache& cache = TheCache();
    plat::AssetPtr asset = ResourceLoader::LoadSO(kPackage, kLocation);
    // The pointer comparison alone is not enough: a missing asset is null, which equals the
    // cache's initial null, and the first call would return unset curves instead of the straight
    // lines.
    if (cache.loaded && asset == cache.asset) return cache.curves;
    cache.loaded = true;
    cache.asset = asset;
    std::string problem;
    if (asset) {
        try {
            cache.curves = FromAsset(*asset);
            return cache.curves;
        } catch (const std::invalid_argument& e) {
            problem = e.what();
        }
    } else {
        problem = std::string("asset not found: ") + kPackage + ":" + kLocation;
    }
    if (!cache.warned) {
        cache.warned = true;
        plat::Log::Error("FallbackCurves: {}; numbers roll linearly", problem);
    }
    cache.curves.FastToSlow = plat::Curve::Linear(0, 0, 1, 1);
    cache.curves.SlowToFast = plat::Curve::Linear(0, 0, 1, 1);
    return cache.curves;
}

void FallbackCurves::ResetForTests() {
    TheCache() = Cache{};
}

}  // namespace ore
