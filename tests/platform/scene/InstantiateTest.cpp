// Instantiate, templates from documents, and document errors.
#include "Probe.hpp"

#include "platform/scene/DocumentLoader.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/SceneManager.hpp"

#include <gtest/gtest.h>

using namespace plat;
using nlohmann::json;
using scenetest::Journal;
using scenetest::Probe;
using Lines = std::vector<std::string>;

namespace {

// Written in a document as a hex string with alpha last: #FF800040 gives r = 1, g = 128/255 and a
// = 64/255.
struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};
// The values leave a gap, so reading 3 as Ore shows that a document number is taken as the
// enumerator's value and not as its position.
enum class Kind { None = 0, Ore = 3 };

// Carries plain values, a vector, a colour, an enum, lists and references to objects and
// components, so one document can exercise the different conversions.
class Mover : public Component {
public:
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string title;
    glm::vec3 offset{0};
    Colour tint;
    Kind kind = Kind::None;
    std::vector<int> ids;
    Ref<GameObject> target;
    Ref<Probe> probe;
    std::vector<Ref<GameObject>> waypoints;
    Ref<Component> outside;  // set in code; not serialised

    // Ties each document key to a member. A key that is not listed here is rejected as an unknown
    // field, so a new member needs an entry before a document can set it.
    static void DescribeFields(FieldList<Mover>& f) {
        f.Field("Speed", &Mover::speed)
            .Field("Count", &Mover::count)
            .Field("Flag", &Mover::flag)
            .Field("Title", &Mover::title)
            .Field("Offset", &Mover::offset)
            .Field("Tint", &Mover::tint)
            .Field("Kind", &Mover::kind)
            .Field("Ids", &Mover::ids)
            .Field("Target", &Mover::target)
            .Field("Probe", &Mover::probe)
            .Field("Waypoints", &Mover::waypoints);
    }
    // Records what the reference held at the moment of waking. Reading target later could not show
    // whether it was resolved before or after Awake.
    void Awake() override { awakeTargetName = target ? target->name() : "(none)"; }
    std::string awakeTargetName;
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        // Documents name components by these strings in $type, so they have to be registered
        // before a document is turned into a template.
        ComponentRegistry::Register<Probe>("Probe");
        ComponentRegistry::Register<Mover>("Mover");
    }
    Engine engine_;
};

// Reference paths start at the template's root: an empty string means the root itself, Body/Head a
// grandchild and null no object. A reference to a component also names an object, and the
// component is then looked up on it.
json MinerTemplate() {
    return json::parse(R"({
      "name": "Miner", "tag": "Unit", "layer": "UI",
      "transform": { "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2] },
      "components": [
        { "$type": "Mover", "Speed": 2.5, "Count": 4, "Flag": true, "Title": "矿工", "Offset": [1, 0, -1],
          "Tint": "#FF800040", "Kind": 3, "Ids": [1, 2, 3], "Target": "Body/Head",
          "Probe": "Body", "Waypoints": ["", "Body", null] }
      ],
      "children": [
        { "name": "Body", "components": [ { "$type": "Probe", "label": "body" } ],
          "children": [ { "name": "Head", "active": false } ] }
      ]
    })");
}

}  // namespace

