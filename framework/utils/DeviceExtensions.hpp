#pragma once
// Facts about the device and the running program, for diagnostics and reports. With a platform bridge
// installed (a phone, see AndroidDeviceInfo) the version, name, memory and temperature come from the
// platform; on a desktop the version is the program's own, the name is "UNKOWUN", used memory is the
// process's resident size from /proc and the temperature is -1. Hardware figures come from /proc and
// /sys; the render settings (graphics device, quality, anti-aliasing, frame rate) are what the renderer
// and start-up put into EngineFacts(). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace ore {

struct EngineDeviceFacts {
    std::string graphicsDeviceName = "Null Device";  // headless until a renderer fills it
    int graphicsMemorySize = 0;                      // MB
    int graphicsShaderLevel = 0;
    int currentQualityLevel = 0;
    std::vector<std::string> qualityLevelNames{"Default"};
    int textureMipmapLimit = 0;
    int antiAliasing = 0;
    int targetFrameRate = -1;  // -1: the platform's default pacing
};

class DeviceExtensions {
public:
    static std::string GetInstallVersion();
    static std::string GetDeviceName();
    // "{0:0.##} {1}" over B, KB, MB, GB, TB (1024 steps, growing in TB past that).
    static std::string FormatMemorySize(int64_t bytes);
    static std::string GetDeviceModel();
    static std::string GetProcessorType();
    static int GetProcessorCount();
    static std::string GetGraphicsDeviceName();
    static int GetSystemMemorySize();  // MB
    static int GetGraphicsMemorySize();
    static int GetGraphicsShaderLevel();
    static int GetCurrentQualityLevel();
    static std::string GetQualityLevelName();
    static int GetTextureQuality();
    static int GetAntiAliasing();
    // The target frame rate (the name is historical: it is not a queue length).
    static int GetMaxQueuedFrames();
    static void Initialize();
    static int64_t GetAppUsedMemory();  // MB
    static float GetDeviceTemperature();

    static EngineDeviceFacts& EngineFacts();
    // The program's version text (set by start-up; the build's version by default).
    static void SetApplicationVersion(std::string version);
};

}  // namespace ore
