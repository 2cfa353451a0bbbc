// What a player sees and hears of the fly layer and the hub: a coin's flight sounds once as it sets off
// (piggy gems fly silently, nothing is heard with the sound setting off), every landing icon leaves a star
// burst that plays and then removes itself, the reveal screens sound their feedbacks, the hub's piggy button
// pops while the bank fills and beats once it is full, the bank's break shakes, bursts and ends on its own,
// and every sound a shipped template names is a sound of
// the package.
#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticlePlayer.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/SoundClip.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/ui/UIParticles.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyModel.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/services/CoreService.hpp"
#include "tests/ui/EntryFixture.hpp"
#include "ui/piggy/PiggyBankAnimsView.hpp"
#include "ui/screen/HomeView.hpp"
#include "ui/screen/UIFXView.hpp"
#include "ui/screen/UnboxingViews.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace ore {
namespace {

constexpr const char* kCoinSound = "Assets/MorvaneAssets/Packages/Audio/SFX/sfx_coin.wav";

class FlyEffectsTest : public test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        for (const char* name : {"PiggyBankInfoView"})
            if (!plat::PanelKit::IsRegistered(name)) StandIn(name);
    }
    HomeView* OpenHub() {
        auto* hub = dynamic_cast<HomeView*>(plat::PanelKit::OpenPanel("HomeView", plat::PanelLevel::View));
        fx = dynamic_cast<UIFXView*>(plat::PanelKit::OpenPanel("UIFXView", plat::PanelLevel::Screen));
        Step();
        return hub;
    }
    void Collect(ResourceItem type, const char* num, glm::vec3 screenPos = {540, 600, 0}) {
        CollectResourceCmd collect;
        collect.Type = type;
        collect.Num = num;
        collect.StartPos = screenPos;
        collect.UseScreenPos = true;
        RuntimeApp::Instance().SendCommand(collect);
    }
    // The star bursts now under the fly layer.
    std::vector<plat::GameObject*> Bursts() const {
        std::vector<plat::GameObject*> out;
        plat::Transform* t = fx->gameObject()->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            plat::GameObject* g = t->GetChild(i)->gameObject();
            if (!g->IsDestroyed() && g->GetComponent<plat::UIParticles>()) out.push_back(g);
        }
        return out;
    }
    void TearDown() override {
        plat::RenderLoop::ResetForTests();
        plat::UIDraw::ResetForTests();
        EntryTest::TearDown();
    }
    // Draws the frame into <build>/tests/ui/<name>.png and counts the pixels of the sparkle's gold in the
    // box about `centre` (screen pixels, origin bottom-left).
    int GoldAround(plat::Renderer& renderer, const std::string& name, glm::vec2 centre, int half) {
        plat::RenderLoop::DrawFrame();
        const std::string path = std::string(ORE_BINARY_DIR) + "/tests/ui/" + name + ".png";
        if (!renderer.SaveScreenshot(path)) return -1;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return -1;
        SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        int n = 0;
        const auto* px = static_cast<const uint8_t*>(img->pixels);
        for (int y = int(img->h - centre.y) - half; y < int(img->h - centre.y) + half; ++y)
            for (int x = int(centre.x) - half; x < int(centre.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= img->w || y >= img->h) continue;
                const uint8_t* p = px + y * img->pitch + x * 4;
                if (p[0] > 235 && p[1] > 190 && p[1] < 225 && p[2] < 110) ++n;  // #ffd23f
            }
        SDL_FreeSurface(img);
        return n;
    }
    UIFXView* fx = nullptr;
};

