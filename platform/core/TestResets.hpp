#pragma once
// TestResets: the one list of what is process-wide and must be put back between tests — singleton instances,
// Current() slots, injected clocks and sources, frame services. Each owner adds its reset once: the singleton
// bases when they make an instance, the rest through a registrar beside their definition
// (`const bool registered = plat::TestResets::Add(&Owner::ResetForTests);`). ResetAll runs every reset added
// so far: the AddFirst ones, then the rest, the latest added first, so a fixture that calls it starts from
// the same empty process whatever ran before it. Game code never calls ResetAll. Main thread only.
namespace plat {

class TestResets {
public:
    using Reset = void (*)();
    // Adds a reset once (the same function again is ignored). Returns true, to initialise a registrar.
    static bool Add(Reset reset);
    // For the services others hook into (the frame's hook table): reset before every Add-ed reset, so a reset
    // that hooks its owner in again finds the table already cleared.
    static bool AddFirst(Reset reset);
    static void ResetAll();
};

}  // namespace plat
