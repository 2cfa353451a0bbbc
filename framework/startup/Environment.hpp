#pragma once
// The core environment: process-wide start-up state. Initialize (hooked after the code loads) creates the
// kept driver object "[Dravik.Framework.Environment]", loads the core settings from the built-in resource
// "DravikSettings" (required: missing settings raise "asset not found: Resources:DravikSettings") and starts
// the support kits. The launcher fills the cameras, canvases and the window manager. A second Initialize logs
// a warning and changes nothing. The thread that runs Initialize is the main thread of the main-thread
// dispatcher. Main thread only; ResetForTests forgets everything.
#include "framework/startup/SettingsData.hpp"
#include "framework/utils/StateMachine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/windows/GlobalWindowManager.hpp"
#include "platform/windows/Messenger.hpp"

#include <memory>
#include <mutex>
#include <string>

namespace ore {

class Environment {
public:
    static constexpr const char* Version = "1.0.0";
    static constexpr const char* Build = "20240627";
    static constexpr const char* Name = "Dravik Framework";
    static constexpr const char* DriverName = "[Dravik.Framework.Environment]";

    static void Initialize();

    static bool IsInitialized();
    static bool IsPlaying();
    static const std::string& DataPath();
    static const std::string& CachePath();
    static std::mutex& Lock();
    static plat::GameObject* Driver();
    static plat::Messenger& Messenger() { return plat::Messenger::Default(); }
    static const SettingsData& Settings();
    static ore::StateMachine* Machine();

    static plat::GlobalWindowManager* WindowManager();
    static void SetWindowManager(plat::GlobalWindowManager* manager);
    static plat::Camera* MainCamera();
    static void SetMainCamera(plat::Camera* camera);
    static plat::Camera* UICamera();
    static void SetUICamera(plat::Camera* camera);
    static plat::Canvas* UICanvas();
    static void SetUICanvas(plat::Canvas* canvas);
    static plat::Canvas* WorldCanvas();
    static void SetWorldCanvas(plat::Canvas* canvas);
    static plat::Canvas* DefaultCanvas();
    static void SetDefaultCanvas(plat::Canvas* canvas);

    static void ResetForTests();

private:
    static void InitializeSupportKits();
};

}  // namespace ore
