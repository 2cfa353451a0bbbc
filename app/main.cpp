// orefall: the game's program. Opens a window when a display is there; --headless runs without one.
//   --headless           run without a window (frames advance by 1/60 s each, as fast as the machine allows)
//   --frames N           stop after N frames
//   --seconds S          stop after S seconds of frame time
//   --data-dir DIR       where the player's data and the log file live
//                        (default: $XDG_DATA_HOME/orefall, else ~/.local/share/orefall)
//   --screenshot FILE    write the last frame as a PNG (headless: drawn off-screen at the window's size)
//   --screenshot-every N DIR  write a PNG into DIR every N frames
//   --content-dir DIR    the shipped content (resources/ and packages/), instead of the build's
//   --record-input FILE  write every pointer, key and focus event with its frame as JSON lines
//   --play-input FILE    feed such a track back through the host, frame by frame
//   (platform/input/InputTrack.hpp)
// Exit code 0 after a normal run, 2 on bad arguments, 1 when the data folder or the preferences store cannot
// be opened, the start-up meets a fatal error, an input track cannot be read or written, or the screenshot
// cannot be written.
#include "app/Game.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: orefall [--headless] [--frames N] [--seconds S] [--data-dir DIR] [--screenshot FILE]"
                 " [--content-dir DIR]\n"
                 "               [--screenshot-every N DIR] [--record-input FILE] [--play-input FILE]\n");
}

}  // namespace

int main(int argc, char** argv) {
    auto options = ore::app::ParseGameOptions(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    return ore::app::RunGame(*options);
}
