#pragma once
// The game's run: opens the data folder and the preferences store, chooses the host (a window, else
// headless), registers the game's components and services, starts from the launch scene and steps frames
// until the player quits, a limit is reached or the driver says it is done; then takes the screenshot and
// says goodbye (the stores commit). The program (main.cpp) and the scripted player (tools/player) both run
// the game through it.
//
// A driver sees the engine before every frame: it may read the scene and the models and inject the pointer
// events a player would make (never call the game's commands). Exit codes: 0 after a normal run, 1 when the
// data folder or the preferences store cannot be opened, the start-up meets a fatal error, an input track
// cannot be read or written, or a screenshot cannot be written.
#include <functional>
#include <optional>
#include <string>

namespace plat {
class Engine;
}

namespace ore::app {

struct GameOptions {
    bool headless = false;
    long frames = -1;     // stop after N frames (-1: no limit)
    double seconds = -1;  // stop after S seconds of real time (-1: no limit)
    std::string dataDir;  // empty: the default data folder
    std::string screenshot;
    long screenshotEvery = 0;  // with screenshotDir: a PNG every N frames
    std::string screenshotDir;
    std::string contentDir;
    std::string recordInput;
    std::string playInput;
};

class GameDriver {
public:
    virtual ~GameDriver() = default;
    // Before frame `frame` (0-based) is stepped.
    virtual void BeforeFrame(plat::Engine& engine, long frame) = 0;
    // True ends the run after the frame just stepped.
    virtual bool Done() const { return false; }
};

// Reads the program's options (main.cpp lists them). `extra` may take an argument the game does not know: it
// gets argv and the index, advances the index past what it used and returns true. nullopt for a bad command
// line.
using ExtraOption = std::function<bool(int argc, char** argv, int& i)>;
std::optional<GameOptions> ParseGameOptions(int argc, char** argv, const ExtraOption& extra = {});

// The data folder used when none is given: $XDG_DATA_HOME/orefall, else ~/.local/share/orefall.
std::string DefaultDataDir();

int RunGame(const GameOptions& options, GameDriver* driver = nullptr);

}  // namespace ore::app
