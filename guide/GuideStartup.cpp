/*
 * Brings the tutorial up and connects it to the game's tutorial service. InstallGuideTutorial
 * registers a GuideTutorial, whose calls go to the one GuidanceManager in the scene, found or
 * created on demand; Start also loads the configurations it is initialised with.
 */
#include "guide/GuideStartup.hpp"

#include "framework/startup/ResourceLoader.hpp"
#include "guide/GuidanceConfigJson.hpp"
#include "guide/GuidanceManager.hpp"
#include "guide/SimpleGuideSaver.hpp"
#include "guide/SimpleGuideUI.hpp"
#include "state/TutorialServices.hpp"

namespace ore::Lintor {

GuidanceManager* EnsureGuideManager() {
    if (auto* existing = plat::GameObject::FindObjectOfType<GuidanceManager>()) return existing;
    plat::GameObject* object = plat::GameObject::Create("GuidanceManager");
    // The manager is added last, so the UI binding and the saver are already on the object by
    // then.
    object->AddComponent<SimpleGuideUI>();
    object->AddComponent<SimpleGuideSaver>();
    return object->AddComponent<GuidanceManager>();
}

std::optional<std::vector<GuidanceConfig>> LoadGuidanceConfigs() {
    auto assets = ResourceLoader::LoadAllSO("DefaultPackage", GuideConfigLocation);
    if (!assets) return std::nullopt;
    std::vector<GuidanceConfig> out;
    for (const auto& asset : *assets) {
        if (!asset) continue;
        // An asset that reports no type name is still read; only one naming a different type is
        // skipped.
        if (!asset->TypeName().empty() && asset->TypeName() != "GuidanceConfig") continue;
        auto groups = GuidanceConfigsFromJson(asset->Json(), asset->Location());
        out.insert(out.end(), groups.begin(), groups.end());
    }
    return out;
}

namespace {

class GuideTutorial final : public ITutorial {
public:
    void Start() override {
        auto configs = LoadGuidanceConfigs();
        // The pointer refers to a local that ends with this call; null tells Initialize that
        // nothing could be loaded.
        EnsureGuideManager()->Initialize(configs ? &*configs : nullptr);
    }
    void TryRestore() override { EnsureGuideManager()->TryRestore(); }
    void TriggerEvent(const std::string& functionString) override {
        EnsureGuideManager()->TriggerEvent(functionString);
    }
};

}  // namespace

void InstallGuideTutorial() {
    TutorialServices::SetTutorial(std::make_shared<GuideTutorial>());
}

}  // namespace ore::Lintor
