/*
 * Checks how a component singleton is found, created, kept and replaced as scenes come and go.
 * Instance() returns the live instance, searches the scene for one, or creates an object for it;
 * the base's creation step is what claims the place, keeps the object across scene loads and
 * removes duplicates. The small components below count or bypass that step. The fixture supplies
 * an engine, an in-memory scene to load and a log capture.
 */
#include "framework/core/ComponentSingleton.hpp"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"

namespace {

// An ordinary singleton whose hook counts how often the base accepted it; a rejected duplicate
// stays at 0.
class Director : public ore::ComponentSingleton<Director> {
public:
    int awakened = 0;

protected:
    void OnSingletonAwake() override { ++awakened; }
};

// A controller whose own creation step replaces the base's: never registered, never kept.
class SceneController : public ore::ComponentSingleton<SceneController> {
protected:
    void Awake() override {}
};

// Asks for the director from its own creation step, before the director's has run.
class EarlyCaller : public plat::Component {
public:
    // What Instance() returned during this component's own creation step; null until that step has
    // run.
    Director* seen = nullptr;

protected:
    void Awake() override { seen = Director::Instance(); }
};

// Serves scene documents from a map, so no files are needed. An unknown location gives an empty
// result and an error text.
class MemoryDocuments : public plat::IDocumentSource {
public:
    // The transparent comparator lets find() take a string_view without building a string.
    std::map<std::string, nlohmann::json, std::less<>> docs;
    std::optional<nlohmann::json> LoadDocument(std::string_view location, std::string& error) override {
        auto it = docs.find(location);
        if (it == docs.end()) {
            error = std::string(location) + ": not found";
            return std::nullopt;
        }
        return it->second;
    }
};

// SceneManager and Log hold global state, so the destructor must undo what the constructor set;
// otherwise later tests would run with this document source and a silent terminal.
class ComponentSingletonTest : public ::testing::Test {
protected:
    ComponentSingletonTest() {
        plat::Log::SetTerminalEnabled(false);
        // The next scene holds nothing but Floor, so a singleton still present after loading it
        // must have been kept.
        docs_->docs["Scenes/Next"] = {
            {"$type", "Scene"}, {"name", "Next"}, {"objects", {{{"name", "Floor"}}}}};
        plat::SceneManager::SetDocumentSource(docs_);
    }
    ~ComponentSingletonTest() override {
        plat::SceneManager::SetDocumentSource(nullptr);
        plat::Log::SetTerminalEnabled(true);
    }
    // A frame is stepped after the load so that the checks see the engine's state once it has run.
    void LoadNextScene() {
        plat::SceneManager::LoadScene("Scenes/Next");
        engine_.StepFrames(1);
    }
    std::shared_ptr<MemoryDocuments> docs_ = std::make_shared<MemoryDocuments>();
    plat::Engine engine_;
    plat::LogCapture log_;
};

TEST_F(ComponentSingletonTest, CreatedWhenAbsentAndKeptAcrossSceneLoads) {
    Director* d = Director::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->name(), "Director(Singleton)");
    EXPECT_EQ(d->awakened, 1);
    EXPECT_EQ(Director::Instance(), d);
    LoadNextScene();
    EXPECT_EQ(Director::Instance(), d);
    EXPECT_FALSE(d->gameObject()->IsDestroyed());
    EXPECT_EQ(d->awakened, 1);
    EXPECT_EQ(plat::GameObject::Find("Director(Singleton)"), d->gameObject());
    // Surviving the load means living in the kept scene, not in the one just loaded.
    EXPECT_EQ(d->gameObject()->scene(), plat::SceneManager::KeptScene());
}

// The creation step runs inside AddComponent on an active object, so the first director has
// claimed the place before the second is added.
TEST_F(ComponentSingletonTest, FoundInTheSceneAndDuplicatesDestroyThemselves) {
    auto* first = plat::GameObject::Create("Main")->AddComponent<Director>();
    auto* secondObject = plat::GameObject::Create("Extra");
    auto* second = secondObject->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), first);
    EXPECT_TRUE(secondObject->IsDestroyed());
    EXPECT_TRUE(log_.Contains(plat::LogLevel::Warning, "销毁了重复的 Director 单例实例"));
    EXPECT_EQ(first->awakened, 1);
    // This read must come before the frame step: the duplicate is only marked as destroyed here,
    // and is gone afterwards.
    EXPECT_EQ(second->awakened, 0);
    engine_.StepFrames(1);
    EXPECT_EQ(plat::GameObject::Find("Extra"), nullptr);
    EXPECT_EQ(Director::Instance(), first);
}

TEST_F(ComponentSingletonTest, DestroyedInstanceCountsAsAbsent) {
    Director* d = Director::Instance();
    plat::Object::Destroy(d->gameObject());
    Director* again = Director::Instance();  // the old one is marked at once
    EXPECT_NE(again, d);
    EXPECT_EQ(again->awakened, 1);
    // Stepping a frame removes the old object; its removal must not clear the registration of the
    // new one.
    engine_.StepFrames(1);
    EXPECT_EQ(Director::Instance(), again);
}

TEST_F(ComponentSingletonTest, FoundBeforeItsCreationStepIsNeitherKeptNorAwoken) {
    auto* go = plat::GameObject::Create("Holder");
    // While the object is inactive no creation step runs, so both components can be attached
    // first. Activation then runs the steps in the order of attachment.
    go->SetActive(false);
    auto* caller = go->AddComponent<EarlyCaller>();
    auto* director = go->AddComponent<Director>();
    go->SetActive(true);  // the caller's creation step runs first and finds the director
    EXPECT_EQ(caller->seen, director);
    EXPECT_EQ(Director::Instance(), director);
    // Instance() has already recorded the director by searching, so its own creation step sees
    // itself as the known instance: no hook call, no keeping, no duplicate warning.
    EXPECT_EQ(director->awakened, 0);
    EXPECT_FALSE(log_.Contains("销毁了重复的"));
    LoadNextScene();
    EXPECT_EQ(plat::GameObject::Find("Holder"), nullptr);  // not kept: gone with its scene
    EXPECT_EQ(Director::Instance()->gameObject()->name(), "Director(Singleton)");
}

TEST_F(ComponentSingletonTest, ControllerWithItsOwnCreationStepIsNotKept) {
    auto* controller = plat::GameObject::Create("GameScene")->AddComponent<SceneController>();
    EXPECT_EQ(SceneController::Instance(), controller);  // found by the search
    LoadNextScene();
    EXPECT_EQ(plat::GameObject::Find("GameScene"), nullptr);
    // The first controller went with its scene, so the search must run again and return this one,
    // not a stale pointer.
    auto* fresh = plat::GameObject::Create("GameScene")->AddComponent<SceneController>();
    EXPECT_EQ(SceneController::Instance(), fresh);
}

}  // namespace
