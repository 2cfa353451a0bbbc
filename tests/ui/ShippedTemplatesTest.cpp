// Every template shipped in the built DefaultPackage builds with the registered components, every reference
// its components read points at something, and every sprite it names is in an atlas of the package.
#include "guide/GuideComponents.hpp"
#include "platform/assets/PackageManifest.hpp"
#include "platform/scene/DocumentLoader.hpp"
#include "tests/ui/EntryFixture.hpp"
#include "ui/debug/GMView.hpp"
#include "ui/widgets/WidgetComponents.hpp"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace ore {
namespace {

// References a component may leave empty (its code checks for them).
const std::map<std::string, std::set<std::string>>& OptionalReferences() {
    // Keyed by component type, then by field name. A reference not listed here counts as required,
    // so a new optional field needs an entry or its unset uses are reported.
    static const std::map<std::string, std::set<std::string>> optional{
        {"Button", {"targetGraphic"}},
        {"Toggle", {"targetGraphic", "graphic", "group"}},
        {"Slider", {"targetGraphic", "fillRect", "handleRect"}},
        {"InputField", {"targetGraphic", "textComponent", "placeholder"}},
        {"ScrollRect", {"content", "viewport", "horizontalScrollbar", "verticalScrollbar"}},
        {"ParticleFlyEffect", {"targetTransform", "startTransform", "canvasRect"}},
        {"FeedbackPlayer", {"destroyOnComplete"}},
        {"SpinArrowControl", {"TriggerFB"}},
        {"BaseCardInfo", {"CardBigBtn", "NotFoundTip"}},
    };
    return optional;
}

// Problems are collected instead of asserted on the spot, so one run reports them across all
// checked templates. The counters show afterwards that there was something to check.
struct Finding {
    std::vector<std::string> problems;
    int templates = 0, references = 0, sprites = 0;
};

// Checks one node's components against their registered fields, then recurses into its children.
// It reads the document and not the built tree, so a problem can be reported with the names
// written in the template.
void CheckNode(const nlohmann::json& node, const std::string& doc, const std::string& path,
               plat::AssetPackage& package, Finding& out) {
    for (const auto& comp : node.value("components", nlohmann::json::array())) {
        const std::string type = comp.value("$type", "");
        const plat::ComponentType* ct = plat::ComponentRegistry::Find(type);
        if (!ct) continue;  // the loader has refused it already
        const auto opt = OptionalReferences().find(type);
        for (const plat::FieldInfo& f : ct->fields) {
            const bool ref = f.kind == plat::FieldKind::ObjectRef || f.kind == plat::FieldKind::ComponentRef;
            const bool refList =
                f.kind == plat::FieldKind::List &&
                (f.element == plat::FieldKind::ObjectRef || f.element == plat::FieldKind::ComponentRef);
            if (ref) {
                // Counted before the checks, so optional and unset references are included in the
                // total.
                ++out.references;
                const bool optional = opt != OptionalReferences().end() && opt->second.count(f.name);
                // The key's presence is tested first because reading a missing key from a const
                // JSON object is not allowed. A missing key and an explicit null both count as
                // unset.
                if (!optional && (!comp.contains(f.name) || comp[f.name].is_null())) {
                    out.problems.push_back(doc + ": " + path + ": " + type + "." + f.name + " is not set");
                }
            } else if (refList && comp.contains(f.name)) {
                // A list that is absent or has no entries is accepted; only a null entry inside it
                // is a problem.
                for (const auto& e : comp[f.name]) {
                    ++out.references;
                    if (e.is_null())
                        out.problems.push_back(doc + ": " + path + ": " + type + "." + f.name +
                                               " has an empty entry");
                }
            }
        }
        auto checkSprite = [&](const std::string& key, const std::string& what) {
            // An empty key means that no sprite is named, so it is neither counted nor looked up.
            if (key.empty()) return;
            ++out.sprites;
            // The last slash separates atlas from sprite: "Art/Icons.png/Coin" gives the atlas
            // "Art/Icons.png" and the sprite "Coin". A key with no slash names no atlas and is
            // reported.
            const size_t slash = key.rfind('/');
            auto handle = slash == std::string::npos ? nullptr : package.LoadSubAssets(key.substr(0, slash));
            if (!handle || !handle->Asset() || !handle->SubAsset(key.substr(slash + 1))) {
                out.problems.push_back(doc + ": " + path + ": " + what + " \"" + key + "\" is in no atlas");
            }
        };
        if (comp.contains("sprite") && comp["sprite"].is_string())
            checkSprite(comp["sprite"], type + ".sprite");
        // These lists hold one set of sprites per button state, and each entry is checked like a
        // single sprite.
        for (const char* list : {"activeSprites", "highlightSprites", "disabledSprites"}) {
            if (comp.contains(list)) {
                for (const auto& k : comp[list]) checkSprite(k.get<std::string>(), type + "." + list);
            }
        }
    }
    // The path grows with depth and leaves the root out: a child "Panel" is "Panel", and its own
    // child "Icon" is "Panel/Icon".
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        const std::string name = child.value("name", "GameObject");
        CheckNode(child, doc, path.empty() ? name : path + "/" + name, package, out);
    }
}