TEST_F(FlyEffectsTest, ACoinFlightSoundsOnceAsItSetsOffPiggyGemsAreSilentAndMutedNothingIsHeard) {
    HomeView* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->coins_sfx_fb.Get(), nullptr);
    EXPECT_FALSE(plat::Audio::DeviceOpen());  // headless: counted, never heard

    int landed = 0;
    auto reg = plat::EventBus::Register<Messages::UIFlyToCompleteMsg>(
        [&](const Messages::UIFlyToCompleteMsg&) { ++landed; });
    Collect(ResourceItem::Coin, "50");
    EXPECT_EQ(plat::Audio::PlayCount(kCoinSound), 1);  // with the launch, before any icon lands
    ASSERT_TRUE(StepUntil([&] { return landed == 1; }, 300));
    EXPECT_EQ(plat::Audio::PlayCount(kCoinSound), 1);  // the landing adds no second sound
    EXPECT_EQ(plat::Audio::TotalPlays(), 1);

    // Gems and props have sounds of their own; piggy gems fly to the hub's piggy button without a sound.
    Collect(ResourceItem::Gem, "5");
    EXPECT_EQ(plat::Audio::PlayCount("Assets/MorvaneAssets/Packages/Audio/SFX/sfx_gem.wav"), 1);
    Messages::UIFlyToMsg piggy;
    piggy.Type = ResourceItem::PiggyGems;
    piggy.StartPos = {540, 600, 0};
    piggy.UseScreenPos = true;
    plat::EventBus::Send(piggy);
    EXPECT_EQ(plat::Audio::TotalPlays(), 2);
    ASSERT_TRUE(StepUntil([&] { return landed == 3; }, 300));

    // The player turns the sound off: the next flight is silent, and so is everything else.
    CommonRepo::Instance().SetValue(CommonRepo::Keys::SettingsSoundOn, false);
    CoreService::Instance().SetSound();
    EXPECT_TRUE(plat::Audio::Muted());
    Collect(ResourceItem::Coin, "50");
    ASSERT_TRUE(StepUntil([&] { return landed == 4; }, 300));
    EXPECT_EQ(plat::Audio::TotalPlays(), 2);
    CommonRepo::Instance().SetValue(CommonRepo::Keys::SettingsSoundOn, true);
    CoreService::Instance().SetSound();
    Collect(ResourceItem::Coin, "50");
    EXPECT_EQ(plat::Audio::PlayCount(kCoinSound), 2);
}

TEST_F(FlyEffectsTest, EveryLandingIconLeavesAStarBurstThatPlaysAndRemovesItself) {
    plat::LogCapture log;
    OpenHub();
    ASSERT_NE(fx, nullptr);
    int landed = 0;
    auto reg = plat::EventBus::Register<Messages::UIFlyToCompleteMsg>(
        [&](const Messages::UIFlyToCompleteMsg&) { ++landed; });
    Collect(ResourceItem::Coin, "80");
    ASSERT_TRUE(StepUntil([&] { return !Bursts().empty(); }, 300));
    plat::GameObject* first = Bursts().front();
    plat::Ref<plat::GameObject> firstRef(first);
    auto* particles = first->GetComponent<plat::ParticlePlayer>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->IsPlaying());
    const float lifetime = particles->duration;  // the burst (and its player) goes after it
    // It bursts where the icons land: at the coins' anchor by the currency bar.
    const glm::vec3 anchor = fx->CoinsAnchor->position();
    EXPECT_NEAR(first->transform()->position().x, anchor.x, 60);
    EXPECT_NEAR(first->transform()->position().y, anchor.y, 60);
    Step(6);
    const auto stars = first->GetComponent<plat::UIParticles>()->Current();
    ASSERT_FALSE(stars.empty());
    EXPECT_GT(glm::length(stars.front().offset), 0.1f);  // thrown outwards

    ASSERT_TRUE(StepUntil([&] { return landed == 1; }, 300));
    EXPECT_EQ(fx->StarBursts(), fx->CoinsFlyEffect->spawnCount);  // one per landing icon
    StepSeconds(lifetime + 0.1f);
    EXPECT_FALSE(firstRef);
    // Icons still on their way land later; every burst goes within its lifetime, and then all are gone.
    double oldest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (plat::GameObject* b : Bursts())
                oldest = std::max(oldest, b->GetComponent<plat::ParticlePlayer>()->time());
            return Bursts().empty();
        },
        300));
    EXPECT_LE(oldest, lifetime + 1e-3);
    for (const plat::LogEntry& e : log.Entries()) EXPECT_NE(e.level, plat::LogLevel::Warning) << e.message;
}

