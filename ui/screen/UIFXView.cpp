/*
 * Turns each resource-gain message into a flight of icons across the canvas, and makes sure the
 * gain is completed even when no flight is possible. OnOpen subscribes to the messages and hooks
 * the effects' arrival events; OnUIFlyCall picks effect, sound and target by resource type,
 * converts both ends to canvas positions and starts the effect with a completion callback. Each
 * arriving icon comes back through OnIconArrived, which adds a star burst. OnHide ends the
 * subscription, and OnOpen is what restores it.
 */
#include "ui/screen/UIFXView.hpp"

#include "framework/core/MathExtensions.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/ui/Camera.hpp"
#include "ui/screen/HomeView.hpp"
#include "ui/widgets/CameraUtil.hpp"

namespace ore {

void UIFXView::DescribeFields(plat::FieldList<UIFXView>& f) {
    f.Field("CoinsFlyEffect", &UIFXView::CoinsFlyEffect)
        .Field("CoinsAnchor", &UIFXView::CoinsAnchor)
        .Field("PropsFlyEffect", &UIFXView::PropsFlyEffect)
        .Field("PropsAnchor", &UIFXView::PropsAnchor)
        .Field("GemsFlyEffect", &UIFXView::GemsFlyEffect)
        .Field("GemsAnchor", &UIFXView::GemsAnchor)
        .Field("PiggyBankEffect", &UIFXView::PiggyBankEffect)
        .Field("PiggyBankAnchor", &UIFXView::PiggyBankAnchor)
        .Field("coins_sfx_fb", &UIFXView::coins_sfx_fb)
        .Field("props_sfx_fb", &UIFXView::props_sfx_fb)
        .Field("gems_sfx_fb", &UIFXView::gems_sfx_fb);
}

void UIFXView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
}

void UIFXView::OnOpen(const plat::PanelDataPtr&) {
    // Drops an earlier subscription first; with two of them, one message would start two flights
    // and run its OnComplete twice.
    flyRegistration_.Unregister();
    flyRegistration_ = plat::EventBus::Register<Messages::UIFlyToMsg>(
        Guarded([this](const Messages::UIFlyToMsg& m) { OnUIFlyCall(m); }));
    flyRegistration_.UnregisterWhenDestroyed(*gameObject());
    // Unlike the message subscription, these listeners stay until the game object is destroyed.
    // Hooking them again on a second open would give two star bursts for each icon.
    if (arrivalsHooked_) return;
    arrivalsHooked_ = true;
    for (ParticleFlyEffect* effect :
         {CoinsFlyEffect.Get(), GemsFlyEffect.Get(), PiggyBankEffect.Get(), PropsFlyEffect.Get()}) {
        if (!effect) continue;
        effect->OnParticleCompleteEvt
            .AddListener(Guarded([this](const glm::vec3& position) { OnIconArrived(position); }))
            .UnregisterWhenDestroyed(*gameObject());
    }
}

void UIFXView::OnHide() {
    flyRegistration_.Unregister();
}

plat::Transform* UIFXView::TargetOf(ResourceItem type) const {
    switch (type) {
        case ResourceItem::Coin:
            return CoinsAnchor.Get();
        case ResourceItem::Gem:
            return GemsAnchor.Get();
        case ResourceItem::Prop:
            return PropsAnchor.Get();
        case ResourceItem::PiggyGems:
            // The hub is looked up for each flight, since it may have opened or closed since the
            // last one. If it is open but has no piggy-bank button, the anchor is used as well.
            if (auto* home = plat::PanelKit::FindPanel<HomeView>())
                if (plat::Button* piggy = home->PiggyBankBtn.Get()) return piggy->gameObject()->transform();
            return PiggyBankAnchor.Get();
        default:
            return nullptr;
    }
}

