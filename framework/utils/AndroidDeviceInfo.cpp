/*
 * Reads memory and temperature figures by calling Java classes through the installed platform
 * bridge. SetBridge comes first; the figure methods then call Initialize themselves, which looks
 * up the shared handles once per bridge. Required turns a missing bridge into std::logic_error.
 */
#include "framework/utils/AndroidDeviceInfo.hpp"

#include <stdexcept>

#include "platform/core/Log.hpp"

namespace ore {
namespace {

std::shared_ptr<IPlatformBridge>& BridgeSlot() {
    static std::shared_ptr<IPlatformBridge> bridge;
    return bridge;
}

// Java int and long results arrive as different variant members, and both are widened here. Any
// other kind makes std::get throw std::bad_variant_access.
int64_t AsLong(const BridgeValue& v) {
    if (auto* l = std::get_if<int64_t>(&v)) return *l;
    return std::get<int32_t>(v);
}

}  // namespace

bool AndroidDeviceInfo::_initialized = false;
BridgeObject AndroidDeviceInfo::_currentActivity;
BridgeObject AndroidDeviceInfo::runtimeClass;
BridgeObject AndroidDeviceInfo::debugClass;
BridgeObject AndroidDeviceInfo::memoryInfo;

void AndroidDeviceInfo::SetBridge(std::shared_ptr<IPlatformBridge> bridge) {
    BridgeSlot() = std::move(bridge);
    // Cached handles came from the previous bridge, so the next Initialize has to look them up
    // again through the new one.
    _initialized = false;
    _currentActivity = runtimeClass = debugClass = memoryInfo = BridgeObject{};
}

IPlatformBridge* AndroidDeviceInfo::Bridge() {
    return BridgeSlot().get();
}

IPlatformBridge& AndroidDeviceInfo::Required() {
    if (!BridgeSlot()) throw std::logic_error("no platform bridge on this platform");
    return *BridgeSlot();
}

BridgeObject AndroidDeviceInfo::CurrentActivity(IPlatformBridge& bridge) {
    BridgeHandle player(bridge, bridge.FindClass(PlayerClass));
    return std::get<BridgeObject>(bridge.GetStatic(*player, "currentActivity"));
}

void AndroidDeviceInfo::Initialize() {
    if (_initialized) return;
    IPlatformBridge& bridge = Required();
    _currentActivity = CurrentActivity(bridge);
    runtimeClass = bridge.FindClass("java.lang.Runtime");
    debugClass = bridge.FindClass("android.os.Debug");
    memoryInfo = bridge.New("android.os.Debug$MemoryInfo", {});
    // Set last, so that a look-up that throws leaves the flag false and the next call starts over.
    _initialized = true;
}

int64_t AndroidDeviceInfo::GetAppUsedMemory() {
    Initialize();
    IPlatformBridge& bridge = Required();
    // The new handle is obtained before the old one is released; if FindClass throws, the cached
    // handle is still valid.
    BridgeObject fresh = bridge.FindClass("java.lang.Runtime");
    if (runtimeClass) bridge.Release(runtimeClass);
    runtimeClass = fresh;
    BridgeHandle runtime(bridge, std::get<BridgeObject>(bridge.CallStatic(runtimeClass, "getRuntime", {})));
    int64_t total = AsLong(bridge.Call(*runtime, "totalMemory", {}));
    int64_t free = AsLong(bridge.Call(*runtime, "freeMemory", {}));
    // Bytes to whole mebibytes, rounded down: a total of 50331648 with 20971520 free gives
    // 29360128 / 1048576 = 28.
    return (total - free) / 1'048'576;
}

float AndroidDeviceInfo::GetDeviceTemperature() {
    Initialize();
    IPlatformBridge& bridge = Required();
    BridgeHandle activity(bridge, CurrentActivity(bridge));
    BridgeHandle plugin(bridge, bridge.New(TemperaturePluginClass, {*activity}));
    return std::get<float>(bridge.Call(*plugin, "getBatteryTemperature", {}));
}

int64_t AndroidDeviceInfo::GetCurrentAppMemoryUsage() {
    // Tested before Initialize, which would throw without a bridge. Initialize stays outside the
    // try below, so its errors reach the caller instead of becoming -1.
    if (!Bridge()) return -1;
    Initialize();
    IPlatformBridge& bridge = Required();
    try {
        // getMemoryInfo fills the memoryInfo object passed to it, so this call must precede the
        // read of getTotalPrivateDirty. That figure is in kilobytes: 204800 gives 200.
        bridge.CallStatic(debugClass, "getMemoryInfo", {memoryInfo});
        int64_t kb = AsLong(bridge.Call(memoryInfo, "getTotalPrivateDirty", {}));
        return kb / 1024;
    } catch (const std::exception& e) {
        plat::Log::Error(std::string("获取内存信息失败: ") + e.what());
        return -1;
    }
}

}  // namespace ore