TEST_F(FlyEffectsTest, TheStarsAreDrawnAboutTheLandingAndGoneAfterwards) {
    auto renderer = plat::CreateHeadlessRenderer(1080, 1920);
    renderer->SetDrawingEnabled(true);
    plat::RenderLoop::Install(renderer.get());
    plat::UIDraw::Install();
    OpenHub();
    ASSERT_NE(fx, nullptr);
    // The burst lands at the coins' anchor, over the currency bar; the bar's own gold is the baseline.
    const glm::vec3 anchor = fx->CoinsAnchor->position();
    const int before = GoldAround(*renderer, "fly_stars_before", anchor, 110);
    Collect(ResourceItem::Coin, "80");
    ASSERT_TRUE(StepUntil([&] { return !Bursts().empty(); }, 300));
    Step(8);
    const int during = GoldAround(*renderer, "fly_stars_during", anchor, 110);
    EXPECT_TRUE(StepUntil([&] { return Bursts().empty(); }, 120));
    Step(30);  // the bar's punch settles
    const int after = GoldAround(*renderer, "fly_stars_after", anchor, 110);
    EXPECT_GT(during, before + 150) << before << " " << during;
    EXPECT_LT(after, before + 50) << before << " " << after;
}

TEST_F(FlyEffectsTest, TheRevealSoundsEachRevealAndTheListSoundsWhenItFills) {
    UnboxingListViewData list;
    list.ApplyRewardsOnComplete = false;
    ASSERT_NE(UnboxingListView::Open(list, plat::PanelLevel::Dialog), nullptr);
    UnboxingOpenViewData open;
    open.Rewards = {RuntimeReward{1, 0, "100", 0}, RuntimeReward{2, 0, "5", 0}};
    UnboxingOpenView* reveal = UnboxingOpenView::Open(open, plat::PanelLevel::Dialog);
    ASSERT_NE(reveal, nullptr);
    Step();
    const std::string sfx = "Assets/MorvaneAssets/Packages/Audio/SFX/";
    reveal->OnBtnActionClick();
    EXPECT_EQ(plat::Audio::PlayCount(sfx + "sfx_chest_open.wav"), 1);
    EXPECT_TRUE(reveal->chest_firstopen->IsPlaying());
    reveal->OnBtnActionClick();
    EXPECT_FALSE(reveal->chest_firstopen->IsPlaying());  // the next reveal stops the first one's feedback
    EXPECT_EQ(plat::Audio::PlayCount(sfx + "sfx_chest_next.wav"), 1);
    reveal->OnBtnActionClick();  // past the last: closes and fills the list
    Step();
    EXPECT_EQ(plat::Audio::PlayCount(sfx + "sfx_click.wav"), 1);
    EXPECT_EQ(plat::Audio::TotalPlays(), 3);
}

