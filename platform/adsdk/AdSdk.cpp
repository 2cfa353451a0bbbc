/*
 * Simulates an ad SDK in memory: it answers load, show and banner calls with events and draws
 * simple ads through the engine's UI. The public calls share one static State, and answers go
 * through Later, which drops them once a reset has changed the epoch. A full-screen ad passes from
 * Load to Show to FinishCountdown to CloseAd, with a generation number tying the scheduled steps
 * to their own show. Initialize must have answered before a load can succeed, and a unit must be
 * loaded again after it has been shown.
 */
#include "platform/adsdk/AdSdk.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <random>

#include "platform/core/DelayedActions.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace plat {

namespace {

// Leaves a short gap between the end of the countdown and the automatic close: with adSeconds 5.0,
// Hidden comes about 5.2 s after Show.
constexpr double kHeadlessCloseDelay = 0.2;

const char* FormatCode(AdSdkFormat format) {
    switch (format) {
        case AdSdkFormat::Interstitial:
            return "INTER";
        case AdSdkFormat::Rewarded:
            return "REWARDED";
        default:
            return "BANNER";
    }
}

// An empty unit means that no ad is showing. Show, CloseAd, ClickAd and the countdown test just
// that, so a shown ad needs a non-empty unit id.
struct Showing {
    AdSdkFormat format = AdSdkFormat::Rewarded;
    std::string unit;
    std::string placement;
    double startTime = 0;
    bool countdownDone = false;
    Ref<GameObject> panel;
    Ref<Label> countdown;
};

struct State {
    AdSdkSettings settings;
    std::mt19937 random{1};
    std::string sdkKey;
    bool verbose = false;
    bool initialising = false;
    bool initialised = false;
    uint64_t epoch = 1;  // answers scheduled before a reset find another epoch and do nothing
    // Goes up on each show and each close, so a scheduled step holding an older number knows that
    // its ad is gone.
    uint64_t showGeneration = 0;
    ListenerList<> onInitialised;
    // Indexed by the AdSdkFormat value: 0 interstitial, 1 rewarded, 2 banner. FinishCountdown and
    // the banner strip use 1 and 2 directly, so the order of the enum matters.
    AdSdkFormatEvents events[3];
    std::map<std::string, bool> loading;  // format:unit
    std::map<std::string, bool> ready;
    Showing showing;
    // Forced failures still due. They are counted down here so that Settings() keeps returning the
    // values as configured.
    int failLoads = 0;
    int failDisplays = 0;
    std::string bannerUnit;
    bool bannerWanted = false;
    Ref<GameObject> banner;
};

State& S() {
    static State state;
    return state;
}

std::string Key(AdSdkFormat format, const std::string& unit) {
    // The format prefix keeps equal unit ids of different formats apart: "INTER:a" and
    // "REWARDED:a" load separately.
    return std::string(FormatCode(format)) + ":" + unit;
}

// Runs `action` after `seconds` unless the SDK was reset meanwhile.
void Later(double seconds, std::function<void()> action) {
    // A negative delay counts as 0. A reset does not cancel the delayed call; it still runs and
    // finds the epoch changed.
    DelayedActions::Run(static_cast<float>(std::max(0.0, seconds)),
                        [epoch = S().epoch, action = std::move(action)] {
                            if (S().epoch == epoch) action();
                        });
}

AdSdkInfo Info(AdSdkFormat format, const std::string& unit, const std::string& placement) {
    AdSdkInfo info;
    info.adUnitId = unit;
    info.adFormat = FormatCode(format);
    info.networkName = "Simulated";
    info.networkPlacement = "sim-" + std::string(FormatCode(format));
    info.placement = placement;
    info.creativeId = "sim-creative-1";
    info.revenue = 0;
    info.revenuePrecision = "exact";
    AdSdkWaterfall waterfall;
    waterfall.name = "Simulated waterfall";
    waterfall.testName = "control";
    AdSdkNetworkResponse response;
    response.adLoadState = 2;
    response.mediatedNetwork = AdSdkMediatedNetwork{"Simulated", "SimulatedAdapter", "1.0", "1.0", 1};
    // The reported latency is the configured load time, so 1.0 s gives 1000 ms, also in records
    // made for a show or a click.
    response.latencyMillis = static_cast<int64_t>(S().settings.loadSeconds * 1000);
    waterfall.networkResponses.push_back(response);
    waterfall.latencyMillis = response.latencyMillis;
    info.waterfall = waterfall;
    info.latencyMillis = response.latencyMillis;
    info.dspName = "";
    return info;
}

AdSdkError Error(int code, std::string message) {
    AdSdkError e;
    e.code = code;
    // The message fills two fields, so it is copied here and moved only at its last use below.
    e.message = message;
    e.mediatedNetworkErrorCode = code;
    e.mediatedNetworkErrorMessage = std::move(message);
    e.latencyMillis = static_cast<int64_t>(S().settings.loadSeconds * 1000);
    return e;
}

bool HasScene() {
    return Engine::Current() != nullptr;
}
bool Headless() {
    // Having no engine counts as headless too, so an ad shown without a scene also closes itself.
    return Engine::Current() == nullptr || Engine::Current()->IsHeadless();
}

GameObject* Stretch(GameObject* go, glm::vec2 min, glm::vec2 max) {
    auto* rect = go->rectTransform();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    // With no size delta and no offset the rectangle is exactly the anchor box, given as fractions
    // of the parent.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return go;
}

Label* AddLabel(GameObject* parent, const std::string& name, glm::vec2 min, glm::vec2 max, std::string text,
                float size) {
    GameObject* go = Stretch(GameObject::CreateUI(name, parent), min, max);
    auto* label = go->AddComponent<Label>();
    label->text = std::move(text);
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::White();
    return label;
}

GameObject* OverlayCanvas(const std::string& name, int order) {
    GameObject* go = GameObject::CreateUI(name);
    // The canvas has to outlive a scene change, because the SDK state that refers to it does.
    Object::DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = order;
    return go;
}

// Keeps the countdown text of the shown ad current.
class AdCountdown final : public Component {
protected:
    void Update() override {
        Showing& s = S().showing;
        // The handle is empty until BuildPanel has made the label, and again after DestroyPanel.
        if (Label* label = s.countdown.Get()) {
            if (s.countdownDone) {
                label->text = s.format == AdSdkFormat::Rewarded ? "Reward earned - close the ad"
                                                                : "You can close the ad";
            } else {
                // Rounds up, so 4.2 s left reads as 5 and 0 appears only once the time is used up.
                const int left = static_cast<int>(std::ceil(AdSdk::CountdownLeft()));
                label->text = s.format == AdSdkFormat::Rewarded ? fmt::format("Reward in {} s", left)
                                                                : fmt::format("Ad ends in {} s", left);
            }
        }
    }
};

void BuildPanel() {
    // Show fills in showing before calling this, because the placement text is read from it and
    // the new handles are stored in it. Without a scene there is no panel, but the ad's timers and
    // events run as usual.
    Showing& s = S().showing;
    if (!HasScene()) return;
    GameObject* root = OverlayCanvas("[AdSdk] Ad", 30000);
    s.panel = root;
    root->AddComponent<AdCountdown>();
    GameObject* backdrop = Stretch(GameObject::CreateUI("Backdrop", root), {0, 0}, {1, 1});
    backdrop->AddComponent<Image>()->color = Color::Bytes(18, 20, 32, 240);
    backdrop->AddComponent<Button>()->onClick.AddListener([] { AdSdk::ClickAd(); });
    GameObject* card = Stretch(GameObject::CreateUI("Card", root), {0.1f, 0.3f}, {0.9f, 0.7f});
    card->AddComponent<Image>()->color = Color::Bytes(52, 86, 140, 255);
    AddLabel(card, "Title", {0, 0.65f}, {1, 0.95f}, "Advertisement", 56)->bold = true;
    AddLabel(card, "Placement", {0, 0.45f}, {1, 0.65f},
             s.placement.empty() ? std::string("Simulated ad") : "Simulated ad for " + s.placement, 36);
    s.countdown = AddLabel(card, "Countdown", {0, 0.1f}, {1, 0.4f}, "", 44);
    GameObject* close = Stretch(GameObject::CreateUI("Close", root), {0.78f, 0.9f}, {0.96f, 0.97f});
    close->AddComponent<Image>()->color = Color::Bytes(230, 230, 235, 255);
    close->AddComponent<Button>()->onClick.AddListener([] { AdSdk::CloseAd(); });
    AddLabel(close, "Text", {0, 0}, {1, 1}, "Close", 36)->color = Color::Bytes(20, 20, 30, 255);
}

void DestroyPanel() {
    // There is no panel to destroy when the ad was shown without a scene.
    if (GameObject* panel = S().showing.panel.Get()) Object::Destroy(panel);
    S().showing.panel = {};
    S().showing.countdown = {};
}

void UpdateBanner() {
    State& s = S();
    const bool visible = s.bannerWanted && !s.bannerUnit.empty();
    GameObject* banner = s.banner.Get();
    // The strip is built the first time it has to be visible and is then only switched on and off,
    // so hiding a banner that was never built does nothing.
    if (!banner && visible && HasScene()) {
        banner = OverlayCanvas("[AdSdk] Banner", 29000);
        s.banner = banner;
        GameObject* strip = Stretch(GameObject::CreateUI("Strip", banner), {0, 0}, {1, 0.06f});
        strip->AddComponent<Image>()->color = Color::Bytes(34, 34, 40, 235);
        strip->AddComponent<Button>()->onClick.AddListener([] {
            // Reads the unit at click time, since the same strip stays in use when CreateBanner
            // sets another unit.
            State& st = S();
            st.events[2].Clicked.Notify(st.bannerUnit, Info(AdSdkFormat::Banner, st.bannerUnit, ""));
        });
        AddLabel(strip, "Text", {0, 0}, {1, 1}, "Banner ad (simulated)", 30);
    }
    if (banner) banner->SetActive(visible);
}

void SetFocus(bool gained) {
    if (S().settings.focusEvents)
        FrameHooks::NotifyLifecycle(gained ? LifecycleEvent::FocusGained : LifecycleEvent::FocusLost);
}

void FinishCountdown(uint64_t generation) {
    State& s = S();
    // Stops when the show was closed or followed by another, when no ad is showing, or when this
    // countdown has already ended, which keeps rewards from being granted twice.
    if (s.showGeneration != generation || s.showing.unit.empty() || s.showing.countdownDone) return;
    s.showing.countdownDone = true;
    // Copied because a reward listener may close the ad, which clears showing while the loop still
    // needs these values.
    const std::string unit = s.showing.unit;
    const AdSdkInfo info = Info(s.showing.format, unit, s.showing.placement);
    if (s.showing.format == AdSdkFormat::Rewarded) {
        for (int i = 0; i < s.settings.rewardsPerShow; ++i) {
            if (s.showGeneration != generation) return;  // a listener closed or reset the ad
            s.events[1].ReceivedReward.Notify(unit, AdSdkReward{"coins", 1}, info);
        }
    }
    // Nobody presses the close button here, so the ad closes itself. The generation is checked
    // again after the delay so that a later ad is not closed in place of this one.
    if (Headless())
        Later(kHeadlessCloseDelay, [generation] {
            if (S().showGeneration == generation) AdSdk::CloseAd();
        });
}

}  // namespace

