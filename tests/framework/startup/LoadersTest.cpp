// The loaders over the package: the view locator, the panel loader pool, the localization providers and the
// resource loader, each over a small source package read in editor-simulation mode.
#include "framework/core/Exceptions.hpp"
#include "framework/startup/PackageLocalizationDataProvider.hpp"
#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "framework/startup/PackageUIViewLocator.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/UIComponents.hpp"
#include "tests/framework/startup/StartupFixture.hpp"

using namespace ore;
using ore::test::AssetTempDir;

namespace {

// View is registered as "TestView" and sits in the Home template. OtherView is in no template,
// which lets a test ask for a component that the loaded object lacks.
class View final : public plat::Component {};
class OtherView final : public plat::Component {};

class LoadersTest : public ::testing::Test {
protected:
    AssetTempDir dir_{"loaders"};
    std::unique_ptr<plat::Engine> engine_;
    std::shared_ptr<plat::AssetPackage> package_;

    void SetUp() override {
        // The component registry and the package list are reached through static calls, so they
        // outlive a single fixture; resetting here and in TearDown keeps the tests apart.
        ore::test::ResetEverything();
        plat::ComponentRegistry::Register<View>("TestView");
        plat::ComponentRegistry::Register<plat::Window>("TestWindow");
        // The three templates differ in what they carry: Login a window, Home a plain view and
        // Bare no component. The tests rely on these differences, and LoadAllAny also counts the
        // files in this folder.
        dir_.Write("pkg/Assets/GUI/Login.template",
                   R"({"name":"Login","components":[{"$type":"TestWindow"}]})");
        dir_.Write("pkg/Assets/GUI/Home.template", R"({"name":"Home","components":[{"$type":"TestView"}]})");
        dir_.Write("pkg/Assets/GUI/Bare.template", R"({"name":"Bare"})");
        dir_.Write("pkg/Assets/Sheets/Config_TbItem.json", R"([{"Id":1}])");
        dir_.Write("pkg/Assets/Atlas/IconAtlas.atlas.json",
                   R"({"sprites":{"gold":{"x":0,"y":0,"w":8,"h":8}}})");
        // Home and Bare get short names here. Login gets none, so the window tests address it by
        // its path.
        dir_.Write("pkg/aliases.json",
                   R"({"Home":"Assets/GUI/Home.template","Bare":"Assets/GUI/Bare.template"})");
        // Localization layers: XML texts and localization sources in folders of their own.
        dir_.Write(
            "pkg/Loc/default/application.xml",
            R"(<resources><string name="a">default</string><string name="b">default</string><string name="c">default</string></resources>)");
        // Key "a" is in three layers, "b" in two and "c" in the default one alone, so a merged
        // value tells which layer it came from.
        dir_.Write("pkg/Loc/en/application.xml",
                   R"(<resources><string name="a">en</string><string name="b">en</string></resources>)");
        // The <string> element is not closed, so this text cannot be parsed; it sits beside a
        // valid file of the same layer to show that one bad text does not spoil the other.
        dir_.Write("pkg/Loc/en/extra.xml", R"(<resources><string name="x">broken</resources>)");
        dir_.Write("pkg/Loc/en-GB/application.xml",
                   R"(<resources><string name="a">en-GB</string></resources>)");
        dir_.Write("pkg/Src/default/application.asset",
                   R"({"$type":"LocalizationSource","entries":{"a":"default","b":"default"}})");
        dir_.Write("pkg/Src/en/application.asset", R"({"$type":"LocalizationSource","entries":{"a":"en"}})");
        // This source shares its folder and its key "a" with application.asset, so the value
        // "menu" shows when both were merged.
        dir_.Write("pkg/Src/default/menu.asset", R"({"$type":"LocalizationSource","entries":{"a":"menu"}})");
        dir_.Write("pkg/Mixed/default/application.xml", R"(<resources/>)");
        // A localization source among XML texts is the wrong asset type for the XML provider and
        // makes its load fail.
        dir_.Write("pkg/Mixed/default/other.asset", R"({"$type":"LocalizationSource","entries":{}})");
        engine_ = std::make_unique<plat::Engine>();
        package_ = plat::AssetPackages::CreatePackage("DefaultPackage");
        // The pool test expects InitializeLoader to pick up this default package without being
        // handed it.
        plat::AssetPackages::SetDefaultPackage(package_);
        plat::PackageInitParameters params;
        params.playMode = plat::PlayMode::EditorSimulation;
        params.root = dir_ / "pkg";
        auto init = package_->Initialize(params);
        // Initialization advances with the engine's frames, so it is stepped here, at most 10
        // times, and a package that is not ready stops the test with its error.
        for (int i = 0; i < 10 && !init->IsDone(); ++i) engine_->Step();
        ASSERT_TRUE(init->Succeeded()) << init->Error();
    }
    void TearDown() override {
        engine_.reset();
        ore::test::ResetEverything();
    }
    // Steps the engine until the task completes or 20 frames have passed. A task still open then
    // is reported as a failure, but Result is called regardless, and an error inside the task
    // comes out there.
    template <typename T>
    T Await(plat::Task<T> task) {
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) engine_->Step();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST_F(LoadersTest, TheViewLocatorCachesTemplatesAndGivesInactiveInstances) {
    PackageUIViewLocator locator(package_);
    EXPECT_EQ(locator.Normalize("Home.template"), "Home");
    // The cut falls at the dot even when it belongs to a folder name: "UI/v1.2/Win" loses
    // ".2/Win", so dotted folders do not survive normalization.
    EXPECT_EQ(locator.Normalize("UI/v1.2/Win"), "UI/v1");
    View* a = locator.LoadView<View>("Home");
    // "Home.prefab" normalizes to the same "Home" as the line before, which is why PackageReads
    // stays at 1 after two loads.
    View* b = locator.LoadView<View>("Home.prefab");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The cache holds the template and not the object, so two loads give two separate instances.
    EXPECT_NE(a->gameObject(), b->gameObject());
    EXPECT_EQ(a->gameObject()->name(), "Home");
    // Instances are handed out inactive, which leaves showing them to the caller.
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(locator.PackageReads(), 1u);

    EXPECT_EQ(locator.LoadView<View>("Missing"), nullptr);
    // Comparing the number of transforms before and after reveals an instance left in the scene
    // when its component is not found.
    size_t before = plat::GameObject::FindObjectsOfType<plat::Transform>().size();
    EXPECT_EQ(locator.LoadView<OtherView>("Home"), nullptr);  // no such component: nothing left behind
    EXPECT_EQ(plat::GameObject::FindObjectsOfType<plat::Transform>().size(), before);

    auto missing = locator.LoadViewAsync("Missing", plat::IUIViewLocator::PickerOf<View>());
    for (int i = 0; i < 5 && !missing->IsDone(); ++i) engine_->Step();
    EXPECT_EQ(missing->Error(), "view not found: Missing");
    // Progress reaches 1 on failure too, so Error has to be read to tell a failed load from a good
    // one.
    EXPECT_FLOAT_EQ(missing->Progress(), 1.0f);
    auto found = locator.LoadViewAsync("Home", plat::IUIViewLocator::PickerOf<View>());
    for (int i = 0; i < 5 && !found->IsDone(); ++i) engine_->Step();
    EXPECT_NE(dynamic_cast<View*>(found->Result()), nullptr);

    try {
        // No window manager exists in this test's scene. LoadWindow then throws, naming the
        // manager type, where LoadView returned null for a missing view.
        locator.LoadWindow("Home");
        ADD_FAILURE() << "no window manager: must throw";
    } catch (const plat::ViewNotFoundError& e) {
        EXPECT_STREQ(e.what(), "GlobalWindowManager");
    }
}

TEST_F(LoadersTest, WindowsJoinTheGivenOrTheGlobalWindowManager) {
    auto locator = std::make_shared<PackageUIViewLocator>(package_);
    // The manager is created in the scene and not passed to the locator, so both window loads
    // below have to find the global one themselves.
    auto* manager = plat::GameObject::CreateUI("UICanvas")->AddComponent<plat::GlobalWindowManager>();
    plat::Window* sync = locator->LoadWindow("Assets/GUI/Login.template");
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->WindowManager(), manager);
    EXPECT_EQ(locator->GetDefaultWindowManager(), manager);