// Over a saved game state: the game's screens read the models when they open.
class ShippedTemplatesTest : public test::EntryTest {
protected:
    // The extra component types must be registered before a template that uses them is built, so
    // this happens here, after the inherited setup.
    void SetUp() override {
        EntryTest::SetUp();
        Lintor::RegisterGuideComponents();  // the guide dialog ships in the same package
        RegisterWidgetComponents();         // bars and the other widgets of the screens' templates
        RegisterDebugPanel();               // and the testers' panel (its code is in test builds only)
    }
};

// Goes through the package's manifest instead of a fixed list, so a newly shipped template is
// covered without a change here.
TEST_F(ShippedTemplatesTest, EveryTemplateBuildsWithEveryReferenceAndSpriteInPlace) {
    std::ifstream in(test::BuiltPackageDir() / "manifest.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const plat::PackageManifest manifest = plat::PackageManifest::Parse(text.str(), "manifest.json");
    Finding found;
    for (const plat::ManifestEntry& entry : manifest.Entries()) {
        if (entry.kind != plat::AssetKind::Template) continue;
        const std::string location = entry.Location();
        // The units' templates carry the world's layers and components: the world's tests build those.
        if (location.starts_with("Assets/MorvaneAssets/Packages/GamePlay/")) continue;
        SCOPED_TRACE(location);
        auto handle = package_->Load(location);
        ASSERT_TRUE(handle->Succeeded()) << location;
        const nlohmann::json& doc = handle->Asset()->Json();
        // A template that fails to build is recorded and skipped, and the loop goes on to the next
        // one.
        try {
            auto tree = plat::DocumentLoader::BuildTemplate(doc, location);
            ASSERT_NE(tree, nullptr);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        ++found.templates;
        // Only templates that were built get here, which is why the node check can pass over an
        // unknown component type.
        CheckNode(doc, location, "", *package_, found);
    }
    for (const auto& p : found.problems) ADD_FAILURE() << p;
    // The minimums keep the test from passing on a manifest with few templates, or on templates
    // where no references or sprites were found.
    EXPECT_GE(found.templates, 12);
    EXPECT_GT(found.references, 20);
    EXPECT_GT(found.sprites, 10);
}

TEST_F(ShippedTemplatesTest, EveryScreenOpensByItsNameAtItsAliasAndCloses) {
    // The guide's mask needs the full canvas of the game, which this test does not build; nothing else may
    // fail.
    struct OnlyTheGuidesMask {
        ::plat::LogCapture log;
        // Running the check in the destructor covers everything logged during the test, even when
        // a failed ASSERT leaves it early.
        ~OnlyTheGuidesMask() {
            for (const auto& e : log.Entries())
                if (e.level == ::plat::LogLevel::Error && e.message.find("[Guide]") == std::string::npos)
                    ADD_FAILURE() << "error logged: " << e.message;
        }
    } onlyTheGuidesMask;
    for (const char* name : {"ConfirmTipsView",
                             "InfoTipsView",
                             "NotEnoughGemsView",
                             "BlackLoadingView",
                             "TransitionLoadingView",
                             "BackToGameView",
                             "NetworkLoadingView",
                             "SystemToastView",
                             "LoadingView",
                             "HomeView",
                             "UIFXView",
                             "UnboxingOpenView",
                             "UnboxingListView",
                             "OfflineEarningsView",
                             "MineOpeningView",
                             "HavingFunView",
                             "DailyTaskView",
                             "DailyTaskInfoView",
                             "DailyTaskInformationView",
                             "DailyTaskResourceRewardsView"}) {
        SCOPED_TRACE(name);
        // All screens open at the same level, whatever level the game uses for them.
        plat::UIPanel* panel = plat::PanelKit::OpenPanel(name, plat::PanelLevel::System);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->gameObject()->name(), name);
        // For a placeholder the cast returns the panel itself and the check fails. For a real
        // screen type it returns null, which differs from the non-null panel.
        EXPECT_NE(dynamic_cast<plat::PlaceholderPanel*>(panel), panel) << "no screen type under its name";
        // One frame runs while the screen is open and another after it closes, so errors from
        // either moment land in the captured log.
        Step();
        EXPECT_TRUE(plat::PanelKit::ClosePanel(name));
        Step();
    }
}

}  // namespace
}  // namespace ore