void AdSdk::Configure(AdSdkSettings settings) {
    State& s = S();
    s.settings = settings;
    // Starts the fill draws over, so the same seed and the same sequence of loads give the same
    // results.
    s.random.seed(settings.seed);
    s.failLoads = settings.failLoads;
    s.failDisplays = settings.failDisplays;
}

const AdSdkSettings& AdSdk::Settings() {
    return S().settings;
}

void AdSdk::SetSdkKey(std::string key) {
    S().sdkKey = std::move(key);
}

void AdSdk::SetVerboseLogging(bool verbose) {
    S().verbose = verbose;
}

void AdSdk::Initialize() {
    State& s = S();
    if (s.sdkKey.empty()) {
        Log::Error("[AdSdk] no SDK key is set; the SDK does not start");
        return;
    }
    // This also covers an SDK that never answers: with a negative initSeconds the initialising
    // flag stays set and further calls end here.
    if (s.initialised || s.initialising) return;
    s.initialising = true;
    if (s.settings.initSeconds < 0) return;  // never answers: the game's time-out is what reports it
    Later(s.settings.initSeconds, [] {
        State& st = S();
        st.initialising = false;
        // Set before the notification, so a listener that asks IsInitialized already gets true.
        st.initialised = true;
        if (st.verbose) Log::Info("[AdSdk] initialised");
        st.onInitialised.Notify();
    });
}