    auto async = locator->LoadWindowAsync("Assets/GUI/Login");  // cached by the first load: done at once
    for (int i = 0; i < 5 && !async->IsDone(); ++i) engine_->Step();
    // The cast gives null both for a failed load and for a result that is no window; the printed
    // error tells them apart.
    auto* window = dynamic_cast<plat::Window*>(async->Result());
    ASSERT_NE(window, nullptr) << async->Error();
    EXPECT_EQ(window->WindowManager(), manager);
    EXPECT_TRUE(manager->Contains(window));
    EXPECT_EQ(locator->LoadWindow("Home"), nullptr);  // a view, not a window
}

TEST_F(LoadersTest, ThePanelLoaderResolvesPackageLocationAndLevel) {
    ::plat::LogCapture expectedErrors;  // the unknown package is reported
    // InitializeLoader comes before the first LoadPanel because the loader takes its package from
    // the pool.
    PackagePanelLoaderPool::InitializeLoader();
    EXPECT_EQ(PackagePanelLoaderPool::Package(), package_);
    ResourcesPanelLoader loader;
    struct Case {
        const char* name;
        plat::PanelSearch search;
        bool found;
    };
    // The object name is optional on purpose: std::nullopt lets the type name serve as the
    // location, while an empty string counts as a given name and finds nothing.
    auto search = [](std::optional<std::string> objectName, std::string typeName,
                     std::optional<std::string> pkg = {}) {
        plat::PanelSearch s;
        s.objectName = std::move(objectName);
        s.typeName = std::move(typeName);
        s.packageName = std::move(pkg);
        return s;
    };
    std::vector<Case> cases{
        {"by type name", search(std::nullopt, "Home"), true},
        {"by object name", search("Home", "Other"), true},
        {"empty object name is not the type name", search("", "Home"), false},
        {"blank package name uses the default", search("Home", "", " "), true},
        {"unknown package", search("Home", "", "Nope"), false},
        {"missing location", search("Nothing", ""), false},
    };
    // The cases are taken by non-const reference because LoadPanel may change the search it is
    // given, as the dictionary part below shows with its level.
    for (auto& c : cases) {
        // With object name "Home" and type name "Other" the object name wins, and a package name
        // of one space is treated like no name at all.
        EXPECT_EQ(loader.LoadPanel(c.search) != nullptr, c.found) << c.name;
        EXPECT_EQ(c.search.level, plat::PanelLevel::View) << c.name;  // no dictionary: the level stays
    }

    PanelDictionary dictionary;
    // "Shop" is neither an asset nor an alias of the package, so it can be found through this
    // entry alone, which leads to the Home template.
    dictionary.uiPanelAssets.push_back({ScanType::Custom, "", "Shop", "Assets/GUI/Home.template",
                                        "DefaultPackage", "DefaultBundle", plat::PanelLevel::Dialog});
    PackagePanelLoaderPool::InitializePanelDictionary(dictionary);
    auto shop = search("Shop", "");
    EXPECT_NE(loader.LoadPanel(shop), nullptr);
    // The search was built without a level, and LoadPanel wrote the entry's Dialog into it.
    EXPECT_EQ(shop.level, plat::PanelLevel::Dialog);
    EXPECT_EQ(loader.LastTemplate()->Root()->name(), "Home");

    plat::TemplatePtr async;
    bool called = false;
    auto home = search("Home", "");
    // A separate flag marks the call because a null template could also be delivered; the callback
    // writes to locals, so the loop below waits for it while they are still alive.
    loader.LoadPanelAsync(home, [&](plat::TemplatePtr t) {
        called = true;
        async = std::move(t);
    });
    for (int i = 0; i < 5 && !called; ++i) engine_->Step();
    EXPECT_NE(async, nullptr);

    dictionary.uiPanelAssets.push_back(dictionary.uiPanelAssets.front());
    // The list now holds the same entry twice, and a repeated panel is rejected with an exception
    // instead of one entry silently winning.
    EXPECT_THROW(PackagePanelLoaderPool::InitializePanelDictionary(dictionary), std::invalid_argument);
}

TEST_F(LoadersTest, XmlProviderMergesLayersAndSkipsBrokenTexts) {
    plat::LogCapture log;
    PackageLocalizationDataProvider provider("Loc/", std::make_shared<plat::XmlDocumentParser>(), package_);
    // The root was given as "Loc/", and the path still has a single slash after it.
    EXPECT_EQ(provider.GetPath("en"), "Loc/en/application");
    // Layers are applied from general to specific, default, then en, then en-GB, and later values
    // overwrite earlier ones: "a" goes from "default" to "en" to "en-GB", while "b" stops at "en".
    auto gb = Await(provider.Load(plat::CultureInfo("en-GB")));
    EXPECT_EQ(gb.at("a"), "en-GB");
    EXPECT_EQ(gb.at("b"), "en");
    EXPECT_EQ(gb.at("c"), "default");
    // The broken text costs a warning and its own entries. "b" above still came from
    // application.xml in the same folder.
    EXPECT_TRUE(
        log.Contains(plat::LogLevel::Warning,
                     "An error occurred when loading localized data from \"Loc/en/extra.xml\".Error:"));
    // The same provider is used again, and "a" is back to "en", so nothing of the en-GB load
    // carries over.
    auto en = Await(provider.Load(plat::CultureInfo("en")));
    EXPECT_EQ(en.at("a"), "en");

    PackageLocalizationDataProvider mixed("Mixed", std::make_shared<plat::XmlDocumentParser>(), package_);
    auto failed = mixed.Load(plat::CultureInfo("en"));
    // The task has already failed when Load returns, without a frame being stepped; the exception
    // waits in it until Result is called.
    ASSERT_TRUE(failed.IsFaulted());
    try {
        failed.Result();
    } catch (const std::exception& e) {
        // Indexes count from 0 within the folder: application.xml is 0, and other.asset, the
        // localization source, is 1.
        EXPECT_STREQ(e.what(), "Element at index 1 cannot be cast to type TextAsset");
    }

    try {
        // Root and parser are checked in the constructor, so a wrong provider is refused before it
        // can load, and ParamName tells which argument was at fault.
        PackageLocalizationDataProvider bad("", std::make_shared<plat::XmlDocumentParser>(), package_);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "root");
    }
    try {
        PackageLocalizationDataProvider bad("Loc", nullptr, package_);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "parser");
    }
}

