#pragma once
// The global window manager: the component (on the UI canvas object) under which the window containers of
// the layers live. Root() is the first one found in the loaded scenes, or nullptr.
#include "platform/scene/Component.hpp"
#include "platform/windows/Window.hpp"

namespace plat {

class GlobalWindowManager : public Component, public IWindowManager {
public:
    static GlobalWindowManager* Root();
};

// A window that holds windows: one per window layer, made under the global window manager at start-up.
class WindowContainer : public Window, public IWindowManager {
public:
    // A new inactive, stretched UI object named `name` under the manager's object, carrying a CanvasGroup and
    // the container; the
    // container is added to the manager. Show() activates it.
    static WindowContainer* Create(const std::string& name, GlobalWindowManager* manager);
};

}  // namespace plat
