#pragma once
// UIFXView: the fly layer, opened once at level Screen when the game is entered. While open it hears
// UIFlyToMsg and flies a burst of icons from the message's start (a screen point when UseScreenPos, else a
// world point seen by the main camera) to the anchor of its kind: coins (1), gems (2) and props (6) to their
// anchors, piggy gems (17) to the hub's piggy-bank button while the hub is open, else to their anchor. When
// the burst's last icon lands the message's OnComplete runs (it credits the gain) and UIFlyToCompleteMsg
// tells the currency bars, which punch the counter. A fly of coins, gems or props plays its sound feedback
// (coins_sfx_fb, gems_sfx_fb, props_sfx_fb) as it sets off; piggy gems fly silently. Each landing icon leaves
// a star burst ("FX_Fly_Stars") at its place, whose particle system is played; the burst's template removes
// itself when its particles end.
//
// Nothing is lost on the way: a message of a kind this layer does not fly, or one it cannot fly (no effect on
// the template), completes at once (a warning is logged); the effect completes its bursts when it goes; and
// gains still in flight are credited on focus loss, pause and quit by the state's pending gains.
// Main thread only.
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/scene/RectTransform.hpp"
#include "state/Messages.hpp"
#include "ui/fly/ParticleFlyEffect.hpp"
#include "ui/screen/View.hpp"

namespace ore {

struct UIFXViewData : plat::PanelData {};

class UIFXView : public View<UIFXViewData> {
public:
    static constexpr const char* Name = "UIFXView";
    static constexpr const char* StarsLocation = "Assets/MorvaneAssets/Packages/VFX/Prefabs/FX_Fly_Stars";

    plat::Ref<ParticleFlyEffect> CoinsFlyEffect;
    plat::Ref<plat::RectTransform> CoinsAnchor;
    plat::Ref<ParticleFlyEffect> PropsFlyEffect;
    plat::Ref<plat::RectTransform> PropsAnchor;
    plat::Ref<ParticleFlyEffect> GemsFlyEffect;
    plat::Ref<plat::RectTransform> GemsAnchor;
    plat::Ref<ParticleFlyEffect> PiggyBankEffect;
    plat::Ref<plat::RectTransform> PiggyBankAnchor;
    plat::Ref<plat::FeedbackPlayer> coins_sfx_fb;
    plat::Ref<plat::FeedbackPlayer> props_sfx_fb;
    plat::Ref<plat::FeedbackPlayer> gems_sfx_fb;
    static void DescribeFields(plat::FieldList<UIFXView>& f);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void OnShow() override {}
    void OnHide() override;
    void OnClose() override {}
    void ClearUIComponents() override;

    void OnUIFlyCall(const Messages::UIFlyToMsg& msg);
    // Where the fly of a kind goes (nullptr for kinds it does not fly).
    plat::Transform* TargetOf(ResourceItem type) const;
    // Star bursts made so far (tests).
    int StarBursts() const { return starBursts_; }

private:
    void OnIconArrived(const glm::vec3& position);
    glm::vec3 StartPoint(const Messages::UIFlyToMsg& msg, plat::RectTransform& canvas) const;

    plat::Registration flyRegistration_;
    bool arrivalsHooked_ = false;
    int starBursts_ = 0;
};

}  // namespace ore
