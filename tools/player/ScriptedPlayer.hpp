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
//   4. an idle miner: drag it onto the nearest free cell beside something to dig; two equal miners that
//   merge: drag one onto the other;
//   5. a button over a unit (a mineshaft's launch first, then a finished chest's or gate's next-mine button,
//   a collection, a forge's upgrade): tap it; a segment's way on waits until its mineshafts are launched (the
//   level's chest asks for all of them);
//   6. the hub's summon button, when the grid has a free cell; now and then an errand on the hub (spin the
//   wheel, look into the piggy bank, buy in the store, upgrade a card), which for a while lets it tap the
//   buttons that errand needs (also those that spend gems);
//   7. a mineshaft waiting for its launch, the way on, an item or an idle miner under the hub's bars or past
//   the screen's edge: pan it into view;
//   8. nothing: pan the camera up or down the mine.
// Targets are turned into window positions through the main camera (world) or the rectangles of the screen
// canvas (UI); only what lies on screen is touched. The events go into the engine as the host's own would.
//
// It counts what happens (levels and segments reached with the frame they were reached on, the frame the
// chapter's last level was finished on, gold earned, the screens that opened, error lines logged) and calls
// the run stuck when neither the level, the segment, the gold nor the crew (its size or its best miner) has
// moved for `stuckSeconds` of game time. Summary() is the JSON the tool prints. Main thread only.
#include <deque>
#include <map>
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
    int level = 0;         // stop once this level (1-based, of the chapter) is reached; 0: never
    bool chapter = false;  // stop once the last level of the chapter is finished
    double stuckSeconds = 180;
    bool untilGameScene = false;  // stop on the first frame of the game scene (start-up measurements)
    bool errands = true;          // run the errands on the hub (the wheel, the piggy bank, the store, a card)
};

class ScriptedPlayer final : public app::GameDriver {
public:
    explicit ScriptedPlayer(PlayerGoal goal);
    ~ScriptedPlayer() override;

    void BeforeFrame(plat::Engine& engine, long frame) override;
    bool Done() const override { return reached_ || stuck_ || inGame_; }

    bool Stuck() const { return stuck_; }
    bool ReachedGoal() const { return reached_; }
    bool FinishedChapter() const { return chapterFinishedFrame_ >= 0; }
    int Errors() const;
    nlohmann::json Summary(long frames) const;
    nlohmann::json ErrandsSummary() const;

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
    bool GivenUp(const void* target, long frame, long forgetAfter = 900);
    void Tried(const void* target, long frame);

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
    struct Attempt {
        int count = 0;
        long last = 0;
    };
    std::map<const void*, Attempt> attempts_;
    // What the player is about on the screens: the words of the buttons it looks for first, and those it
    // leaves alone. By default it never spends gems or watches an ad.
    struct Errand {
        std::string name;
        std::vector<std::string> wanted;
        std::vector<std::string> avoid{"buy", "gem", "adbtn", "ads", "double", "store", "shop", "offer"};
        long until = 0;
        int scrolls = 0;
    };
    Errand errand_;
    // Errands on the hub, each run until it is done (or tried three times): the free wheel spin, a look into
    // the piggy bank, a purchase in the store, a card upgrade. One at a time, when no screen is open.
    struct ErrandState {
        int tries = 0;
        bool done = false;
        std::string start;  // what the done test compares with
    };
    std::map<std::string, ErrandState> errands_;
    long nextErrandFrame_ = 0;
    bool StartErrand(long frame);
    void CheckErrand(long frame);
    int taps_ = 0, drags_ = 0, merges_ = 0, picks_ = 0, summons_ = 0;
    bool reached_ = false;
    long chapterFinishedFrame_ = -1;
    bool inGame_ = false;
    bool stuck_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace ore::player
