#pragma once
// The game's screens over a saved game state: the screens of ScreensFixture, a throw-away preferences store
// and a manual clock, the shipped tables, the screens installed behind the state's services, and a game scene
// the loading screen can enter (a small one of its own while the package ships none). The UI canvas is kept
// across scene loads, as the launcher keeps it in the game.
#include "platform/core/DeviceClock.hpp"
#include "platform/scene/SceneManager.hpp"
#include "state/AdsServices.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyModel.hpp"
#include "state/Messages.hpp"
#include "state/NetworkServices.hpp"
#include "state/TutorialServices.hpp"
#include "state/commands/PendingGains.hpp"
#include "state/commands/ScreenService.hpp"
#include "state/services/ServiceScreens.hpp"
#include "tests/state/support/GameStateFixture.hpp"
#include "tests/support/ScopedTempPrefs.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/screen/GameScreens.hpp"
#include "ui/screen/LoadingView.hpp"
#include "ui/screen/UIPopperExt.hpp"

#include <string>
#include <vector>

namespace ore::test {

// The package's documents, with the game scene stood in for by one object: the screens are tested without the
// world's components (the world's own tests load the shipped game scene).
class GameSceneSource : public plat::IDocumentSource {
public:
    bool failScene = false;
    std::optional<nlohmann::json> LoadDocument(std::string_view location, std::string& error) override {
        if (location == LoadingView::GameScene) {
            if (failScene) {
                error = "the game scene is broken";
                return std::nullopt;
            }
            return nlohmann::json{{"$type", "Scene"}, {"name", "Game"}, {"objects", {{{"name", "World"}}}}};
        }
        return inner.LoadDocument(location, error);
    }
    ContentDocumentSource inner;
};

class EntryTest : public ScreensTest {
protected:
    void SetUp() override {
        ResetGameState();
        ScreensTest::SetUp();
        plat::Object::DontDestroyOnLoad(canvas_->gameObject());
        source = std::make_shared<GameSceneSource>();
        plat::SceneManager::SetDocumentSource(source);
        GameScreens::Install();
    }
    void TearDown() override {
        ScreenService::ResetForTests();
        ServiceScreens::ResetForTests();
        TutorialServices::ResetForTests();
        NetworkServices::ResetForTests();
        AdsServices::ResetForTests();
        PendingGains::ResetForTests();
        ScreensTest::TearDown();
        plat::SceneManager::SetDocumentSource(nullptr);
        ResetGameState();
    }

    static HomeModel& Home() { return RuntimeApp::Instance().GetModel<HomeModel>(); }
    static CurrencyModel& Currency() { return RuntimeApp::Instance().GetModel<CurrencyModel>(); }

    // Steps frames until `done` holds (at most `frames`); false when it never did.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock{kStartTime};
    std::shared_ptr<GameSceneSource> source;
};

}  // namespace ore::test
