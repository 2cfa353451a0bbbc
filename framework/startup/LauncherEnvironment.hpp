#pragma once
// The launcher: runs once after the first scene has loaded (its objects awake). It keeps the launcher root
// "[Dravik.Framework.Launcher]" (the main camera's parent, or an instance of the built-in template
// "UI/Launcher/Launcher" when no object is tagged "MainCamera"), builds the window framework's services and
// one window container per window layer under the global window manager, reads the cameras and canvases by
// tag, builds the panel root and its level parents on the UI canvas (sharing the window containers when they
// exist) and publishes LaunchCompleteMessage (Sender = the environment's driver) on the messenger.
//
// Fatal start-up errors (std::runtime_error): a main camera without a parent, no object tagged "MainCamera"
// after the launcher template, no "UICanvas" object while the panel kit is on, a missing launcher template.
// A second InitializeLauncher returns silently. Main thread only.
namespace ore {

class LauncherEnvironment {
public:
    static constexpr const char* LauncherName = "[Dravik.Framework.Launcher]";
    static constexpr const char* LauncherTemplate = "UI/Launcher/Launcher";

    static void InitializeLauncher();
    static bool IsInitialized();

    static void InitializeMvvmFramework();
    static void InitializeMvvmPreferences();
    static void InitializeMvvmViewportContainer();
    static void InitializeDravikFramework();
    static void InitializePanelKitViewportContainer();

    static void ResetForTests();
};

}  // namespace ore