TEST_F(LoadersTest, SourceProvidersStopAtTheFirstMissingLayer) {
    plat::LogCapture log;
    PackageAllLocalizationSourceDataProvider all(package_, "Src", "application.asset");
    // The file name is given with its extension, but the path comes back without it.
    EXPECT_EQ(all.GetDefaultPath("application.asset"), "Src/default/application");
    auto en = Await(all.Load(plat::CultureInfo("en")));
    // The en layer overwrites "a", and "b", which it lacks, keeps the default value.
    EXPECT_EQ(en.at("a"), "en");
    EXPECT_EQ(en.at("b"), "default");
    EXPECT_FALSE(log.Contains("Not found the localized file"));  // neutral culture: two layers, no message

    // Every source stored with the default layer's location counts (its folder holds menu.asset too); "de" is
    // missing, so the chain ends there.
    auto de = Await(all.Load(plat::CultureInfo("de-AT")));
    // application.asset says "default" for this key and menu.asset says "menu"; with no language
    // layer on top, the latter shows through.
    EXPECT_EQ(de.at("a"), "menu");
    EXPECT_EQ(de.at("b"), "default");
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "Not found the localized file \"application.asset\"."));

    // Clearing the log drops the "de" warning, so the count below belongs to the next load alone.
    log.Clear();
    PackageAllLocalizationSourceDataProvider none(package_, "NoSuchRoot", "application");
    // A root without any files gives an empty map and not a faulted task.
    EXPECT_TRUE(Await(none.Load(plat::CultureInfo("en"))).empty());
    EXPECT_EQ(log.Count(plat::LogLevel::Warning),
              1);  // the default layer only: the language layer is not tried

    PackageLocalizationSourceDataProvider files(package_, "Src", {"application.asset", "menu.asset"});
    // There is no zh folder, so both values come from the default layer, where "menu" replaces the
    // "default" of application.asset.
    auto merged = Await(files.Load(plat::CultureInfo("zh")));
    EXPECT_EQ(merged.at("a"), "menu");  // the later file of the list wins
}