bool AdSdk::IsInitialized() {
    return S().initialised;
}

ListenerList<>& AdSdk::OnSdkInitialized() {
    return S().onInitialised;
}

AdSdkFormatEvents& AdSdk::Events(AdSdkFormat format) {
    return S().events[static_cast<int>(format)];
}

void AdSdk::Load(AdSdkFormat format, const std::string& unitId) {
    State& s = S();
    const std::string key = Key(format, unitId);
    // The lookup adds a missing key as false, so a unit seen for the first time counts as not
    // loading.
    if (s.loading[key]) return;
    s.loading[key] = true;
    Later(s.settings.loadSeconds, [format, unitId, key] {
        State& st = S();
        // Cleared before any event goes out, so a LoadFailed listener can start a retry at once
        // without it being ignored.
        st.loading[key] = false;
        auto& events = Events(format);
        // Tested when the answer is due, not when Load is called. With Initialize and Load called
        // together and delays of 0.5 s and 1.0 s, the load can still succeed.
        if (!st.initialised) {
            events.LoadFailed.Notify(unitId, Error(-1, "SDK not initialised"));
            return;
        }
        if (st.failLoads > 0) {
            --st.failLoads;
            events.LoadFailed.Notify(unitId, Error(-5001, "Simulated load failure"));
            return;
        }
        // The draw lies in [0, 1): at fillRate 0.25 a draw of 0.2 fills and one of 0.3 does not.
        // Forced failures return earlier and use no draw, so they do not shift the seeded
        // sequence.
        if (std::uniform_real_distribution<double>(0.0, 1.0)(st.random) >= st.settings.fillRate) {
            events.LoadFailed.Notify(unitId, Error(204, "No fill"));
            return;
        }
        st.ready[key] = true;
        if (st.verbose) Log::Info("[AdSdk] loaded {}", key);
        events.Loaded.Notify(unitId, Info(format, unitId, ""));
    });
}

