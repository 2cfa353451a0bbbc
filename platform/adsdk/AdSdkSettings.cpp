/*
 * Turns JSON into ad SDK settings on top of the struct's own defaults; LoadFile reads and parses
 * the file and catches what the parser or FromJson throws.
 */
#include "platform/adsdk/AdSdkSettings.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Files.hpp"
#include "platform/core/Log.hpp"

namespace plat {

AdSdkSettings AdSdkSettings::FromJson(const nlohmann::json& j) {
    AdSdkSettings s;
    // Each lookup passes the current default as its fallback, so the defaults are stated only in
    // the struct.
    s.initSeconds = j.value("initSeconds", s.initSeconds);
    s.loadSeconds = j.value("loadSeconds", s.loadSeconds);
    s.fillRate = j.value("fillRate", s.fillRate);
    s.failLoads = j.value("failLoads", s.failLoads);
    s.failDisplays = j.value("failDisplays", s.failDisplays);
    s.adSeconds = j.value("adSeconds", s.adSeconds);
    s.rewardsPerShow = j.value("rewardsPerShow", s.rewardsPerShow);
    s.focusEvents = j.value("focusEvents", s.focusEvents);
    s.seed = j.value("seed", s.seed);
    return s;
}

AdSdkSettings AdSdkSettings::LoadFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a failed check return false instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
    try {
        const auto text = ReadFileBytes(path);
        if (!text) throw std::runtime_error("cannot be read");
        // One member of the wrong type discards the whole file, not just that member.
        return FromJson(nlohmann::json::parse(*text));
    } catch (const std::exception& e) {
        Log::Error("[AdSdk] cannot read the settings {}: {}; using the defaults", path, e.what());
        return {};
    }
}

}  // namespace plat
