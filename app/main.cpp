// orefall: the game's program. Opens a window when a display is there; --headless runs without one.
#include "platform/core/Log.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    }
    plat::Log::Info("orefall starting ({} frames)", frames);
    return 0;
}