// Converts the message's start to a canvas position. A world point is projected through the main
// camera, and then through the UI camera if there is one. A screen point needs the UI camera
// alone, or none for an overlay canvas.
glm::vec3 UIFXView::StartPoint(const Messages::UIFlyToMsg& msg, plat::RectTransform& canvas) const {
    plat::Camera* ui = CameraUtil::uiCamera();
    plat::CameraSetup uiSetup = ui ? ui->Setup() : plat::CameraSetup{};
    if (!msg.UseScreenPos) {
        if (plat::Camera* main = CameraUtil::mainCamera()) {
            if (ui) return MathExtensions::ToCanvasPosFromWorld(msg.StartPos, main->Setup(), uiSetup, canvas);
            // An overlay canvas without a UI camera: its points are the screen's pixels.
            const glm::vec2 screen = CameraUtil::WorldToScreenPoint(msg.StartPos);
            return MathExtensions::ToCanvasPos({screen, 0}, nullptr, canvas);
        }
        // Without a main camera the world point cannot be projected, so control falls through to
        // the screen-point conversion and the flight still takes place.
        plat::Log::Warning("[UIFX] no main camera: the fly starts from {},{} as a screen point",
                           msg.StartPos.x, msg.StartPos.y);
    }
    return MathExtensions::ToCanvasPos(msg.StartPos, ui ? &uiSetup : nullptr, canvas);
}

void UIFXView::OnUIFlyCall(const Messages::UIFlyToMsg& msg) {
    ParticleFlyEffect* effect = nullptr;
    plat::FeedbackPlayer* sound = nullptr;
    switch (msg.Type) {
        case ResourceItem::Coin:
            effect = CoinsFlyEffect.Get();
            sound = coins_sfx_fb.Get();
            break;
        case ResourceItem::Gem:
            effect = GemsFlyEffect.Get();
            sound = gems_sfx_fb.Get();
            break;
        case ResourceItem::Prop:
            effect = PropsFlyEffect.Get();
            sound = props_sfx_fb.Get();
            break;
        case ResourceItem::PiggyGems:
            effect = PiggyBankEffect.Get();
            break;
        // Other types leave effect null and so reach the immediate completion below.
        default:
            break;
    }
    const Messages::UIFlyToCompleteMsg done{msg.Type, msg.SubType};
    // Holds its own copies of the callback and the types, because the flight ends after this call
    // has returned and msg is just a reference. OnComplete runs before the event is sent, so
    // listeners find its work already done.
    auto complete = [onComplete = msg.OnComplete, done] {
        if (onComplete) onComplete();
        plat::EventBus::Send(done);
    };
    plat::Transform* target = TargetOf(msg.Type);
    if (!effect || !target) {
        // A gain is never dropped for want of a flight.
        plat::Log::Warning("[UIFX] no flight for resource type {}: credited at once",
                           static_cast<int>(msg.Type));
        complete();
        return;
    }
    // The effect's own canvas rectangle is preferred; without one, this view's rectangle serves.
    // Start and end must be converted against the same rectangle to be comparable.
    plat::RectTransform* canvas = effect->canvasRect.Get();
    if (!canvas) canvas = gameObject()->rectTransform();
    const glm::vec3 start = StartPoint(msg, *canvas);
    const glm::vec3 end = MathExtensions::ToCanvasPos(target->position(), nullptr, *canvas);
    effect->Play(start, end, msg.UseScreenPos, complete);
    if (sound) sound->Play();
}

void UIFXView::OnIconArrived(const glm::vec3& position) {
    ++starBursts_;
    // An optional decoration: looked up once per process.
    static bool missing = false;
    // The flag is static, so one failed load stops further attempts by any instance for the rest
    // of the process.
    if (missing) return;
    auto stars = ResourceLoader::LoadPrefab("DefaultPackage", StarsLocation);
    if (!stars) {
        missing = true;
        return;
    }
    // The burst is parented to this view, then moved to the position where the icon landed.
    plat::GameObject* burst = plat::Instantiate(stars->Root(), gameObject(), false);
    burst->transform()->SetPosition(position);
    if (auto* particles = burst->GetComponentInChildren<plat::ParticlePlayer>()) particles->Play();
}

void UIFXView::ClearUIComponents() {
    // Stops listening before the references are cleared, so no message is handled with the effects
    // half gone.
    flyRegistration_.Unregister();
    CoinsFlyEffect = PropsFlyEffect = GemsFlyEffect = PiggyBankEffect = nullptr;
    CoinsAnchor = PropsAnchor = GemsAnchor = PiggyBankAnchor = nullptr;
    coins_sfx_fb = props_sfx_fb = gems_sfx_fb = nullptr;
    View::ClearUIComponents();
}

}  // namespace ore
