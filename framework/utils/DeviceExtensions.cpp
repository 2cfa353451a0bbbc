/*
 * Answers questions about the device and the program from the platform bridge, from /proc and /sys
 * files, and from the shared EngineFacts record. Methods that can use the bridge ask for it on
 * each call and fall back to local data when there is none. The files are read afresh every time,
 * and a value that cannot be read becomes a fallback instead of an exception. The version text and
 * EngineFacts are process-wide and writable, so the getters return whatever was stored last.
 */
#include "framework/utils/DeviceExtensions.hpp"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "framework/utils/AndroidDeviceInfo.hpp"

#ifndef ORE_APP_VERSION
// Default for builds that define no version; SetApplicationVersion can still replace it at run
// time.
#define ORE_APP_VERSION "0.1.0"
#endif

namespace ore {
namespace {

std::string& ApplicationVersion() {
    static std::string version = ORE_APP_VERSION;
    return version;
}

std::string Trim(std::string s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    // Blank text has no first character to keep, and substr would throw if given npos as its
    // start.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The value after "key:" on the first matching line of a /proc file, or empty.
std::string ProcValue(const char* file, std::string_view key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size()) {
            size_t colon = line.find(':', key.size());
            // Only blanks may stand between key and colon, so "model name : X" matches "model
            // name", while a longer key that merely starts the same way does not.
            if (colon != std::string::npos && Trim(line.substr(key.size(), colon - key.size())).empty())
                return Trim(line.substr(colon + 1));
        }
    }
    return "";
}

int64_t ProcKilobytes(const char* file, std::string_view key) {
    std::string v = ProcValue(file, key);
    try {
        // stoll stops at the first character that is not part of the number, so the unit is
        // ignored. Missing or unparsable text counts as 0.
        return v.empty() ? 0 : std::stoll(v);  // "123456 kB"
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

std::string DeviceExtensions::GetInstallVersion() {
    IPlatformBridge* bridge = AndroidDeviceInfo::Bridge();
    if (!bridge) return ApplicationVersion();
    // Each step needs the handle from an earlier one: player class, current activity, package
    // manager, then the package info that holds versionName.
    BridgeHandle player(*bridge, bridge->FindClass(AndroidDeviceInfo::PlayerClass));
    BridgeHandle activity(*bridge, std::get<BridgeObject>(bridge->GetStatic(*player, "currentActivity")));
    BridgeHandle manager(*bridge, std::get<BridgeObject>(bridge->Call(*activity, "getPackageManager", {})));
    std::string name = std::get<std::string>(bridge->Call(*activity, "getPackageName", {}));
    BridgeHandle info(*bridge,
                      std::get<BridgeObject>(bridge->Call(*manager, "getPackageInfo", {name, int32_t{0}})));
    return std::get<std::string>(bridge->Get(*info, "versionName"));
}

std::string DeviceExtensions::GetDeviceName() {
    IPlatformBridge* bridge = AndroidDeviceInfo::Bridge();
    if (!bridge) return "UNKOWUN";
    BridgeHandle build(*bridge, bridge->FindClass("android.os.Build"));
    std::string manufacturer = std::get<std::string>(bridge->GetStatic(*build, "MANUFACTURER"));
    std::string model = std::get<std::string>(bridge->GetStatic(*build, "MODEL"));
    // A model that already starts with the manufacturer is returned alone: "Acme" with "Acme X1"
    // gives "Acme X1", and so does "Acme" with "X1".
    if (model.rfind(manufacturer, 0) == 0) return model;
    return manufacturer + " " + model;
}

std::string DeviceExtensions::FormatMemorySize(int64_t bytes) {
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    // 1536 bytes go round once and end as 1.5 with unit KB. Negative sizes never enter the loop
    // and stay in B.
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    // Two decimals at most, halves away from zero, trailing zeros dropped.
    std::string text = fmt::format("{:.2f}", std::round(value * 100) / 100);
    while (text.back() == '0') text.pop_back();
    // Two decimals are printed each time, so the zero trimming stops at the point at the latest:
    // "200.00" becomes "200." and then "200".
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text + " " + units[unit];
}

std::string DeviceExtensions::GetDeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // If the file cannot be opened, model stays empty and the fallback name is returned.
    std::getline(in, model);
    model = Trim(model);
    return model.empty() ? "Linux PC" : model;
}

std::string DeviceExtensions::GetProcessorType() {
    std::string name = ProcValue("/proc/cpuinfo", "model name");
    return name.empty() ? "Unknown" : name;
}

int DeviceExtensions::GetProcessorCount() {
    // The standard library may report 0 when the count is unknown, and that 0 is passed on.
    return static_cast<int>(std::thread::hardware_concurrency());
}
std::string DeviceExtensions::GetGraphicsDeviceName() {
    return EngineFacts().graphicsDeviceName;
}
int DeviceExtensions::GetSystemMemorySize() {
    // /proc/meminfo counts in kB, so 16384000 becomes 16000 MB.
    return static_cast<int>(ProcKilobytes("/proc/meminfo", "MemTotal") / 1024);
}
int DeviceExtensions::GetGraphicsMemorySize() {
    return EngineFacts().graphicsMemorySize;
}
int DeviceExtensions::GetGraphicsShaderLevel() {
    return EngineFacts().graphicsShaderLevel;
}
int DeviceExtensions::GetCurrentQualityLevel() {
    return EngineFacts().currentQualityLevel;
}

std::string DeviceExtensions::GetQualityLevelName() {
    const EngineDeviceFacts& f = EngineFacts();
    // Level and names are stored independently, so an index outside the list gives an empty name.
    if (f.currentQualityLevel < 0 || static_cast<size_t>(f.currentQualityLevel) >= f.qualityLevelNames.size())
        return "";
    return f.qualityLevelNames[static_cast<size_t>(f.currentQualityLevel)];
}

int DeviceExtensions::GetTextureQuality() {
    return EngineFacts().textureMipmapLimit;
}
int DeviceExtensions::GetAntiAliasing() {
    return EngineFacts().antiAliasing;
}
int DeviceExtensions::GetMaxQueuedFrames() {
    return EngineFacts().targetFrameRate;
}

void DeviceExtensions::Initialize() {
    if (AndroidDeviceInfo::Bridge()) AndroidDeviceInfo::Initialize();
}

int64_t DeviceExtensions::GetAppUsedMemory() {
    if (AndroidDeviceInfo::Bridge()) return AndroidDeviceInfo::GetAppUsedMemory();
    // From kB to bytes to whole MB, rounding down: 204900 kB gives 200.
    return ProcKilobytes("/proc/self/status", "VmRSS") * 1024 / 1'048'576;
}

float DeviceExtensions::GetDeviceTemperature() {
    if (AndroidDeviceInfo::Bridge()) return AndroidDeviceInfo::GetDeviceTemperature();
    return -1;
}

EngineDeviceFacts& DeviceExtensions::EngineFacts() {
    // Returned by mutable reference, so a write through it shows in the next getter call.
    static EngineDeviceFacts facts;
    return facts;
}

void DeviceExtensions::SetApplicationVersion(std::string version) {
    ApplicationVersion() = std::move(version);
}

}  // namespace ore
