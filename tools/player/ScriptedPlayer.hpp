#pragma once
// ScriptedPlayer: plays the real game through the pointer, as a person would. Before every frame it either
// goes on with the gesture it is making (a tap is a press and a release two frames apart, a drag a press,
// moves over ten frames and a release), or, every few frames, looks at the screens and the world (read-only:
// open panels, the tutorial's hand, buttons, the units on the grid, the currencies) and picks what a player
// would do next:
//   1. a dialog of the tutorial waiting for a tap, or the tutorial's hand: tap (or drag a miner) where it
//   points;
//   2. a screen over the hub: its confirming button (claim, go, open, next...), else its close button;
//   3. an item or a barrel lying on the grid: tap it;
//   4. two equal miners: drag one onto the other; an idle miner: drag it next to the nearest ore;
//   5. a button over a unit (a forge's upgrade, a mineshaft's launch or collection, a finished chest's or
//   gate's
//      next-mine button): tap it;
//   6. the hub's summon button, when the grid has a free cell;
//   7. something of 3. or 4. under the hub's bars or past the screen's edge: pan it into view;
//   8. nothing: pan the camera up or down the mine.
// Targets are turned into window positions through the main camera (world) or the rectangles of the screen
// canvas (UI); only what lies on screen is touched. The events go into the engine as the host's own would.
//
// It counts what happens (levels and segments reached with the frame they were reached on, gold earned, the
// screens that opened, error lines logged) and calls the run stuck when neither the level, the segment, the
// gold nor the crew (its size or its best miner) has moved for `stuckSeconds` of game time. Summary() is the
// JSON the tool prints. Main thread only.
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/Game.hpp"
#include "framework/core/BNumber.hpp"
#include "platform/core/PlatformEvent.hpp"

namespace ore::player {

struct PlayerGoal {
    int level = 0;  // stop once this level (1-based, of the chapter) is reached; 0: never
    double stuckSeconds = 180;
    bool untilGameScene = false;  // stop on the first frame of the game scene (start-up measurements)
};

class ScriptedPlayer final : public app::GameDriver {
public:
    explicit ScriptedPlayer(PlayerGoal goal);
    ~ScriptedPlayer() override;

    void BeforeFrame(plat::Engine& engine, long frame) override;
    bool Done() const override { return reached_ || stuck_ || inGame_; }

    bool Stuck() const { return stuck_; }
    bool ReachedGoal() const { return reached_; }
    int Errors() const;
    nlohmann::json Summary(long frames) const;

private:
    struct Step {
        long frame;
        plat::PlatformEvent event;
    };
    void Observe(long frame);
    bool Decide(long frame);
    void Tap(glm::vec2 at, long frame);
    void Drag(glm::vec2 from, glm::vec2 to, long frame, int moves = 10);
    bool OnScreen(glm::vec2 p) const;

    bool TapTutorial(long frame);
    bool TapPanelButton(long frame);
    bool PickItem(long frame);
    bool MergeMiners(long frame);
    bool SendIdleMiner(long frame);
    bool TapWorldButton(long frame);
    bool Summon(long frame);
    bool Reveal(long frame);
    void Pan(long frame);

    PlayerGoal goal_;
    std::deque<Step> gesture_;
    class ErrorCounter;
    std::shared_ptr<ErrorCounter> errors_;

    // What the run reached.
    struct Reached {
        int chapter, level, segment;
        long frame;
    };
    std::vector<Reached> reached_at_;
    std::set<std::string> screens_;
    BNumber lastGold_;
    BNumber goldEarned_;
    bool started_ = false;
    long lastProgressFrame_ = 0;
    long lastSummonFrame_ = -1000;
    long lastWorldButtonFrame_ = -1000;
    int panDirection_ = 1;
    std::string lastStep_;
    int bestMiner_ = 0, mostMiners_ = 0;
    int taps_ = 0, drags_ = 0, merges_ = 0, picks_ = 0, summons_ = 0;
    bool reached_ = false;
    bool inGame_ = false;
    bool stuck_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace ore::player