TEST_F(LoadersTest, ResourceLoaderGivesAbsentResultsForMissingThings) {
    // The atlas is asked for as IconAtlas.png although the package stores IconAtlas.atlas.json, so
    // the lookup must not depend on the extension.
    EXPECT_TRUE(
        ResourceLoader::LoadAtlasSprite("DefaultPackage", "Assets/Atlas/IconAtlas.png", "gold").has_value());
    // Here the atlas exists and the sprite name does not, and the answer is an empty optional, not
    // an exception.
    EXPECT_FALSE(
        ResourceLoader::LoadAtlasSprite("DefaultPackage", "Assets/Atlas/IconAtlas.png", "nope").has_value());
    EXPECT_EQ(ResourceLoader::LoadPrefab("NoSuchPackage", "Assets/GUI/Home.template"), nullptr);
    auto home = ResourceLoader::LoadPrefab("DefaultPackage", "Assets/GUI/Home.template");
    ASSERT_NE(home, nullptr);
    // The path and the alias "Home" give the same pointer, so callers share one template object.
    EXPECT_EQ(home, ResourceLoader::LoadPrefab("DefaultPackage", "Home"));  // one template per asset
    auto sheet = ResourceLoader::LoadTextAsset("DefaultPackage", "Assets/Sheets/Config_TbItem.json");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Text(), R"([{"Id":1}])");
    // An asset of the wrong type gives null just like a missing one, so the caller cannot tell the
    // two apart from the result.
    EXPECT_EQ(ResourceLoader::LoadSO("DefaultPackage", "Assets/Sheets/Config_TbItem.json"),
              nullptr);  // not a config

    auto task = ResourceLoader::LoadTextAssetAsync("NoSuchPackage", "x");
    // With an unknown package there is nothing to wait for, so the task is complete before a frame
    // is stepped.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), nullptr);
    EXPECT_NE(Await(ResourceLoader::LoadPrefabAsync("DefaultPackage", "Home")), nullptr);
    auto all =
        ResourceLoader::LoadAllAny("DefaultPackage", "Assets/GUI/Home.template", {plat::AssetKind::Template});
    ASSERT_TRUE(all.has_value());
    // The three are Login, Home and Bare: the location names one file, but its folder is what gets
    // loaded.
    EXPECT_EQ(all->size(), 3u);  // the whole folder; non-templates would be nullptr

    try {
        // Require turns a null result into an exception, whereas Optional below lets it pass with
        // a warning; both messages name the asset as package:location.
        ResourceLoader::Require(ResourceLoader::LoadSO("DefaultPackage", "Assets/Missing.asset"),
                                "DefaultPackage", "Assets/Missing.asset");
        ADD_FAILURE();
    } catch (const AssetNotFoundError& e) {
        EXPECT_STREQ(e.what(), "asset not found: DefaultPackage:Assets/Missing.asset");
    }
    plat::LogCapture log;
    ResourceLoader::Optional(ResourceLoader::LoadSO("DefaultPackage", "Assets/Missing.asset"),
                             "DefaultPackage", "Assets/Missing.asset");
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning,
                             "optional asset not found: DefaultPackage:Assets/Missing.asset"));
}

}  // namespace
