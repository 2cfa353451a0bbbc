// orefall-player: runs the game headless and plays it through the pointer (ScriptedPlayer.hpp), then prints a
// JSON summary on standard output.
//   orefall-player [game options, see the game's --help] [--until-level N | --whole-chapter]
//                  [--stuck-seconds S] [--summary FILE] [--no-errands]
// The game runs headless unless --window is given. Exit code 0 when the run ended without an error line and
// without getting stuck (and reached --until-level, or finished the chapter's last level with
// --whole-chapter, when asked); 3 when it got stuck or missed its goal; 4 when an error line was logged; the
// game's own exit code when the game failed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/Game.hpp"
#include "tools/player/ScriptedPlayer.hpp"

int main(int argc, char** argv) {
    ore::player::PlayerGoal goal;
    std::string summaryFile;
    bool window = false;
    auto options = ore::app::ParseGameOptions(argc, argv, [&](int n, char** v, int& i) {
        const std::string_view a = v[i];
        if (a == "--window") return window = true;
        if (a == "--until-game-scene") return goal.untilGameScene = true;
        if (a == "--no-errands") return !(goal.errands = false);
        if (a == "--whole-chapter") return goal.chapter = true;
        if (i + 1 >= n) return false;
        if (a == "--until-level") return (goal.level = std::atoi(v[++i])) > 0;
        if (a == "--stuck-seconds") return (goal.stuckSeconds = std::atof(v[++i])) > 0;
        if (a == "--summary") return !(summaryFile = v[++i]).empty();
        return false;
    });
    if (!options) {
        std::fprintf(
            stderr,
            "usage: orefall-player [--until-level N | --whole-chapter] [--stuck-seconds S] [--summary FILE] "
            "[--until-game-scene] [--no-errands] [--window]"
            " [game options: --frames N --seconds S --data-dir DIR --screenshot FILE ...]\n");
        return 2;
    }
    options->headless = !window;
    ore::player::ScriptedPlayer player(goal);
    long frames = 0;
    struct Counting final : ore::app::GameDriver {
        ore::player::ScriptedPlayer& p;
        long& frames;
        Counting(ore::player::ScriptedPlayer& player, long& n) : p(player), frames(n) {}
        void BeforeFrame(plat::Engine& e, long f) override {
            frames = f + 1;
            p.BeforeFrame(e, f);
        }
        bool Done() const override { return p.Done(); }
    } driver(player, frames);
    const int code = ore::app::RunGame(*options, &driver);
    const auto summary = player.Summary(frames).dump(1);
    std::cout << summary << std::endl;
    if (!summaryFile.empty()) std::ofstream(summaryFile) << summary << "\n";
    if (code != 0) return code;
    if (goal.untilGameScene) return player.Done() ? 0 : 3;  // a start-up measurement: it got there or not
    if (player.Errors() > 0) return 4;
    if (player.Stuck() || ((goal.level > 0 || goal.chapter) && !player.ReachedGoal())) return 3;
    return 0;
}
