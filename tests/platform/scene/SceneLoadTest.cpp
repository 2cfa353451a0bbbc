// Scene loading: single and additive, synchronous and as a task, and objects kept across loads.
#include "MemoryDocuments.hpp"
#include "Probe.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Template.hpp"
#include "platform/scene/Transform.hpp"

#include <gtest/gtest.h>

using namespace plat;
using nlohmann::json;
using scenetest::Journal;
using scenetest::Probe;
using Lines = std::vector<std::string>;

namespace {

// Checks two things about loading: that a path in the document becomes a reference to a component,
// and whether another root object could already be found when this one woke.
class Linker : public Component {
public:
    Ref<Probe> other;
    std::string seenInAwake;
    // The key is spelt "Other" in the documents, and load errors name the field as "Linker.Other".
    static void DescribeFields(FieldList<Linker>& f) { f.Field("Other", &Linker::other); }
    void Awake() override { seenInAwake = GameObject::Find("Second") ? "found" : "missing"; }
};

// Home has two roots, and the first refers to an object inside the second, which comes later in
// the document. Broken refers to a path that no object has. The types are registered before any
// load because the documents name them by "$type". The fixture keeps its own pointer to the source
// so that a test can add documents after SetUp.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        ComponentRegistry::Register<Probe>("Probe");
        ComponentRegistry::Register<Linker>("Linker");
        docs_ = std::make_shared<scenetest::MemoryDocuments>();
        docs_->docs["Scenes/Home"] = json::parse(R"({"$type":"Scene","name":"Home","objects":[
            {"name":"First","components":[{"$type":"Probe","label":"home","logFrames":false},{"$type":"Linker","Other":"Second/Inner"}]},
            {"name":"Second","children":[{"name":"Inner","components":[{"$type":"Probe","label":"inner","logFrames":false}]}]}]})");
        docs_->docs["Scenes/Game"] = json::parse(R"({"$type":"Scene","name":"Game","objects":[
            {"name":"World","components":[{"$type":"Probe","label":"game","logFrames":false}]}]})");
        docs_->docs["Scenes/Broken"] = json::parse(R"({"$type":"Scene","name":"Broken","objects":[
            {"name":"World","components":[{"$type":"Linker","Other":"Nowhere"}]}]})");
        SceneManager::SetDocumentSource(docs_);
    }
    std::shared_ptr<scenetest::MemoryDocuments> docs_;
    Engine engine_;
};

}  // namespace

TEST_F(SceneLoadTest, SynchronousLoadWakesEveryRootAfterAllExist) {
    Scene* home = SceneManager::LoadScene("Scenes/Home");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->name(), "Home");
    EXPECT_EQ(SceneManager::GetActiveScene(), home);
    auto* linker = GameObject::Find("First")->GetComponent<Linker>();
    // "First" wakes before "Second", so it can find it only if all roots were built before the
    // first Awake ran.
    EXPECT_EQ(linker->seenInAwake, "found");
    // The path names an object, while the field asks for a Probe: the reference leads to the
    // component on that object.
    EXPECT_EQ(linker->other.Get(), GameObject::Find("Second/Inner")->GetComponent<Probe>());
    EXPECT_EQ(Journal(), (Lines{"home.Awake", "home.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

TEST_F(SceneLoadTest, SingleLoadDestroysAllButKeptObjectsAdditiveKeepsThem) {
    GameObject* kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(kept);
    GameObject* keptChild = GameObject::Create("KeptChild", kept);
    Object::DontDestroyOnLoad(keptChild);  // a child keeps its whole tree; already kept
    GameObject* plain = GameObject::Create("Plain");
    // A Ref does not keep its object alive; it turns false once the object is really removed,
    // which the checks below use to tell marking from removal.
    Ref<GameObject> plainRef = plain;
    EXPECT_EQ(kept->scene(), SceneManager::KeptScene());

    SceneManager::LoadScene("Scenes/Home", LoadSceneMode::Additive);
    // These are the starting scene and Home; the scene of kept objects is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_NE(GameObject::Find("Plain"), nullptr);

    SceneManager::LoadScene("Scenes/Game", LoadSceneMode::Single);
    // Replaced objects are marked at once, removed at the end of the frame.
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    // Find already skips the object, but the reference holds until the step below ends the frame.
    EXPECT_TRUE(plainRef);
    engine_.Step();
    EXPECT_FALSE(plainRef);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_NE(GameObject::Find("Kept/KeptChild"), nullptr);
    EXPECT_NE(GameObject::Find("World"), nullptr);

    SceneManager::LoadScene("Scenes/Home", LoadSceneMode::Additive);
    engine_.Step();
    EXPECT_NE(GameObject::Find("World"), nullptr);
    EXPECT_NE(GameObject::Find("First"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");  // additive leaves the active scene
}

TEST_F(SceneLoadTest, AsyncLoadActivatesAtTheEndOfTheFrameAfterDestruction) {
    SceneManager::LoadScene("Scenes/Home");
    // Lets Home run a frame before the journal is cleared, so that the next lines come from the
    // change of scene alone.
    engine_.Step();
    Journal().clear();
    Task<Scene*> load = SceneManager::LoadSceneAsync("Scenes/Game");
    // The call only begins the load: no object of the new scene can be found until the frame has
    // ended.
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_EQ(GameObject::Find("World"), nullptr);
    engine_.Step();
    // An ASSERT, so that Result is not read from a task that has not succeeded.
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(load.Result()->name(), "Game");
    // The old scene's objects went first, then the new one woke.
    EXPECT_EQ(Journal(), (Lines{"home.OnDisable", "home.OnDestroy", "inner.OnDisable", "inner.OnDestroy",
                                "game.Awake", "game.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), load.Result());
}

TEST_F(SceneLoadTest, BrokenOrMissingScenesAreErrors) {
    EXPECT_THROW(SceneManager::LoadScene("Scenes/Missing"), DocumentError);
    try {
        SceneManager::LoadScene("Scenes/Broken");
        // Reached only if the load did not throw.
        ADD_FAILURE();
    } catch (const DocumentError& e) {
        std::string m = e.what();
        // The message must lead to the mistake: the document, the object, the component's field
        // and the path that was not found.
        EXPECT_NE(m.find("Scenes/Broken"), std::string::npos) << m;
        EXPECT_NE(m.find("World"), std::string::npos) << m;
        EXPECT_NE(m.find("Linker.Other"), std::string::npos) << m;
        EXPECT_NE(m.find("Nowhere"), std::string::npos) << m;
    }
    Task<Scene*> t = SceneManager::LoadSceneAsync("Scenes/Broken");
    // The asynchronous call does not throw for a broken document. It returns a task that has
    // already failed and carries the exception.
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_NE(t.Exception(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");  // nothing was replaced
}

TEST_F(SceneLoadTest, TemplatesLoadThroughTheSameSource) {
    // Added after the source was handed over in SetUp; it is found because the source looks in its
    // map at every load.
    docs_->docs["Units/Coin"] =
        json::parse(R"({"name":"Coin","components":[{"$type":"Probe","label":"coin"}]})");
    auto tpl = Template::Load("Units/Coin");
    EXPECT_EQ(tpl->name(), "Coin");
    // The template keeps two names: that of its root object and the location it was loaded from.
    EXPECT_EQ(tpl->DocumentName(), "Units/Coin");
    EXPECT_THROW(Template::Load("Units/Nothing"), DocumentError);
}