TEST_F(InstantiateTest, TemplateFieldsAreFilledAndReferencesResolveIntoTheClone) {
    // The second argument names the document in error messages; the content comes from the json
    // passed in.
    auto tpl = Template::FromDocument(MinerTemplate(), "Units/Miner.json");
    EXPECT_TRUE(Journal().empty());  // a template never wakes
    GameObject* a = Instantiate(*tpl);
    GameObject* b = Instantiate(*tpl);
    EXPECT_EQ(a->name(), "Miner");
    EXPECT_EQ(a->tag(), "Unit");
    EXPECT_EQ(a->layer(), Layers::NameToLayer("UI"));
    auto* m = a->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->count, 4);
    EXPECT_TRUE(m->flag);
    EXPECT_EQ(m->title, "矿工");
    EXPECT_EQ(m->offset, glm::vec3(1, 0, -1));
    EXPECT_FLOAT_EQ(m->tint.r, 1.0f);
    // The hex pair 80 is 128, and 40 for the alpha is 64, each divided by 255.
    EXPECT_NEAR(m->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(m->tint.a, 64 / 255.0f, 1e-6);
    EXPECT_EQ(m->kind, Kind::Ore);
    EXPECT_EQ(m->ids, (std::vector<int>{1, 2, 3}));
    GameObject* head = a->transform()->Find("Body/Head")->gameObject();
    EXPECT_EQ(m->target.Get(), head);
    EXPECT_EQ(m->awakeTargetName, "Head");  // references are in place before Awake
    // The path only said Body. The field's type decides that the Probe on that object is meant.
    EXPECT_EQ(m->probe.Get(), a->transform()->Find("Body")->gameObject()->GetComponent<Probe>());
    ASSERT_EQ(m->waypoints.size(), 3u);
    // The empty path must give the root of the clone, not the root of the template.
    EXPECT_EQ(m->waypoints[0].Get(), a);
    EXPECT_FALSE(m->waypoints[2]);
    EXPECT_FALSE(head->activeSelf());  // the clone keeps each active flag
    // The second clone points into itself, not into the first.
    EXPECT_EQ(b->GetComponent<Mover>()->target.Get(), b->transform()->Find("Body/Head")->gameObject());
    // One pair of lines for each clone and none for the template. The label already reads body in
    // Awake, so fields are filled before the component wakes.
    EXPECT_EQ(Journal(), (Lines{"body.Awake", "body.OnEnable", "body.Awake", "body.OnEnable"}));
    // Placement: at the root, the template's own placement.
    EXPECT_EQ(a->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(a->transform()->eulerAngles().y, 90, 1e-3);
}

TEST_F(InstantiateTest, DocumentErrorsNameTheDocumentThePathAndTheField) {
    // Pairs a faulty document with the pieces of text its error must contain, so a message can be
    // reworded as long as it still names the document, the place and the cause.
    struct Case {
        const char* name;
        const char* doc;
        std::vector<std::string> mentions;
    };
    std::vector<Case> cases = {
        {"unknown field",
         R"({"name":"Miner","children":[{"name":"Body","components":[{"$type":"Mover","Sped":1}]}]})",
         {"Units/Bad.json", "Miner/Body", "Mover.Sped", "unknown field"}},
        {"unresolved reference",
         R"({"name":"Miner","components":[{"$type":"Mover","Target":"Body/Nose"}],"children":[{"name":"Body"}]})",
         {"Units/Bad.json", "Miner", "Mover.Target", "Body/Nose", "does not resolve"}},
        {"reference without the component",
         R"({"name":"Miner","components":[{"$type":"Mover","Probe":"Body"}],"children":[{"name":"Body"}]})",
         {"Units/Bad.json", "Miner", "Mover.Probe", "Probe"}},
        {"wrong value",
         R"({"name":"Miner","components":[{"$type":"Mover","Count":"four"}]})",
         {"Units/Bad.json", "Miner", "Mover.Count", "integer"}},
        {"unknown component",
         R"({"name":"Miner","components":[{"$type":"Nope"}]})",
         {"Units/Bad.json", "Nope"}},
        {"unknown object member", R"({"name":"Miner","colour":1})", {"Units/Bad.json", "Miner", "colour"}},
        {"unknown layer", R"({"name":"Miner","layer":"Nowhere"})", {"Units/Bad.json", "layer", "Nowhere"}},
        {"unknown transform member",
         R"({"name":"Miner","transform":{"positon":[0,0,0]}})",
         {"Units/Bad.json", "transform.positon"}},
    };
    for (auto& c : cases) {
        // Adds the case's name to a failure inside the loop, which would otherwise not tell which
        // document was at fault.
        SCOPED_TRACE(c.name);
        try {
            Template::FromDocument(json::parse(c.doc), "Units/Bad.json");
            // Reached only when loading succeeded, which is itself the failure. An exception of
            // another type is not caught here and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const DocumentError& e) {
            for (auto& m : c.mentions)
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
        }
    }
}

TEST_F(InstantiateTest, PlacementWithAndWithoutParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* original = GameObject::Create("Original");
    original->transform()->SetPosition({1, 1, 1});

    // With false the local numbers are kept and the parent's transform applies on top: 10 + 2 * 1
    // = 12 for x and 0 + 2 * 1 = 2 for y and z.
    GameObject* local = Instantiate(original, parent, false);
    EXPECT_EQ(local->transform()->localPosition(), glm::vec3(1, 1, 1));
    EXPECT_EQ(local->transform()->position(), glm::vec3(12, 2, 2));

    // With true the world position is kept, so the local one has to become (1 - 10) / 2 = -4.5 for
    // x and 0.5 for y and z. The detour through these numbers is why the check allows a small
    // distance.
    GameObject* world = Instantiate(original, parent, true);
    EXPECT_NEAR(glm::distance(world->transform()->position(), glm::vec3(1, 1, 1)), 0, 1e-5);
    EXPECT_EQ(world->transform()->parent(), parent->transform());

    // No parent is given in the options, so the clone lands at the root, where the requested
    // position is also its world position.
    InstantiateOptions named;
    named.name = "Renamed";
    named.position = glm::vec3(5, 0, 0);
    GameObject* r = Instantiate(original, named);
    EXPECT_EQ(r->name(), "Renamed");
    EXPECT_EQ(r->transform()->position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(r->transform()->parent(), nullptr);
    // Without a name in the options the clone keeps the original's name, with no suffix added.
    EXPECT_EQ(Instantiate(original)->name(), "Original");
}

TEST_F(InstantiateTest, CloneKeepsInactiveFlagAndWakesOnActivation) {
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<Probe>()->label = "orig";
    original->SetActive(false);
    // The original was active when its probe was added, so its own lines are cleared to leave only
    // those of the clone.
    Journal().clear();
    GameObject* clone = Instantiate(original);
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_TRUE(Journal().empty());
    // The clone wakes only now. It gets an Awake of its own, although the original had already
    // been through one.
    clone->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"orig.Awake", "orig.OnEnable"}));
    EXPECT_EQ(clone->GetComponent<Probe>()->label, "orig");  // declared fields are copied
}

