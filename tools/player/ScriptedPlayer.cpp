#include "tools/player/ScriptedPlayer.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "guide/Finger.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/panels/UIPanel.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "state/ChapterHandler.hpp"
#include "state/CurrencyModel.hpp"
#include "state/RuntimeApp.hpp"
#include "state/TutorialServices.hpp"
#include "state/home/HomeModel.hpp"
#include "ui/sceneui/ChestInGameUI.hpp"
#include "ui/sceneui/GateChestInGameUI.hpp"
#include "ui/sceneui/MineshaftUI.hpp"
#include "ui/sceneui/NextMineUI.hpp"
#include "world/GamePlayManager.hpp"
#include "world/GameTouch.hpp"
#include "world/Merger.hpp"
#include "world/SceneGrid.hpp"
#include "world/pickups/BasePickUpUnit.hpp"
#include "world/units/BaseChest.hpp"
#include "world/units/BaseMineGate.hpp"
#include "world/units/BaseMinerUnit.hpp"
#include "world/units/BaseMineral.hpp"
#include "world/units/IMinableUnit.hpp"

namespace ore::player {

namespace {

constexpr int kThinkEvery = 6;  // frames between two looks at the game
constexpr double kFrameSeconds = 1.0 / 60.0;
// Where the hub's bars cover the mine (fractions of the screen height, from the bottom and from the top).
constexpr float kHubBottom = 0.26f;
constexpr float kHubTop = 0.16f;
constexpr const char* kHub = "HomeView";

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

template <class Words>
bool NameHasAny(const std::string& name, const Words& words) {
    const std::string n = Lower(name);
    return std::any_of(std::begin(words), std::end(words),
                       [&](const auto& w) { return n.find(w) != std::string::npos; });
}
bool NameHasAny(const std::string& name, std::initializer_list<const char*> words) {
    return NameHasAny<std::initializer_list<const char*>>(name, words);
}

// The centre of a rectangle on the screen: a screen-space canvas's units are pixels; anything else is seen
// through the main camera.
glm::vec2 ScreenCentre(plat::RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    const glm::vec3 c = (corners[0] + corners[2]) * 0.5f;
    plat::Canvas* canvas = rect->gameObject()->GetComponentInParent<plat::Canvas>();
    if (canvas && canvas->renderMode == plat::RenderMode::ScreenSpaceOverlay) return {c.x, c.y};
    plat::Camera* camera = plat::Camera::main();
    if (!camera) return {-1, -1};
    const glm::vec3 s = camera->WorldToScreenPoint(c);
    return {s.x, s.y};
}

glm::vec2 WorldToScreen(const glm::vec3& world) {
    plat::Camera* camera = plat::Camera::main();
    if (!camera) return {-1, -1};
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool Clickable(plat::Button* b) {
    return b && b->isActiveAndEnabled() && b->IsInteractable() && b->gameObject()->rectTransform();
}

// A mineshaft's launch button, over a shaft that is set up and not running yet.
bool IsLaunch(plat::Button* b) {
    auto* shaft = b->gameObject()->GetComponentInParent<MineshaftUI>();
    return shaft && shaft->BtnLaunch.Get() == b;
}

// Where to drop a miner so that it digs: on the ore's near edge, seen from the miner (the drop lands on the
// free cell next to the ore, facing it). Nothing when no ore is left.
std::optional<glm::vec2> BesideNearestOre(const glm::vec3& miner) {
    BaseMineral* best = nullptr;
    float bestDistance = 0;
    for (BaseMineral* m : plat::GameObject::FindObjectsOfType<BaseMineral>()) {
        if (!m->IsMinable()) continue;
        const float d = glm::distance(m->transform()->position(), miner);
        if (!best || d < bestDistance) best = m, bestDistance = d;
    }
    if (!best) return std::nullopt;
    const glm::vec3 ore = best->transform()->position();
    const glm::vec3 towards = bestDistance > 1e-3f ? (miner - ore) / bestDistance : glm::vec3(0, 0, -1);
    return WorldToScreen(ore + towards * 0.9f);
}

HomeModel* Home() {
    if (!plat::GameObject::FindObjectOfType<GamePlayManager>()) return nullptr;  // not in the game scene yet
    return &RuntimeApp::Instance().GetModel<HomeModel>();
}

// The level's chest opens only once every mineshaft stone of the level is dug and every shaft launched, and a
// stone left in an earlier segment is out of the crew's reach: the way on from a segment waits for its own.
bool ShaftsLeftInSegment() {
    HomeModel* home = Home();
    if (!home) return false;
    const int32_t segment = home->CurrentSegment.Value();
    for (const auto& [cell, content] : home->SceneGrids) {
        if (!content || cell.x != segment) continue;
        if (content->UType == LevelUnitType::MineshaftStone) return true;
        if (content->UType == LevelUnitType::Mineshaft && !home->SceneBuildings.At(content->SId).IsUnlocked)
            return true;
    }
    return false;
}

}  // namespace

class ScriptedPlayer::ErrorCounter final : public plat::ILogSink {
public:
    void Write(plat::LogLevel level, std::string_view message) override {
        if (level != plat::LogLevel::Error) return;
        ++count;
        if (lines.size() < 10) lines.emplace_back(message);
    }
    int count = 0;
    std::vector<std::string> lines;
};

ScriptedPlayer::ScriptedPlayer(PlayerGoal goal) : goal_(goal), errors_(std::make_shared<ErrorCounter>()) {
    plat::Log::AddSink(errors_);
}

ScriptedPlayer::~ScriptedPlayer() {
    plat::Log::RemoveSink(errors_);
}

int ScriptedPlayer::Errors() const {
    return errors_->count;
}

void ScriptedPlayer::BeforeFrame(plat::Engine& engine, long frame) {
    if (goal_.untilGameScene && Home()) {
        inGame_ = true;
        return;
    }
    screenWidth_ = engine.Host().ScreenWidth();
    screenHeight_ = engine.Host().ScreenHeight();
    while (!gesture_.empty() && gesture_.front().frame <= frame) {
        engine.InjectEvent(gesture_.front().event);
        gesture_.pop_front();
    }
    if (!gesture_.empty() || frame % kThinkEvery != 0) return;
    Observe(frame);
    if (Done()) return;
    if (Home()) Decide(frame);
}

namespace {

struct ErrandPlan {
    const char* name;
    const char* hubButton;
    std::vector<std::string> wanted;
    std::vector<std::string> avoid;
    int minLevel;  // 1-based
};

const std::vector<ErrandPlan>& ErrandPlans() {
    static const std::vector<ErrandPlan> plans = {
        {"wheel",
         "WheelBtn",
         {"freebtn", "claim", "collect", "get"},
         {"ads", "adbtn", "buy", "gem", "offer", "plus"},
         1},
        {"piggy", "PiggyBankBtn", {"later"}, {"ads", "adbtn", "buy", "gem", "offer", "plus"}, 2},
        {"store",
         "StoreActivedButton",
         {"shopessencecell", "buybox", "confirm", "ok", "claim", "get"},
         {"ads", "adbtn", "double", "gemscell", "offer", "plus", "cardbtn"},
         2},
        {"card",
         "CardActivedButton",
         {"upgradebtn", "cardbigbtn", "confirm", "claim"},
         {"ads", "adbtn", "gem", "offer", "plus", "tostore", "locked", "prompt", "adjust"},
         2},
    };
    return plans;
}

bool IsOpen(const std::string& panel) {
    for (plat::UIPanel* p : plat::PanelKit::OpenPanels())
        if (p && p->panelName() == panel) return true;
    return false;
}

// What an errand's done test compares: the free spins used, the piggy bank's screen open, the gems, a card
// upgrade's screen open.
std::string ErrandMark(const std::string& name) {
    auto& app = RuntimeApp::Instance();
    auto& home = app.GetModel<HomeModel>();
    auto& currency = app.GetModel<CurrencyModel>();
    if (name == "wheel") return std::to_string(home.WheelFreeCnt.Value());
    if (name == "piggy") return IsOpen("PiggyBankInfoView") ? "open" : "";
    if (name == "store") return currency.Gems().Value().ToString();
    if (name == "card") return IsOpen("CardUpgradeView") ? "open" : "";
    return "";
}

}  // namespace

bool ScriptedPlayer::StartErrand(long frame) {
    if (!goal_.errands || frame < nextErrandFrame_ || !errand_.name.empty()) return false;
    const HomeModel* home = Home();
    if (!home) return false;
    for (const ErrandPlan& plan : ErrandPlans()) {
        ErrandState& state = errands_[plan.name];
        if (state.done || state.tries >= 3 || home->CurrentLv.Value() + 1 < plan.minLevel) continue;
        plat::GameObject* g = plat::GameObject::Find(plan.hubButton);
        plat::Button* b = g ? g->GetComponent<plat::Button>() : nullptr;
        if (!Clickable(b) || !g->activeInHierarchy()) continue;
        const glm::vec2 at = ScreenCentre(g->rectTransform());
        if (!OnScreen(at)) continue;
        ++state.tries;
        state.start = ErrandMark(plan.name);
        errand_ = Errand{plan.name, plan.wanted, plan.avoid, frame + 20 * 60};
        nextErrandFrame_ = frame + 60 * 60;  // one errand a minute at most
        plat::Log::Info("[Player] frame {}: errand {} (try {})", frame, plan.name, state.tries);
        Tap(at, frame);
        return true;
    }
    nextErrandFrame_ = frame + 60 * 60;
    return false;
}

void ScriptedPlayer::CheckErrand(long frame) {
    if (errand_.name.empty()) return;
    ErrandState& state = errands_[errand_.name];
    if (ErrandMark(errand_.name) != state.start) {
        state.done = true;
        plat::Log::Info("[Player] frame {}: errand {} done", frame, errand_.name);
        errand_ = Errand{};
    } else if (frame > errand_.until) {
        plat::Log::Info("[Player] frame {}: errand {} given up for now", frame, errand_.name);
        errand_ = Errand{};
    }
}

void ScriptedPlayer::Observe(long frame) {
    for (plat::UIPanel* p : plat::PanelKit::OpenPanels())
        if (p) screens_.insert(p->panelName());
    HomeModel* home = Home();
    if (!home) {
        lastProgressFrame_ = frame;  // still starting
        return;
    }
    CheckErrand(frame);
    const int chapter = home->CurrentChapter.Value(), level = home->CurrentLv.Value(),
              segment = home->CurrentSegment.Value();
    const BNumber gold = RuntimeApp::Instance().GetModel<CurrencyModel>().GoldCoins().Value();
    if (!started_) {
        started_ = true;
        lastGold_ = gold;
        reached_at_.push_back({chapter, level, segment, frame});
        lastProgressFrame_ = frame;
    }
    const Reached& last = reached_at_.back();
    if (last.chapter != chapter || last.level != level || last.segment != segment) {
        // The chapter's last level is finished when the run moves on from it (to another chapter, or back to
        // the level before it).
        const auto levels = static_cast<int>(ChapterHandler::Instance().GetByChapter(last.chapter).size());
        if (chapterFinishedFrame_ < 0 && last.level == levels - 1 &&
            (last.chapter != chapter || last.level != level)) {
            chapterFinishedFrame_ = frame;
            plat::Log::Info("[Player] finished chapter {} at frame {}", last.chapter, frame);
        }
        reached_at_.push_back({chapter, level, segment, frame});
        plat::Log::Info("[Player] reached chapter {} level {} segment {} at frame {}", chapter, level + 1,
                        segment, frame);
        lastProgressFrame_ = frame;
    }
    int best = 0, units = 0;
    for (BaseMinerUnit* m : plat::GameObject::FindObjectsOfType<BaseMinerUnit>()) {
        best = std::max(best, m->GetTemplateId());
        ++units;
    }
    if (best > bestMiner_ || units > mostMiners_) lastProgressFrame_ = frame;  // a stronger or larger crew
    bestMiner_ = std::max(best, bestMiner_);
    mostMiners_ = std::max(units, mostMiners_);
    if (gold > lastGold_) {
        goldEarned_ = goldEarned_ + (gold - lastGold_);
        lastProgressFrame_ = frame;
    }
    lastGold_ = gold;
    if (goal_.level > 0 && level + 1 >= goal_.level && reached_at_.size() > 1) reached_ = true;
    if (goal_.chapter && FinishedChapter()) reached_ = true;
    if ((frame - lastProgressFrame_) * kFrameSeconds > goal_.stuckSeconds) {
        stuck_ = true;
        plat::Log::Warning("[Player] no progress for {} s of game time: stuck", goal_.stuckSeconds);
    }
}

bool ScriptedPlayer::Decide(long frame) {
    // While the tutorial leads, a player follows its hand and its dialogs and waits otherwise (its mask lets
    // nothing else through).
    const auto current = TutorialServices::CurrentStep();
    const bool guided = !current.GroupId.empty();
    const std::string stepName = guided ? fmt::format("{}:{}", current.GroupId, current.StepIndex) : "";
    if (stepName != lastStep_) {
        plat::Log::Info("[Player] frame {}: tutorial step {}", frame, guided ? stepName : "none");
        lastStep_ = stepName;
    }
    const char* why = TapTutorial(frame)      ? "tutorial"
                      : TapPanelButton(frame) ? "screen"
                      : guided                ? "wait"
                      : PickItem(frame)       ? "item"
                      : SendIdleMiner(frame)  ? "dig"
                      : MergeMiners(frame)    ? "merge"
                      : TapWorldButton(frame) ? "world button"
                      : Summon(frame)         ? "summon"
                      : StartErrand(frame)    ? "errand"
                      : Reveal(frame)         ? "reveal"
                                              : (Pan(frame), "pan");
    if (guided && gesture_.empty() && frame % 120 == 0) {
        plat::GameObject* f = plat::GameObject::Find("[GuideFinger]");
        const auto step = TutorialServices::CurrentStep();
        plat::Log::Info("[Player] frame {}: waiting on tutorial {} step {} (hand {})", frame, step.GroupId,
                        step.StepIndex,
                        f && f->activeInHierarchy() && f->rectTransform()
                            ? fmt::format("at {}, {}", ScreenCentre(f->rectTransform()).x,
                                          ScreenCentre(f->rectTransform()).y)
                            : std::string("hidden"));
    }
    if (!gesture_.empty())
        plat::Log::Info("[Player] frame {}: {} at ({:.0f}, {:.0f})", frame, why, gesture_.front().event.x,
                        gesture_.front().event.y);
    return true;
}

bool ScriptedPlayer::OnScreen(glm::vec2 p) const {
    return p.x >= 8 && p.y >= 8 && p.x <= static_cast<float>(screenWidth_) - 8 &&
           p.y <= static_cast<float>(screenHeight_) - 8;
}

// A gesture decided before frame `frame` starts on the next frame (this frame's events are already in), one
// event kind per frame, so that the press is seen where it was made.
void ScriptedPlayer::Tap(glm::vec2 at, long frame) {
    ++frame;
    plat::PlatformEvent down(plat::PlatformEvent::Kind::PointerDown);
    down.x = at.x, down.y = at.y;
    plat::PlatformEvent up(plat::PlatformEvent::Kind::PointerUp);
    up.x = at.x, up.y = at.y;
    gesture_.push_back({frame, down});
    gesture_.push_back({frame + 2, up});
    gesture_.push_back({frame + 8, plat::PlatformEvent(plat::PlatformEvent::Kind::PointerMove)});  // settle
    gesture_.back().event.x = at.x, gesture_.back().event.y = at.y;
    ++taps_;
}

void ScriptedPlayer::Drag(glm::vec2 from, glm::vec2 to, long frame, int moves) {
    ++frame;
    plat::PlatformEvent down(plat::PlatformEvent::Kind::PointerDown);
    down.x = from.x, down.y = from.y;
    gesture_.push_back({frame, down});
    for (int i = 1; i <= moves; ++i) {
        plat::PlatformEvent move(plat::PlatformEvent::Kind::PointerMove);
        const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
        move.x = p.x, move.y = p.y;
        gesture_.push_back({frame + 1 + i, move});
    }
    plat::PlatformEvent up(plat::PlatformEvent::Kind::PointerUp);
    up.x = to.x, up.y = to.y;
    gesture_.push_back({frame + moves + 2, up});
    gesture_.push_back({frame + moves + 20, plat::PlatformEvent(plat::PlatformEvent::Kind::PointerMove)});
    gesture_.back().event.x = to.x, gesture_.back().event.y = to.y;
    ++drags_;
}

bool ScriptedPlayer::TapTutorial(long frame) {
    plat::GameObject* finger = plat::GameObject::Find("[GuideFinger]");
    if (!finger || !finger->activeInHierarchy() || !finger->rectTransform()) return false;
    // The hand's pivot is its fingertip, on the point it shows.
    const glm::vec3 tip = finger->rectTransform()->position();
    const glm::vec2 at(tip.x, tip.y);
    if (!OnScreen(at)) return false;
    // A hand that slides asks for a drag of a miner: the tutorial pins where it lands (next to its ore, or
    // onto the miner already there, which merges), so a miner standing on that cell is not the one to move.
    // A hand that presses asks for a tap on what it points at.
    const auto* hand = finger->GetComponent<Lintor::Finger>();
    const bool overMiner = hand && hand->animation() == "Drag";
    if (overMiner) {
        const auto step = TutorialServices::CurrentStep();
        auto* game = plat::GameObject::FindObjectOfType<GamePlayManager>();
        SceneGrid* grid = game ? game->_SceneGrid.Get() : nullptr;
        const glm::ivec3 cell = step.GroupId == "1002" ? glm::ivec3(0, 5, 3) : glm::ivec3(0, 5, 2);
        const bool hasCell = grid && grid->HasCell(cell);
        const glm::vec3 pinned = hasCell ? grid->FindSegmentGridPos(cell) : glm::vec3(0.0f);
        BaseMinerUnit* pick = nullptr;
        for (BaseMinerUnit* m : plat::GameObject::FindObjectsOfType<BaseMinerUnit>()) {
            const auto state = m->State();
            if (state != BaseMinerUnit::States::Idle && state != BaseMinerUnit::States::Mining) continue;
            if (hasCell && glm::distance(m->transform()->position(), pinned) < 0.5f) continue;
            if (!OnScreen(WorldToScreen(m->transform()->position()))) continue;
            pick = m;
            break;
        }
        if (pick) {
            const auto to = BesideNearestOre(hasCell ? pinned : pick->transform()->position());
            const glm::vec2 from = WorldToScreen(pick->transform()->position());
            Drag(from, to ? *to : from + glm::vec2(90, 0), frame);
            return true;
        }
    }
    Tap(at, frame);
    return true;
}

bool ScriptedPlayer::TapPanelButton(long frame) {
    // The front-most screen above the hub that has something to tap (the fly layer and a tutorial dialog
    // that has gone quiet have none).
    std::vector<plat::UIPanel*> panels;
    for (plat::UIPanel* p : plat::PanelKit::OpenPanels()) {
        if (!p || !p->isActiveAndEnabled()) continue;
        if (p->level() < plat::PanelLevel::View || p->level() > plat::PanelLevel::Screen) continue;
        if (p->panelName() == kHub) continue;
        panels.push_back(p);
    }
    std::reverse(panels.begin(), panels.end());  // the latest opened first among equals
    std::stable_sort(panels.begin(), panels.end(),
                     [](plat::UIPanel* a, plat::UIPanel* b) { return a->level() > b->level(); });
    // Words of a screen's buttons, most wanted first: what takes the reward or goes on, then what closes.
    static const std::vector<const char*> kWanted = {
        "claim",   "collect", "get",   "cover", "continue", "next",  "launch", "activate", "go",   "open",
        "confirm", "ok",      "start", "free",  "tap",      "close", "back",   "cancel",   "exit", "later"};
    for (plat::UIPanel* front : panels) {
        plat::Button* pick = nullptr;
        size_t pickRank = 0;
        for (plat::Button* b : front->gameObject()->GetComponentsInChildren<plat::Button>()) {
            if (!Clickable(b) || !OnScreen(ScreenCentre(b->gameObject()->rectTransform()))) continue;
            // A button is known by its own name and by the part of the screen it sits in
            // ("LaunchButton/Button").
            plat::Transform* parent = b->transform()->parent();
            const std::string name = Lower(b->gameObject()->name() +
                                           (parent ? "/" + parent->gameObject()->name() : std::string()));
            // Gems and ads are spent only on an errand that means to.
            if (NameHasAny(name, errand_.avoid) && !NameHasAny(name, errand_.wanted) &&
                !NameHasAny(name, {"claim", "cover"}))
                continue;
            const size_t own = errand_.wanted.size(), none = own + kWanted.size();
            size_t rank = none;
            for (size_t i = 0; i < own && rank == none; ++i)
                if (name.find(errand_.wanted[i]) != std::string::npos) rank = i;
            for (size_t i = 0; i < kWanted.size() && rank == none; ++i)
                if (name.find(kWanted[i]) != std::string::npos) rank = own + i;
            // A background catches taps only around the frame; help pages lead nowhere.
            if (rank == none && NameHasAny(name, {"fade", "info", "help", "rule"})) continue;
            if (NameHasAny(name, {"desc"})) continue;  // a cell's description page
            if (!pick || rank < pickRank) pick = b, pickRank = rank;
        }
        if (!pick) continue;
        // On an errand, a list that does not show what it is looking for is scrolled on, a few times.
        if (!errand_.name.empty() && pickRank >= errand_.wanted.size() && errand_.scrolls < 8) {
            ++errand_.scrolls;
            const float cx = static_cast<float>(screenWidth_) * 0.5f;
            const float h = static_cast<float>(screenHeight_);
            plat::Log::Info("[Player] frame {}: scrolls {} for the {} errand", frame, front->panelName(),
                            errand_.name);
            Drag({cx, h * 0.3f}, {cx, h * 0.6f}, frame, 12);
            return true;
        }
        plat::Log::Info("[Player] frame {}: {} of {}", frame, pick->gameObject()->name(), front->panelName());
        Tap(ScreenCentre(pick->gameObject()->rectTransform()), frame);
        return true;
    }
    return false;
}

bool ScriptedPlayer::PickItem(long frame) {
    const float bottom = static_cast<float>(screenHeight_) * kHubBottom;
    const float top = static_cast<float>(screenHeight_) * (1 - kHubTop);
    // A barrel already counts in the crew (it opens into a miner in place), so it is opened whatever the
    // count.
    for (BasePickUpUnit* item : plat::GameObject::FindObjectsOfType<BasePickUpUnit>()) {
        if (!item->IsCollectable()) continue;
        const glm::vec2 at = WorldToScreen(item->transform()->position());
        if (!OnScreen(at) || at.y < bottom || at.y > top || GivenUp(item, frame)) continue;
        Tried(item, frame);
        Tap(at + glm::vec2(0, 12), frame);
        ++picks_;
        return true;
    }
    return false;
}

// A person tries a few times what does not answer (a barrel under a widget, a drop the grid refuses) and
// then leaves it for a while.
bool ScriptedPlayer::GivenUp(const void* target, long frame, long forgetAfter) {
    constexpr int kTries = 3;
    auto it = attempts_.find(target);
    if (it == attempts_.end()) return false;
    if (frame - it->second.last > forgetAfter) {
        attempts_.erase(it);
        return false;
    }
    return it->second.count >= kTries;
}

void ScriptedPlayer::Tried(const void* target, long frame) {
    Attempt& a = attempts_[target];
    ++a.count;
    a.last = frame;
}

bool ScriptedPlayer::MergeMiners(long frame) {
    const float bottom = static_cast<float>(screenHeight_) * kHubBottom;
    const float top = static_cast<float>(screenHeight_) * (1 - kHubTop);
    auto* merger = plat::GameObject::FindObjectOfType<Merger>();
    std::map<int32_t, BaseMinerUnit*> seen;
    for (BaseMinerUnit* m : plat::GameObject::FindObjectsOfType<BaseMinerUnit>()) {
        const auto state = m->State();
        if (state != BaseMinerUnit::States::Idle && state != BaseMinerUnit::States::Mining) continue;
        const glm::vec2 at = WorldToScreen(m->transform()->position());
        if (!OnScreen(at) || at.y < bottom || at.y > top || GivenUp(m, frame)) continue;
        auto [it, fresh] = seen.emplace(m->GetTemplateId(), m);
        if (fresh) continue;
        // The strongest miners merge no further.
        if (merger && merger->CheckMergeable(it->second->gameObject(), m->gameObject()) != 1) continue;
        Tried(m, frame);
        Tried(it->second, frame);
        Drag(WorldToScreen(it->second->transform()->position()) + glm::vec2(0, 20), at + glm::vec2(0, 20),
             frame);
        ++merges_;
        return true;
    }
    return false;
}

bool ScriptedPlayer::SendIdleMiner(long frame) {
    const float bottom = static_cast<float>(screenHeight_) * kHubBottom;
    const float top = static_cast<float>(screenHeight_) * (1 - kHubTop);
    auto* game = plat::GameObject::FindObjectOfType<GamePlayManager>();
    auto* touch = plat::GameObject::FindObjectOfType<GameTouch>();
    SceneGrid* grid = game ? game->_SceneGrid.Get() : nullptr;
    if (!grid || !touch) return false;
    const auto& segments = grid->Cells();
    const auto segment = static_cast<size_t>(grid->CurrentSegmentIndex());
    if (segment >= segments.size()) return false;
    // The free cells next to something that can still be dug, with the point on the cell's edge towards it
    // (the drop faces the miner that way).
    struct Spot {
        glm::vec3 cell, towards;
    };
    std::vector<Spot> spots;
    for (const auto& row : segments[segment]) {
        for (const SceneGrid::Cell& cell : row) {
            if (!cell.available) continue;
            const auto [free, centre] =
                grid->FindGridCellAvailableCenter(cell.center, touch->barrierLayers, true, 0.3f);
            if (!free) continue;
            std::vector<plat::Collider*> near;
            grid->FindCrossOverlap(cell.center, touch->mineralLayers, near, nullptr, false);
            for (plat::Collider* c : near) {
                auto* minable = c->gameObject()->GetComponent<IMinableUnit>();
                if (!minable || !minable->IsMinable()) continue;
                const glm::vec3 q = c->ClosestPoint(centre);
                const glm::vec3 d(q.x - centre.x, 0.0f, q.z - centre.z);
                if (glm::length(d) < 1e-3f) continue;
                spots.push_back({centre, glm::normalize(d)});
                break;
            }
        }
    }
    for (BaseMinerUnit* m : plat::GameObject::FindObjectsOfType<BaseMinerUnit>()) {
        if (m->State() != BaseMinerUnit::States::Idle) continue;
        const glm::vec3 from = m->transform()->position();
        const glm::vec2 at = WorldToScreen(from);
        if (!OnScreen(at) || at.y < bottom || at.y > top) continue;
        const Spot* best = nullptr;
        for (const Spot& spot : spots) {
            const glm::vec2 to = WorldToScreen(spot.cell);
            if (!OnScreen(to) || to.y < bottom || to.y > top) continue;
            if (!best || glm::distance(spot.cell, from) < glm::distance(best->cell, from)) best = &spot;
        }
        if (!best || GivenUp(m, frame)) continue;
        Tried(m, frame);
        Drag(at + glm::vec2(0, 20), WorldToScreen(best->cell + best->towards * 0.3f), frame);
        return true;
    }
    return false;
}

bool ScriptedPlayer::TapWorldButton(long frame) {
    if (frame - lastWorldButtonFrame_ < 30) return false;
    const float bottom = static_cast<float>(screenHeight_) * kHubBottom;
    const float top = static_cast<float>(screenHeight_) * (1 - kHubTop);
    // A mineshaft's launch first (the level's chest opens only once every shaft is running), then the way on
    // to the next mine, then collections and the rest, then upgrades (lit while affordable).
    plat::Button* pick = nullptr;
    int pickRank = 4;
    const bool holdGate = ShaftsLeftInSegment();
    for (plat::Button* b : plat::GameObject::FindObjectsOfType<plat::Button>()) {
        if (!Clickable(b)) continue;
        plat::Canvas* canvas = b->gameObject()->GetComponentInParent<plat::Canvas>();
        if (canvas && canvas->renderMode == plat::RenderMode::ScreenSpaceOverlay) continue;  // a screen's own
        // A chest's or gate's own button only shows what it holds; the player has seen that.
        if (b->gameObject()->GetComponentInParent<ChestInGameUI>() ||
            b->gameObject()->GetComponentInParent<GateChestInGameUI>())
            continue;
        const glm::vec2 at = ScreenCentre(b->gameObject()->rectTransform());
        if (!OnScreen(at) || at.y < bottom || at.y > top) continue;
        const bool next = b->gameObject()->GetComponentInParent<NextMineUI>() != nullptr;
        if (next && holdGate) continue;
        const bool upgrade = b->gameObject()->name() == "BtnAction";
        const int rank = IsLaunch(b) ? 0 : next ? 1 : upgrade ? 3 : 2;
        // Others answer a few times a minute at most (a screen the player has no use for yet).
        if (rank >= pickRank || (!upgrade && GivenUp(b, frame, 3600))) continue;
        pick = b, pickRank = rank;
    }
    if (!pick) return false;
    if (pickRank != 3) Tried(pick, frame);
    lastWorldButtonFrame_ = frame;
    plat::Log::Info("[Player] frame {}: the button {} over the mine", frame, pick->gameObject()->name());
    Tap(ScreenCentre(pick->gameObject()->rectTransform()), frame);
    return true;
}

bool ScriptedPlayer::Summon(long frame) {
    if (frame - lastSummonFrame_ < 90) return false;
    plat::GameObject* g = plat::GameObject::Find("SummonBtn");
    if (!g) return false;
    plat::Button* b = g->GetComponent<plat::Button>();
    if (!Clickable(b)) return false;
    const glm::vec2 at = ScreenCentre(g->rectTransform());
    if (!OnScreen(at)) return false;
    lastSummonFrame_ = frame;
    Tap(at, frame);
    ++summons_;
    return true;
}

bool ScriptedPlayer::Reveal(long frame) {
    // Something worth a tap or a drag that the hub's bars cover, or that lies past the screen's edge: bring
    // it to the middle of the screen (the mine follows the finger). A mineshaft waiting for its launch comes
    // first (also one left behind in an earlier segment), then the way on to the next mine, then the
    // pick-ups, then idle miners; within each the one nearest the middle.
    const float h = static_cast<float>(screenHeight_);
    const float bottom = h * kHubBottom;
    const float top = h * (1 - kHubTop);
    std::optional<float> y;
    auto consider = [&](glm::vec2 at) {
        if (at.x < 0 || at.x > static_cast<float>(screenWidth_) || (at.y >= bottom && at.y <= top)) return;
        if (!y || std::abs(at.y - h * 0.5f) < std::abs(*y - h * 0.5f)) y = at.y;
    };
    for (MineshaftUI* shaft : plat::GameObject::FindObjectsOfType<MineshaftUI>())
        if (plat::Button* b = shaft->BtnLaunch.Get(); Clickable(b) && !GivenUp(b, frame, 3600))
            consider(ScreenCentre(b->gameObject()->rectTransform()));
    if (!y && !ShaftsLeftInSegment())
        for (NextMineUI* next : plat::GameObject::FindObjectsOfType<NextMineUI>())
            if (plat::Button* b = next->_BtnAction.Get(); Clickable(b))
                consider(ScreenCentre(b->gameObject()->rectTransform()));
    if (!y)
        for (BasePickUpUnit* item : plat::GameObject::FindObjectsOfType<BasePickUpUnit>())
            if (item->IsCollectable() && !GivenUp(item, frame))
                consider(WorldToScreen(item->transform()->position()));
    if (!y)
        for (BaseMinerUnit* m : plat::GameObject::FindObjectsOfType<BaseMinerUnit>())
            if (m->State() == BaseMinerUnit::States::Idle && !GivenUp(m, frame))
                consider(WorldToScreen(m->transform()->position()));
    if (!y) return false;
    const float cx = static_cast<float>(screenWidth_) * 0.5f + 40;
    const float dy = std::clamp(h * 0.5f - *y, -h * 0.3f, h * 0.3f);
    Drag({cx, h * 0.5f - dy * 0.5f}, {cx, h * 0.5f + dy * 0.5f}, frame, 12);
    return true;
}

void ScriptedPlayer::Pan(long frame) {
    // Up the mine for a while, then back down: chests and gates sit at the far end of a segment.
    static constexpr int kPansEachWay = 3;
    const float cx = static_cast<float>(screenWidth_) * 0.5f;
    const float cy = static_cast<float>(screenHeight_) * 0.5f;
    const float d =
        static_cast<float>(screenHeight_) * 0.18f * static_cast<float>(panDirection_ > 0 ? -1 : 1);
    Drag({cx + 40, cy}, {cx + 40, cy + d}, frame, 12);
    if (++panDirection_ > kPansEachWay) panDirection_ = -kPansEachWay;
    if (panDirection_ == 0) panDirection_ = 1;
}

nlohmann::json ScriptedPlayer::ErrandsSummary() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, state] : errands_) out[name] = {{"done", state.done}, {"tries", state.tries}};
    return out;
}