bool AdSdk::IsReady(AdSdkFormat format, const std::string& unitId) {
    auto it = S().ready.find(Key(format, unitId));
    return it != S().ready.end() && it->second;
}

void AdSdk::Show(AdSdkFormat format, const std::string& unitId, const std::string& placement) {
    State& s = S();
    const std::string key = Key(format, unitId);
    auto& events = Events(format);
    const AdSdkInfo info = Info(format, unitId, placement);
    // A refused show leaves the ready flag alone, so a unit blocked by another ad can still be
    // shown later.
    if (!IsReady(format, unitId) || !s.showing.unit.empty()) {
        Later(0, [format, unitId, info] {
            Events(format).DisplayFailed.Notify(unitId, Error(-23, "Ad not ready or another ad is showing"),
                                                info);
        });
        return;
    }
    // The load is used up before a forced failure is considered, so a failed display also needs a
    // new load.
    s.ready[key] = false;
    if (s.failDisplays > 0) {
        --s.failDisplays;
        Later(0, [&events, unitId, info] {
            events.DisplayFailed.Notify(unitId, Error(-23, "Simulated display failure"), info);
        });
        return;
    }
    const uint64_t generation = ++s.showGeneration;
    s.showing = Showing{format, unitId, placement, Time::TimeExact(), false, {}, {}};
    BuildPanel();
    Later(0, [&events, unitId, info, generation] {
        // An ad closed before this runs has moved the generation on, and Displayed is then not
        // reported.
        if (S().showGeneration != generation) return;
        SetFocus(false);
        events.Displayed.Notify(unitId, info);
    });
    // The countdown runs from the call to Show, not from the Displayed event.
    Later(s.settings.adSeconds, [generation] { FinishCountdown(generation); });
}