TEST_F(InstantiateTest, ReferencesOutsideTheClonedTreeStayAndDisabledComponentsStayDisabled) {
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    GameObject* original = GameObject::Create("Original");
    auto* m = original->AddComponent<Mover>();
    // The target lies outside the tree being cloned, so there is no counterpart in the clone and
    // the reference must keep pointing at the same object.
    m->target = elsewhere;
    m->SetEnabled(false);
    GameObject* clone = Instantiate(original);
    auto* cm = clone->GetComponent<Mover>();
    EXPECT_EQ(cm->target.Get(), elsewhere);
    EXPECT_FALSE(cm->enabled());
    // The clone's object is active, so this is false because of the component's own copied flag
    // alone.
    EXPECT_FALSE(cm->isActiveAndEnabled());
}

TEST_F(InstantiateTest, ComponentClonesTheWholeObject) {
    GameObject* original = GameObject::Create("Original");
    GameObject::Create("Child", original);
    auto* p = original->AddComponent<Probe>();
    p->label = "x";
    // Cloning a component clones the object that owns it, children included, and returns the
    // matching component on the copy.
    Probe* copy = Instantiate(p);
    EXPECT_NE(copy, p);
    EXPECT_EQ(copy->label, "x");
    EXPECT_EQ(copy->transform()->childCount(), 1);
}

TEST_F(InstantiateTest, CodeBuiltTemplateAndRectTransformsSurviveCloning) {
    auto tpl = Template::Create("Panel", true);
    // Objects built under a template's root stay asleep like the template itself, so the probe
    // added next logs nothing until a clone is made.
    GameObject* label = GameObject::CreateUI("Label", tpl->Root());
    label->AddComponent<Probe>();
    auto* rt = label->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({-20, -20});
    EXPECT_TRUE(Journal().empty());
    GameObject* clone = Instantiate(*tpl);
    auto* crt = clone->transform()->Find("Label")->gameObject()->rectTransform();
    // An assertion, because the checks below go through this pointer. It also shows that the clone
    // got a RectTransform and not a plain Transform.
    ASSERT_NE(crt, nullptr);
    EXPECT_EQ(crt->anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(crt->sizeDelta(), glm::vec2(-20, -20));
    // The label was never set, so the probe logs under its default. Only the clone's probe woke.
    EXPECT_EQ(Journal(), (Lines{"probe.Awake", "probe.OnEnable"}));
}
