#pragma once
// A mine with the real pick-up, summoner and autosave classes: the world test bed plus item and barrel
// templates in the fixture package (collider, animator relay, death and floating-text feedbacks, the amount
// label), a one-segment level, a summoner wired to the grid, and a stand-in fly layer that lands every
// UIFlyToMsg `flightSeconds` after it was sent (the gain waits in PendingGains until then).
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimComponents.hpp"
#include "platform/anim/EffectClock.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/UIComponents.hpp"
#include "state/CurrencyModel.hpp"
#include "state/Messages.hpp"
#include "state/commands/PendingGains.hpp"
#include "tests/world/WorldFixture.hpp"
#include "ui/widgets/WidgetComponents.hpp"
#include "world/Summoner.hpp"
#include "world/WorldLayers.hpp"
#include "world/pickups/BasePickUpUnit.hpp"

namespace ore::test {

// An item template: the class on the root with its collider, an animator relay, a death feedback that ends
// the object, a floating-text feedback and (for amount items) an in-place amount label.
inline std::string ItemDoc(const std::string& name, const std::string& cls, bool label = true,
                           nlohmann::json fields = nlohmann::json::object()) {
    nlohmann::json unit = {
        {"$type", cls},      {"_Animator", "Animator"},    {"_Feedbacks", {"Pick", "Silent", "Float"}},
        {"_PickFB", "Pick"}, {"_PickFBNoSound", "Silent"}, {"_FloatingTxtFB", "Float"}};
    if (label) unit["_DropNumUI"] = "Num";
    for (auto& [k, v] : fields.items()) unit[k] = v;
    nlohmann::json children = nlohmann::json::array();
    if (cls == "Barrel") children.push_back({{"name", "Body"}});  // the flying body comes first
    children.push_back({{"name", "Animator"}, {"components", {{{"$type", "UnitAnimEvent"}}}}});
    children.push_back(
        {{"name", "Pick"},
         {"components", {{{"$type", "FeedbackPlayer"}, {"duration", 0.25}, {"destroyOnComplete", "."}}}}});
    children.push_back(
        {{"name", "Silent"},
         {"components", {{{"$type", "FeedbackPlayer"}, {"duration", 0.1}, {"destroyOnComplete", "."}}}}});
    children.push_back(
        {{"name", "Float"},
         {"components", {{{"$type", "FeedbackPlayer"}, {"duration", 0.5}, {"hasFloatingText", true}}}}});
    if (label) {
        children.push_back(
            {{"name", "Num"},
             {"rectTransform", nlohmann::json::object()},
             {"components",
              {{{"$type", "DropNumUI"}, {"RootMode", 2}, {"_TxtNumStatic", "Num"}}, {{"$type", "Label"}}}}});
    }
    return nlohmann::json({{"name", name},
                           {"layer", "PickUps"},
                           {"components", {{{"$type", "SphereCollider"}, {"radius", 0.3}}, unit}},
                           {"children", children}})
        .dump();
}

class PickUpTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        plat::RegisterAnimComponents();
        plat::RegisterPhysicsComponents();
        RegisterWidgetComponents();
        plat::RegisterUIComponents();
        plat::Tweens::ResetForTests();
        plat::EffectClock::ResetForTests();
        PendingGains::ResetForTests();
        WriteUnit(LevelUnitType::Coin, "DropCoin_1x1", ItemDoc("DropCoin_1x1", "DropCoin"));
        WriteUnit(LevelUnitType::Gem, "DropGem_1x1", ItemDoc("DropGem_1x1", "DropRuby"));
        WriteUnit(LevelUnitType::Prop, "DropElixir_Green_1x1", ItemDoc("DropElixir_Green_1x1", "DropElexir"));
        WriteUnit(LevelUnitType::Chest, "ItemChest_Wood_1x1",
                  ItemDoc("ItemChest_Wood_1x1", "DropChest", false));
        WriteUnit(LevelUnitType::Capsule, "Barrel_Green_1x1",
                  ItemDoc("Barrel_Green_1x1", "Barrel", false, {{"_PickEffectApplyDelay", 0.3}}));
        WriteUnit(LevelUnitType::Capsule, "Barrel_Normal_1x1", ItemDoc("Barrel_Normal_1x1", "Barrel", false));
        WriteExtraTemplates();
        OpenPackage((dir / "pkg").string());
        grid->barrierLayers = WorldLayers::Barrier;  // as the game scene configures it
        grid->minerLayers = WorldLayers::Miner;
        grid->relocatableLayers = WorldLayers::Relocatable;
        LoadLevel(
            LevelData::FromJson(LevelDoc({{{{"0,0", "0,0", "0,0"}, {"0,0", "0,0", "0,0"}}}}), "fixture"), 0,
            0);
        summonerObject = plat::GameObject::Create("Summoner");
        summoner = summonerObject->AddComponent<Summoner>();
        summoner->UseService(grid);
        flyRegistration =
            plat::EventBus::Register<Messages::UIFlyToMsg>([this](const Messages::UIFlyToMsg& m) {
                flights.push_back(m);
                plat::DelayedActions::Run(flightSeconds, [done = m.OnComplete] {
                    if (done) done();
                });
            });
    }
    void TearDown() override {
        flyRegistration.Unregister();
        PendingGains::ResetForTests();
        WorldTest::TearDown();
        plat::Tweens::ResetForTests();
        plat::EffectClock::ResetForTests();  // players the scene teardown freed
    }
    virtual void WriteExtraTemplates() {}

    // Places an item through the summoner, as a broken ore's drop does.
    BasePickUpUnit* Drop(LevelUnitType type, const std::string& key, const glm::ivec3& cell,
                         const std::string& num, int32_t subType = 0) {
        Messages::SummonMsg m;
        m.Key = key;
        m.UnitType = type;
        m.UnitSubType = subType;
        m.Position = grid->FindSegmentGridPos(cell);
        m.Coords = cell;
        m.Num = num;
        plat::GameObject* g = summoner->CallOtherPickUps(m);
        return g ? g->GetComponent<BasePickUpUnit>() : nullptr;
    }
    static plat::FeedbackPlayer* Feedback(BasePickUpUnit* item, const std::string& name) {
        plat::Transform* t = item->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<plat::FeedbackPlayer>() : nullptr;
    }
    BNumber Gold() { return RuntimeApp::Instance().GetModel<CurrencyModel>().GoldCoins().Value(); }

    plat::GameObject* summonerObject = nullptr;
    Summoner* summoner = nullptr;
    std::vector<Messages::UIFlyToMsg> flights;
    float flightSeconds = 0.5f;
    plat::Registration flyRegistration;
};

}  // namespace ore::test