nlohmann::json ScriptedPlayer::Summary(long frames) const {
    nlohmann::json reached = nlohmann::json::array();
    for (const Reached& r : reached_at_)
        reached.push_back({{"chapter", r.chapter},
                           {"level", r.level + 1},
                           {"segment", r.segment},
                           {"frame", r.frame},
                           {"seconds", static_cast<double>(r.frame) * kFrameSeconds}});
    const int maxLevel = reached_at_.empty() ? 0
                                             : std::max_element(
                                                   reached_at_.begin(), reached_at_.end(),
                                                   [](const Reached& a, const Reached& b) {
                                                       return a.level < b.level;
                                                   })->level +
                                                   1;
    return {{"frames", frames},
            {"seconds", static_cast<double>(frames) * kFrameSeconds},
            {"reached", reached},
            {"highestLevel", maxLevel},
            {"chapterFinished", FinishedChapter()},
            {"chapterFinishedSeconds",
             FinishedChapter() ? static_cast<double>(chapterFinishedFrame_) * kFrameSeconds : 0.0},
            {"goldEarned", goldEarned_.ToString()},
            {"screens", std::vector<std::string>(screens_.begin(), screens_.end())},
            {"taps", taps_},
            {"drags", drags_},
            {"merges", merges_},
            {"picks", picks_},
            {"summons", summons_},
            {"errands", ErrandsSummary()},
            {"errors", errors_->count},
            {"errorLines", errors_->lines},
            {"stuck", stuck_},
            {"reachedGoal", reached_}};
}

}  // namespace ore::player
