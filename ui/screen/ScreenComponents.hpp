#pragma once
// Registers the screens, cells and components of the user interface's core (the screen contract's system
// panels and tips, toasts, timers, switch buttons, unlock widgets, fly effects, layouts, the hot-update
// window) for the panel kit and for documents. Call once at start-up, before the first template loads;
// calling again is harmless.
namespace ore {

void RegisterScreenComponents();

}  // namespace ore
