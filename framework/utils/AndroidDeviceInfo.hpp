#pragma once
// Device figures read through the platform bridge on a phone: used heap and private memory of the process
// and the battery temperature (through the platform plug-in "com.dravik.temperature.TemperaturePlugin",
// constructed with the current activity, answering "getBatteryTemperature"). The platform handles it keeps
// are filled once by Initialize. Without a bridge GetCurrentAppMemoryUsage gives -1; the others need one.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/utils/IPlatformBridge.hpp"

namespace ore {

class AndroidDeviceInfo {
public:
    // The platform class whose static field "currentActivity" holds the running activity.
    static constexpr const char* PlayerClass = "com.dravik.player.GamePlayerActivity";
    static constexpr const char* TemperaturePluginClass = "com.dravik.temperature.TemperaturePlugin";

    static void Initialize();
    static int64_t GetAppUsedMemory();
    static float GetDeviceTemperature();
    static int64_t GetCurrentAppMemoryUsage();

    // The bridge in use (nullptr on a desktop). Setting it forgets the cached handles.
    static void SetBridge(std::shared_ptr<IPlatformBridge> bridge);
    static IPlatformBridge* Bridge();

private:
    static IPlatformBridge& Required();
    static BridgeObject CurrentActivity(IPlatformBridge& bridge);

    static bool _initialized;
    static BridgeObject _currentActivity;
    static BridgeObject runtimeClass;
    static BridgeObject debugClass;
    static BridgeObject memoryInfo;
};

}  // namespace ore
