/*
 * Turns the first scene into a running launcher: it finds or instantiates the launcher root, then
 * sets up services, window layers, cameras, canvases and panel levels. InitializeLauncher fixes
 * the order, and the steps hand their results on through Environment, Viewport and
 * ViewportContainer. Environment::Initialize has to run first, because its settings decide which
 * steps run. The window step comes before the panel step so that the panel levels can reuse its
 * layer transforms. The launch message goes out last, after the enabled steps have returned.
 */
#include "framework/startup/LauncherEnvironment.hpp"

#include "framework/startup/AuthRepository.hpp"
#include "framework/startup/AuthService.hpp"
#include "framework/startup/Environment.hpp"
#include "framework/startup/ResourcesUIViewLocator.hpp"
#include "framework/startup/StartupMessages.hpp"
#include "framework/startup/Viewport.hpp"
#include "framework/utils/CustomData.hpp"
#include "framework/utils/CustomDataTypeEncoder.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/core/Awaiters.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelRoot.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Template.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/windows/Localization.hpp"
#include "platform/windows/Preferences.hpp"
#include "platform/windows/ServiceContainer.hpp"
#include "platform/windows/UIViewLocator.hpp"
#include "platform/windows/WindowLayer.hpp"

#include <stdexcept>
#include "platform/core/TestResets.hpp"

