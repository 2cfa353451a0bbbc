/*
 * Holds the framework's start-up state in one lazily built State object, which Initialize fills
 * and the launcher later completes through the setters. The accessors are thin reads of that
 * object and also work before Initialize, when the settings are defaults and the state machine is
 * null. Code that needs the loaded settings, the driver or the state machine has to run after
 * Initialize.
 */
#include "framework/startup/Environment.hpp"

#include "framework/utils/MainThreadDispatcher.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/core/AppPaths.hpp"
#include "platform/core/Log.hpp"

#include <stdexcept>
#include "platform/core/TestResets.hpp"

namespace ore {
namespace {

// The two paths are set on construction, so they can be read before Initialize has run.
struct State {
    bool initialized = false;
    bool playing = false;
    std::string dataPath = plat::AppPaths::DataFolder();
    std::string cachePath = plat::AppPaths::CacheFolder();
    plat::Ref<plat::GameObject> driver;
    SettingsData settings;
    std::unique_ptr<StateMachine> machine;
    plat::Ref<plat::GlobalWindowManager> windowManager;
    plat::Ref<plat::Camera> mainCamera, uiCamera;
    plat::Ref<plat::Canvas> uiCanvas, worldCanvas, defaultCanvas;
};

// A function-local static is built on first use, so linking this file in does not by itself run
// the folder lookups in State's initialisers during static initialisation.
State& S() {
    static State s;
    return s;
}

}  // namespace

void Environment::Initialize() {
    State& s = S();
    if (s.initialized) {
        plat::Log::Warning("Dravik Framework 'Environment' is initialized !");
        return;
    }
    s.initialized = true;
    s.playing = true;
    MainThreadDispatcher::InitializeMainThread();  // the thread that initialises the environment is the main
                                                   // one
    s.dataPath = plat::AppPaths::DataFolder();
    // Both paths are read anew, since an accessor called earlier may already have built State with
    // the folders of that moment.
    s.cachePath = plat::AppPaths::CacheFolder();
    s.windowManager = plat::GlobalWindowManager::Root();
    plat::Log::Info("Dravik Framework Initialize. {}", "ore::Environment");
    plat::GameObject* driver = plat::GameObject::Create(DriverName);
    plat::Object::DontDestroyOnLoad(driver);
    s.driver = driver;
    plat::Log::Info("Dravik.Framework.Environment initialize !");
    plat::AssetPtr asset = plat::Resources::Load("DravikSettings");
    // An asset that loads but carries no JSON counts as missing too, so ReadSettings gets only an
    // asset that has a document.
    if (!asset || !asset->HasJson()) throw std::runtime_error("asset not found: Resources:DravikSettings");
    s.settings = ReadSettings<SettingsData>(asset->Json(), "Resources:DravikSettings");
    // The settings go through MaskSecrets first; dumping the raw JSON would put secret values into
    // the log.
    plat::Log::Info("Dravik.Framework Settings: {}", MaskSecrets(nlohmann::json(s.settings)).dump());
    // Runs last, so on a first start a missing settings asset throws before this point and
    // Machine() stays null.
    InitializeSupportKits();
}

void Environment::InitializeSupportKits() {
    plat::Log::Warning("Dravik Framework: starting the event hub and the singleton driver");
    S().machine = std::make_unique<StateMachine>();
}

bool Environment::IsInitialized() {
    return S().initialized;
}
bool Environment::IsPlaying() {
    return S().playing;
}
const std::string& Environment::DataPath() {
    return S().dataPath;
}
const std::string& Environment::CachePath() {
    return S().cachePath;
}
// The mutex lives outside State because a mutex can be neither copied nor moved, while
// ResetForTests assigns a whole State. It therefore stays the same object across a reset.
std::mutex& Environment::Lock() {
    static std::mutex m;
    return m;
}
plat::GameObject* Environment::Driver() {
    return S().driver.Get();
}
const SettingsData& Environment::Settings() {
    return S().settings;
}
// The pointer is borrowed: State owns the machine and ResetForTests destroys it, so a caller
// should fetch it anew rather than keep it.
StateMachine* Environment::Machine() {
    return S().machine.get();
}

plat::GlobalWindowManager* Environment::WindowManager() {
    return S().windowManager.Get();
}
void Environment::SetWindowManager(plat::GlobalWindowManager* m) {
    S().windowManager = m;
}
plat::Camera* Environment::MainCamera() {
    return S().mainCamera.Get();
}
void Environment::SetMainCamera(plat::Camera* c) {
    S().mainCamera = c;
}
plat::Camera* Environment::UICamera() {
    return S().uiCamera.Get();
}
void Environment::SetUICamera(plat::Camera* c) {
    S().uiCamera = c;
}
plat::Canvas* Environment::UICanvas() {
    return S().uiCanvas.Get();
}
void Environment::SetUICanvas(plat::Canvas* c) {
    S().uiCanvas = c;
}
plat::Canvas* Environment::WorldCanvas() {
    return S().worldCanvas.Get();
}
void Environment::SetWorldCanvas(plat::Canvas* c) {
    S().worldCanvas = c;
}
plat::Canvas* Environment::DefaultCanvas() {
    return S().defaultCanvas.Get();
}
void Environment::SetDefaultCanvas(plat::Canvas* c) {
    S().defaultCanvas = c;
}

// Assigning a fresh State destroys the old state machine, clears both flags and reads the folder
// paths again.
void Environment::ResetForTests() {
    S() = State{};
}

}  // namespace ore

namespace {
// The constant exists for the side effect of its initialiser, which registers the reset during
// static initialisation without a call from elsewhere.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::Environment::ResetForTests);
}  // namespace