TEST_F(FlyEffectsTest, ThePiggyButtonPopsWhileTheBankFillsAndBeatsOnceItIsFull) {
    HomeView* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    plat::GameObject* button = hub->PiggyBankBtn->gameObject();
    button->SetActive(true);  // as once the piggy bank is unlocked
    auto* animator = button->GetComponent<plat::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    const glm::vec3 rest = button->transform()->localScale();
    EXPECT_TRUE(animator->IsInState("EmptyShow"));

    // A few gems drop in: one pop, back to rest.
    Currency().PiggyGems().Set(BNumber(3));
    float biggest = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        biggest = std::max(biggest, button->transform()->localScale().x);
    }
    EXPECT_GT(biggest, rest.x * 1.03f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, rest.x);

    // Full: it keeps beating, a beat every loop of the state.
    const int full = Benrow::Tables()->TbDataConfig()->PiggyBankFinalGem();
    Currency().PiggyGems().Set(BNumber(full));
    EXPECT_TRUE(animator->IsInState("FullShow"));
    int beats = 0;
    bool up = false;
    for (int i = 0; i < 60 * 3; ++i) {
        Step();
        const bool nowUp = button->transform()->localScale().x > rest.x * 1.05f;
        if (nowUp && !up) ++beats;
        up = nowUp;
    }
    EXPECT_GE(beats, 4);  // two beats a loop of 1.4 s, over three seconds
    // Opened (emptied), it settles.
    Currency().PiggyGems().Set(BNumber(0));
    Step(30);
    EXPECT_TRUE(animator->IsInState("EmptyShow"));
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, rest.x);
}

TEST_F(FlyEffectsTest, TheBankShakesBreaksWithABurstOfGemsAndEndsOnItsOwn) {
    int completed = 0;
    auto record = std::make_shared<PiggyBankAnimsViewData>();
    record->OnComplete = [&] { ++completed; };
    auto* view = plat::PanelKit::OpenPanel<PiggyBankAnimsView>(plat::PanelLevel::View, record);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->BackWindow.Get(), nullptr);
    EXPECT_TRUE(view->BackWindow->GetFB("view_play")->IsPlaying());
    plat::Transform* shaking = view->AnimEvents->gameObject()->transform();
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        widest = std::max(widest,
                          std::abs(shaking->localEulerAngles().z > 180 ? shaking->localEulerAngles().z - 360
                                                                       : shaking->localEulerAngles().z));
    }
    EXPECT_GT(widest, 4.0f);  // the pig shakes
    EXPECT_TRUE(view->Pig->activeSelf());
    EXPECT_FALSE(view->BrokenPig->activeSelf());
    StepSeconds(0.3f);  // past 1.2 s: broken, the gems burst out
    EXPECT_FALSE(view->Pig->activeSelf());
    EXPECT_TRUE(view->BrokenPig->activeSelf());
    auto* gems = view->Burst->GetComponent<plat::ParticlePlayer>();
    ASSERT_NE(gems, nullptr);
    EXPECT_TRUE(gems->IsPlaying());
    EXPECT_FALSE(view->Burst->GetComponent<plat::UIParticles>()->Current().empty());
    EXPECT_EQ(completed, 0);
    StepSeconds(0.8f);  // past 2 s: the animation has ended, the completion ran once and the panel closed
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankAnimsView>(), nullptr);
    StepSeconds(1);
    EXPECT_EQ(completed, 1);
}

// Every "sound" of a feedback player in the shipped templates is a short WAV of the package that plays.
TEST_F(FlyEffectsTest, EverySoundTheShippedTemplatesNameIsAPlayableSoundOfThePackage) {
    std::set<std::string> sounds;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.value("$type", "") == "FeedbackPlayer" && j.contains("sound")) sounds.insert(j["sound"]);
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v);
        }
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::BuiltPackageDir()))
        if (entry.path().extension() == ".template") walk(nlohmann::json::parse(std::ifstream(entry.path())));
    EXPECT_GE(sounds.size(), 6u);
    for (const std::string& location : sounds) {
        SCOPED_TRACE(location);
        ASSERT_TRUE(package_->HasLocation(location));
        const plat::SoundClip clip = plat::DecodeWav(package_->Load(location)->Asset()->Bytes(), location);
        EXPECT_GT(clip.Seconds(), 0.02);
        EXPECT_LT(clip.Seconds(), 1.0);  // short feedback sounds, not music
        float peak = 0;
        for (float s : clip.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.8f);  // headroom for several at once
    }
}

}  // namespace
}  // namespace ore