namespace ore {
namespace {

bool g_initialized = false;

// The window framework's dialog service; the game opens no framework dialogs, so it only has to exist.
class DialogService {};

// Anchors on the parent's corners with zero offsets make the rect fill its parent at any size:
// under a 1920 by 1080 parent it is 1920 by 1080 as well.
void Stretch(plat::RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetLocalPosition({0, 0, 0});
    rt->SetLocalScale({1, 1, 1});
}

// Returns null both when no object has the tag and when the tagged object lacks the component, so
// callers cannot tell the two cases apart.
template <typename T>
T* ComponentOfTagged(const char* tag) {
    plat::GameObject* go = plat::GameObject::FindWithTag(tag);
    return go ? go->GetComponent<T>() : nullptr;
}

// Once a container is active, it takes input after a short settling delay.
plat::Task<> EnableContainerInput(plat::Ref<plat::WindowContainer> container) {
    co_await plat::WaitForSecondsRealtime(0.1f);
    // The container may be destroyed during the wait, so the reference is resolved only
    // afterwards; a raw pointer taken before the co_await could dangle.
    plat::WindowContainer* c = container.Get();
    if (!c) co_return;
    c->SetInteractable(true);
    if (auto* group = c->GetComponent<plat::CanvasGroup>()) {
        group->blocksRaycasts = true;
        group->ignoreParentGroups = true;
    }
}

}  // namespace

bool LauncherEnvironment::IsInitialized() {
    return g_initialized;
}

void LauncherEnvironment::InitializeLauncher() {
    if (g_initialized) return;
    // Raised before the steps run, so a call made from within one of them returns at once instead
    // of starting a second launch.
    g_initialized = true;
    plat::Log::Info("Dravik Framework Launcher.");
    plat::GameObject* root = nullptr;
    plat::GameObject* mainCamera = plat::GameObject::FindWithTag("MainCamera");
    if (!mainCamera) {
        plat::AssetPtr asset = plat::Resources::Load(LauncherTemplate);
        // The kind is checked as well as the presence, because the JSON is read as a template
        // document just below.
        if (!asset || asset->Kind() != plat::AssetKind::Template) {
            throw std::runtime_error(std::string("asset not found: Resources:") + LauncherTemplate);
        }
        auto launcher = plat::Template::FromDocument(asset->Json(), LauncherTemplate);
        plat::InstantiateOptions options;
        options.name = LauncherName;
        root = plat::Instantiate(*launcher, options);
    } else {
        // Only the camera's direct parent counts: with Launcher/Rig/Camera, the object renamed and
        // kept is Rig, not Launcher.
        root = mainCamera->parent();
        if (!root)
            throw std::runtime_error("the object tagged MainCamera has no parent to become the launcher");
        root->SetName(LauncherName);
    }
    plat::Object::DontDestroyOnLoad(root);
    const SettingsData& settings = Environment::Settings();
    // This step has to precede the other two. It may set the UI canvas from the window manager,
    // and InitializeDravikFramework then replaces that with the tagged canvas, which is the one
    // the panel step uses. It also fills the Viewport entries that the panel step looks for.
    if (settings.mvvmEnabled) InitializeMvvmFramework();
    InitializeDravikFramework();
    if (settings.panelKitEnabled) InitializePanelKitViewportContainer();
    Environment::Messenger().Publish(LaunchCompleteMessage{plat::Ref<plat::Object>(Environment::Driver())});
}

void LauncherEnvironment::InitializeMvvmFramework() {
    plat::ServiceContainer& container = plat::ApplicationContext::GetServiceContainer();
    container.Register<plat::DefaultUIViewLocator>(std::make_shared<plat::DefaultUIViewLocator>());
    container.Register<ResourcesUIViewLocator>(std::make_shared<ResourcesUIViewLocator>());
    plat::Localization& localization = plat::Localization::Current();
    localization.SetCultureInfo(plat::LocaleService::GetCurrentCulture());
    localization.AddDataProvider(std::make_shared<plat::ResourcesDataProvider>("LocalizationData"));
    localization.AddDataProvider(std::make_shared<plat::AssetSourceDataProvider>(
        "LocalizationData", std::vector<std::string>{"ui.asset"}));
    // Localization::Current() returns a reference to an object not owned here, so the shared_ptr
    // gets a deleter that does nothing; the default one would delete that object.
    container.Register<plat::Localization>(std::shared_ptr<plat::Localization>(&localization, [](auto*) {}));
    container.Register<DialogService>(std::make_shared<DialogService>());
    // Registered under the interface type; the concrete service and its repository are named only
    // here.
    container.Register<IAuthService>(std::make_shared<AuthService>(std::make_shared<AuthRepository>()));
    // Both switches are process-wide and are set before the containers below are created and
    // shown, so the windows start out under them.
    plat::GlobalSetting::useBlocksRaycastsInsteadOfInteractable = true;
    plat::GlobalSetting::enableWindowStateBroadcast = true;
    InitializeMvvmPreferences();
    InitializeMvvmViewportContainer();
}

void LauncherEnvironment::InitializeMvvmPreferences() {
    // The CustomData encoder is added before the factory is installed, so preferences opened
    // through this factory can handle that type from the start.
    auto factory = std::make_shared<plat::BinaryFilePreferencesFactory>();
    factory->Serializer().AddTypeEncoder(
        std::make_shared<plat::TypeEncoderAdapter<CustomDataTypeEncoder<CustomData>>>(
            CustomDataTypeEncoder<CustomData>()));
    plat::Preferences::SetFactory(factory);
}

void LauncherEnvironment::InitializeMvvmViewportContainer() {
    // This return and the one for a missing manager leave the layer transforms unset. The panel
    // step notices that and creates its own level parents, so the launch goes on without window
    // containers.
    if (!Environment::Settings().mvvmGUIEnabled) return;
    plat::GlobalWindowManager* manager = plat::GlobalWindowManager::Root();
    if (!manager) {
        plat::Log::Warning("Not found the GlobalWindowManager.");
        return;
    }
    Environment::SetWindowManager(manager);
    Environment::SetUICanvas(manager->GetComponent<plat::Canvas>());
    for (std::string_view layer : plat::kWindowLayerNames) {
        plat::WindowContainer* container = plat::WindowContainer::Create(std::string(layer), manager);
        // Viewport keeps the layer's transform, which the panel step reads later, while
        // ViewportContainer keeps the container itself.
        Viewport::Set(layer, container->gameObject()->rectTransform());
        ViewportContainer::Set(layer, container);
        // The callback can fire after the container is gone, so it captures a reference that is
        // resolved at call time instead of the raw pointer.
        plat::Ref<plat::WindowContainer> ref(container);
        container->Show()->OnStateChanged([ref](plat::Window*, plat::WindowState state) {
            if (state != plat::WindowState::ACTIVATED) return;
            if (plat::WindowContainer* c = ref.Get()) c->StartRoutine(&EnableContainerInput, ref);
        });
    }
}

void LauncherEnvironment::InitializeDravikFramework() {
    // Looked up again because the camera may have come from the template that InitializeLauncher
    // has just instantiated.
    plat::GameObject* mainCamera = plat::GameObject::FindWithTag("MainCamera");
    if (!mainCamera)
        throw std::runtime_error("no object tagged MainCamera in the first scene or the launcher");
    Environment::SetMainCamera(mainCamera->GetComponent<plat::Camera>());
    // A canvas that is not found is stored as null without an error; only the panel step insists
    // on the UI canvas.
    Environment::SetWorldCanvas(ComponentOfTagged<plat::Canvas>("WorldCanvas"));
    Environment::SetDefaultCanvas(ComponentOfTagged<plat::Canvas>("DefaultCanvas"));
    Environment::SetUICanvas(ComponentOfTagged<plat::Canvas>("UICanvas"));
    plat::Camera* uiCamera = ComponentOfTagged<plat::Camera>("UICamera");
    // Without a tagged UI camera the main camera serves the UI too, so the panel root still gets a
    // camera.
    Environment::SetUICamera(uiCamera ? uiCamera : Environment::MainCamera());
}

void LauncherEnvironment::InitializePanelKitViewportContainer() {
    // A panel root already present counts as a finished setup, and its camera, canvas and level
    // parents are left as they are.
    if (plat::GameObject::FindObjectOfType<plat::PanelRoot>()) return;
    plat::Canvas* canvas = Environment::UICanvas();
    if (!canvas) throw std::runtime_error("no object tagged UICanvas with a canvas for the panel layers");
    plat::GameObject* canvasObject = canvas->gameObject();
    auto* root = canvasObject->AddComponent<plat::PanelRoot>();
    root->camera = Environment::UICamera();
    root->canvas = canvas;
    root->canvasScaler = canvasObject->GetComponent<plat::CanvasScaler>();
    root->graphicRaycaster = canvasObject->GetComponent<plat::GraphicRaycaster>();
    // The dereference relies on each name in kWindowLayerNames being a panel level name too, so a
    // new layer has to be known to PanelLevelFromName as well.
    auto levelOf = [](std::string_view layer) { return *plat::PanelLevelFromName(layer); };
    // Scene alone is tested as the sign that the window step ran, since that step fills the layers
    // together in one loop.
    if (Viewport::Scene.Get()) {
        for (std::string_view layer : plat::kWindowLayerNames)
            root->SetLevelParent(levelOf(layer), Viewport::Get(layer));
    } else {
        for (std::string_view layer : plat::kWindowLayerNames) {
            plat::GameObject* go = plat::GameObject::CreateUI(std::string(layer), canvasObject);
            go->AddComponent<plat::CanvasGroup>();
            Stretch(go->rectTransform());
            root->SetLevelParent(levelOf(layer), go->rectTransform());
            // Recorded here as well, so that later readers of Viewport find the layer whichever
            // branch supplied it.
            Viewport::Set(layer, go->rectTransform());
        }
    }
    plat::GameObject* manager = plat::GameObject::CreateUI("UIManager", canvasObject);
    manager->AddComponent<plat::PanelManager>();
    Stretch(manager->rectTransform());
}

// Lowering the flag lets the next InitializeLauncher run its steps again with both registries
// reset. The cameras and canvases are held by Environment and are cleared by its own reset.
void LauncherEnvironment::ResetForTests() {
    g_initialized = false;
    Viewport::ResetForTests();
    ViewportContainer::ResetForTests();
    plat::GlobalSetting::useBlocksRaycastsInsteadOfInteractable = false;
    plat::GlobalSetting::enableWindowStateBroadcast = false;
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::LauncherEnvironment::ResetForTests);
}  // namespace
