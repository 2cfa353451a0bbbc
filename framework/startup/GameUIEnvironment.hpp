#pragma once
// The game UI's start-up: InitializeGame (hooked after the code loads) registers, for the life of the
// process, the handler of InitializePackageSuccessMessage on the global typed event bus that opens the Logo
// panel at level View without panel data.
namespace ore {

class GameUIEnvironment {
public:
    static void InitializeGame();
};

}  // namespace ore