double AdSdk::CountdownLeft() {
    const Showing& s = S().showing;
    if (s.unit.empty() || s.countdownDone) return 0;
    // Clamped because the clock can pass the end before FinishCountdown has run.
    return std::max(0.0, S().settings.adSeconds - (Time::TimeExact() - s.startTime));
}

bool AdSdk::IsShowing() {
    return !S().showing.unit.empty();
}

void AdSdk::ClickAd() {
    const Showing& s = S().showing;
    if (s.unit.empty()) return;
    Events(s.format).Clicked.Notify(s.unit, Info(s.format, s.unit, s.placement));
}

void AdSdk::CloseAd() {
    State& s = S();
    if (s.showing.unit.empty()) return;
    // The Hidden event needs these values after showing is cleared. The panel goes first because
    // its handle lives in showing, and the state is cleared before the event so that a listener
    // can show the next ad right away.
    const Showing closed = s.showing;
    ++s.showGeneration;  // a countdown still due pays nothing now
    DestroyPanel();
    s.showing = Showing{};
    SetFocus(true);
    Events(closed.format).Hidden.Notify(closed.unit, Info(closed.format, closed.unit, closed.placement));
}

void AdSdk::CreateBanner(const std::string& unitId) {
    State& s = S();
    // Takes effect at once: ShowBanner and HideBanner accept this id before the load answers and
    // ignore the previous one.
    s.bannerUnit = unitId;
    Later(s.settings.loadSeconds, [unitId] {
        State& st = S();
        if (!st.initialised) {
            Events(AdSdkFormat::Banner).LoadFailed.Notify(unitId, Error(-1, "SDK not initialised"));
            return;
        }
        Events(AdSdkFormat::Banner).Loaded.Notify(unitId, Info(AdSdkFormat::Banner, unitId, ""));
        UpdateBanner();
    });
}

void AdSdk::ShowBanner(const std::string& unitId) {
    if (S().bannerUnit != unitId) return;
    S().bannerWanted = true;
    UpdateBanner();
}

void AdSdk::HideBanner(const std::string& unitId) {
    if (S().bannerUnit != unitId) return;
    S().bannerWanted = false;
    UpdateBanner();
}

bool AdSdk::IsBannerVisible() {
    GameObject* banner = S().banner.Get();
    // Without a scene no strip can exist, so the wanted state alone decides; with one, the strip
    // must also exist and be active.
    return S().bannerWanted && !S().bannerUnit.empty() && (!HasScene() || (banner && banner->activeSelf()));
}

void AdSdk::ResetForTests() {
    State& s = S();
    const uint64_t epoch = s.epoch + 1;
    for (auto& e : s.events) {
        e.Loaded.Clear(), e.LoadFailed.Clear(), e.Displayed.Clear(), e.Clicked.Clear(), e.Hidden.Clear();
        e.DisplayFailed.Clear(), e.ReceivedReward.Clear(), e.Expanded.Clear(), e.Collapsed.Clear();
    }
    s.onInitialised.Clear();
    s.settings = AdSdkSettings{};
    s.random.seed(1);
    s.sdkKey.clear();
    s.verbose = false;
    s.initialising = s.initialised = false;
    // The epoch has to keep rising: if it went back to 1, actions scheduled in the first epoch
    // would match again and run.
    s.epoch = epoch;
    s.loading.clear();
    s.ready.clear();
    s.showing = Showing{};
    s.failLoads = s.failDisplays = 0;
    s.bannerUnit.clear();
    s.bannerWanted = false;
    s.banner = {};
}

}  // namespace plat

namespace {
// Exists for its initialiser alone, which registers the reset during static initialisation.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::AdSdk::ResetForTests);
}  // namespace
