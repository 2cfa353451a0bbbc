/*
 * Keeps a row of labels in step with the currency and prop models. Awake fetches the model
 * pointers and subscribes to them, so it has to run before UpdateUI; the first UpdateUI then
 * writes the labels directly, while later calls and model changes share the rolling path in
 * UpdateCurrency. Fly-in messages take a separate path: they start a punch on a label's parent,
 * which Update advances frame by frame. Running punches belong to each component, but the list of
 * transforms being punched is shared by all instances.
 */
#include "ui/widgets/CommonTopHUD.hpp"

#include "platform/arch/EventBus.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "state/CurrencyModel.hpp"
#include "state/PropModel.hpp"
#include "state/RuntimeApp.hpp"
#include "state/home/HomeModel.hpp"
#include "state/services/IncomeService.hpp"
#include "ui/screen/ShopListViewData.hpp"
#include "ui/widgets/RollNumberUtil.hpp"

#include <algorithm>
#include <cmath>

namespace ore {

namespace {
// Switches the label's parent rather than the label, so whatever else sits under that parent
// appears and disappears with the text. An unassigned label or one without a parent is skipped.
void ShowParent(const plat::Ref<plat::Label>& label, bool on) {
    if (plat::Label* l = label.Get())
        if (plat::GameObject* parent = l->gameObject()->parent()) parent->SetActive(on);
}
template <typename T>
void ShowObject(const plat::Ref<T>& c, bool on) {
    if (T* o = c.Get()) o->gameObject()->SetActive(on);
}
}  // namespace

void CommonTopHUD::DescribeFields(plat::FieldList<CommonTopHUD>& f) {
    f.Field("HasGoldCoins", &CommonTopHUD::HasGoldCoins)
        .Field("GoldCoinsTxt", &CommonTopHUD::GoldCoinsTxt)
        .Field("GoldCoinsIcon", &CommonTopHUD::GoldCoinsIcon)
        .Field("GoldMultiTxt", &CommonTopHUD::GoldMultiTxt)
        .Field("HasSilverCoins", &CommonTopHUD::HasSilverCoins)
        .Field("SilverCoinsTxt", &CommonTopHUD::SilverCoinsTxt)
        .Field("SilverCoinsIcon", &CommonTopHUD::SilverCoinsIcon)
        .Field("HasGems", &CommonTopHUD::HasGems)
        .Field("GemsTxt", &CommonTopHUD::GemsTxt)
        .Field("GemsIcon", &CommonTopHUD::GemsIcon)
        .Field("GemsToStore", &CommonTopHUD::GemsToStore)
        .Field("GemToStoreBtn", &CommonTopHUD::GemToStoreBtn)
        .Field("HasElexirsGreen", &CommonTopHUD::HasElexirsGreen)
        .Field("ElexirsGreenTxt", &CommonTopHUD::ElexirsGreenTxt)
        .Field("ElexirsGreenIcon", &CommonTopHUD::ElexirsGreenIcon)
        .Field("ElexirsGreenToStore", &CommonTopHUD::ElexirsGreenToStore)
        .Field("ElexirsGreenToStoreBtn", &CommonTopHUD::ElexirsGreenToStoreBtn)
        .Field("HasElexirsBlue", &CommonTopHUD::HasElexirsBlue)
        .Field("ElexirsBlueTxt", &CommonTopHUD::ElexirsBlueTxt)
        .Field("ElexirsBlueToStore", &CommonTopHUD::ElexirsBlueToStore)
        .Field("ElexirsBlueToStoreBtn", &CommonTopHUD::ElexirsBlueToStoreBtn);
}

void CommonTopHUD::Awake() {
    auto& app = RuntimeApp::Instance();
    m_CurrencyModel = &app.GetModel<CurrencyModel>();
    m_HomeModel = &app.GetModel<HomeModel>();
    m_PropModel = &app.GetModel<PropModel>();
    // The callbacks hold this reference and go through Get, so one that runs after the component
    // is gone does nothing instead of using a dead pointer.
    plat::Ref<CommonTopHUD> self(this);
    // The delivered value is ignored and UpdateCurrency reads the models again. The generic
    // parameter lets one callback serve properties of different value types.
    auto update = [self](const auto&) {
        if (CommonTopHUD* h = self.Get()) h->UpdateCurrency();
    };
    plat::GameObject& owner = *gameObject();
    m_CurrencyModel->GoldCoins().Register(update).UnregisterWhenDestroyed(owner);
    m_CurrencyModel->Gems().Register(update).UnregisterWhenDestroyed(owner);
    m_PropModel->ElexirGreenItem().Register(update).UnregisterWhenDestroyed(owner);
    m_PropModel->ElexirBlueItem().Register(update).UnregisterWhenDestroyed(owner);
    // The new timestamp is only a cue; the mark's state comes from IncomeService.
    m_HomeModel->IncomeAdvertiseTimeTs
        .Register([self](const int64_t&) {
            if (CommonTopHUD* h = self.Get()) h->UpdateIncomeBonusState();
        })
        .UnregisterWhenDestroyed(owner);
    plat::EventBus::Register<Messages::UIFlyToCompleteMsg>([self](const Messages::UIFlyToCompleteMsg& m) {
        if (CommonTopHUD* h = self.Get()) h->OnFlyToComplete(m);
    }).UnregisterWhenDestroyed(owner);
    // A template may leave out some of these buttons; the ones present all open the same store.
    for (const plat::Ref<plat::Button>* b : {&GemToStoreBtn, &ElexirsGreenToStoreBtn, &ElexirsBlueToStoreBtn})
        if (plat::Button* button = b->Get())
            button->onClick.AddListener([] { OpenStore(); }).UnregisterWhenDestroyed(owner);
}

void CommonTopHUD::UpdateUI() {
    // On the first call the cached values may still be default-constructed, so a roll would count
    // up from them instead of showing the balance at once.
    if (!m_IsInitialized) {
        m_IsInitialized = true;
        InitCurrency();
    } else {
        UpdateCurrency();
    }
    UpdateIncomeBonusState();
}

// Elixirs pass integer as true and get plain whole digits, also for the values in the middle of a
// roll; gold and gems use BNumber's own text form.
std::string CommonTopHUD::Text(const BNumber& value, bool integer) {
    if (integer) return std::to_string(value.ToInt());
    return value.ToString(true);
}

void CommonTopHUD::InitCurrency() {
    // The Has flags are applied to visibility here and not in UpdateCurrency, so a flag changed
    // later needs another InitCurrency to show or hide its group.
    ShowParent(GoldCoinsTxt, HasGoldCoins);
    ShowParent(SilverCoinsTxt, HasSilverCoins);
    ShowParent(GemsTxt, HasGems);
    ShowParent(ElexirsGreenTxt, HasElexirsGreen);
    ShowParent(ElexirsBlueTxt, HasElexirsBlue);
    // Both flags must hold: with the defaults, HasGems true and GemsToStore false, the gem group
    // shows without its store button.
    ShowObject(GemToStoreBtn, HasGems && GemsToStore);
    ShowObject(ElexirsGreenToStoreBtn, HasElexirsGreen && ElexirsGreenToStore);
    ShowObject(ElexirsBlueToStoreBtn, HasElexirsBlue && ElexirsBlueToStore);
    // The caches are filled even for currencies whose Has flag is off. The elixir counts are
    // converted to BNumber so that they can use the same roll as gold and gems.
    m_CachedGoldCoins = m_CurrencyModel->GoldCoins().Value();
    m_CachedGems = m_CurrencyModel->Gems().Value();
    m_CachedGreenElexirs = BNumber(static_cast<double>(m_PropModel->ElexirGreenItem().Value()));
    m_CachedBlueElexirs = BNumber(static_cast<double>(m_PropModel->ElexirBlueItem().Value()));
    if (plat::Label* l = GoldCoinsTxt.Get()) l->SetText(Text(m_CachedGoldCoins, false));
    if (plat::Label* l = GemsTxt.Get()) l->SetText(Text(m_CachedGems, false));
    if (plat::Label* l = ElexirsGreenTxt.Get()) l->SetText(Text(m_CachedGreenElexirs, true));
    if (plat::Label* l = ElexirsBlueTxt.Get()) l->SetText(Text(m_CachedBlueElexirs, true));
}

// The cache must be overwritten only after StartRoll has received it as the start value. With 100
// cached and 150 in the model, the roll goes from 100 to 150 and 150 is cached; a change to 170
// during that roll starts the next one from 150, not from the number then on screen.
void CommonTopHUD::UpdateCurrency() {
    if (HasGoldCoins) {
        StartRoll(GoldCoinsTxt, m_CachedGoldCoins, m_CurrencyModel->GoldCoins().Value(), false);
        m_CachedGoldCoins = m_CurrencyModel->GoldCoins().Value();
    }
    if (HasGems) {
        StartRoll(GemsTxt, m_CachedGems, m_CurrencyModel->Gems().Value(), false);
        m_CachedGems = m_CurrencyModel->Gems().Value();
    }
    if (HasElexirsGreen) {
        BNumber now(static_cast<double>(m_PropModel->ElexirGreenItem().Value()));
        StartRoll(ElexirsGreenTxt, m_CachedGreenElexirs, now, true);
        m_CachedGreenElexirs = now;
    }
    if (HasElexirsBlue) {
        BNumber now(static_cast<double>(m_PropModel->ElexirBlueItem().Value()));
        StartRoll(ElexirsBlueTxt, m_CachedBlueElexirs, now, true);
        m_CachedBlueElexirs = now;
    }
}

void CommonTopHUD::StartRoll(const plat::Ref<plat::Label>& label, const BNumber& from, const BNumber& to,
                             bool integer) {
    if (!label) return;
    // RollRichText returns a callable, which the trailing parentheses run at once. The formatter
    // captures integer by value, so it does not depend on this call's parameters staying alive.
    RollNumberUtil::RollRichText<BNumber>(label.Get(), from, to, RollDuration,
                                          [integer](const BNumber& v) { return Text(v, integer); })();
}

void CommonTopHUD::UpdateIncomeBonusState() {
    if (plat::GameObject* mark = GoldMultiTxt.Get())
        mark->SetActive(IncomeService::Instance().IsIncomeBonusActive());
}

// Type decides first, and SubType is consulted only when it is neither Coin nor Gem: SubType 101
// picks the green elixir label and 102 the blue one. Anything else leaves picked null and no punch
// starts.
void CommonTopHUD::OnFlyToComplete(const Messages::UIFlyToCompleteMsg& msg) {
    const plat::Ref<plat::Label>* picked = nullptr;
    if (msg.Type == ResourceItem::Coin)
        picked = &GoldCoinsTxt;
    else if (msg.Type == ResourceItem::Gem)
        picked = &GemsTxt;
    else if (msg.SubType == 101)
        picked = &ElexirsGreenTxt;
    else if (msg.SubType == 102)
        picked = &ElexirsBlueTxt;
    if (!picked) return;
    if (plat::Label* l = picked->Get())
        if (plat::GameObject* parent = l->gameObject()->parent()) Punch11(parent->transform());
}

namespace {
// Shared by all instances because IsPunching is static and knows only a transform. The pointers
// are compared, never dereferenced.
std::vector<const plat::Transform*>& Punching() {
    static std::vector<const plat::Transform*> p;
    return p;
}
}  // namespace

bool CommonTopHUD::IsPunching(const plat::Transform* t) {
    return std::find(Punching().begin(), Punching().end(), t) != Punching().end();
}

// A second punch on the same transform is refused because its current scale would be taken as the
// base. With a base of 1 caught at 1.1 in mid-swing, the parent would end at 1.1.
void CommonTopHUD::Punch11(plat::Transform* t) {
    if (!t || IsPunching(t)) return;
    Punching().push_back(t);
    punches_.push_back(Punch{plat::Ref<plat::Transform>(t), t->localScale(), 0});
}

void CommonTopHUD::Update() {
    const float dt = plat::Time::deltaTime();
    for (auto it = punches_.begin(); it != punches_.end();) {
        it->elapsed += dt;
        plat::Transform* t = it->target.Get();
        const float k = std::min(1.0f, it->elapsed / PunchDuration);
        if (t) {
            // Two swings (vibrato 2) that die out by the end.
            const float swing = std::sin(k * 2 * 3.14159265f * 2) * (1 - k);
            // At k = 0.125 the sine is 1 and the fade 0.875, so the scale is 1 + 0.15 * 0.875,
            // about 1.13 times the base; at k = 0.375 it dips to about 0.91.
            t->SetLocalScale(it->baseScale * (1 + PunchScale * swing));
        }
        // A punch ends when its time is up or its target is gone. Taking a finished target off the
        // shared list lets the next landing punch it again. The erase call already yields the
        // following element, so the iterator is advanced only in the other branch.
        if (k >= 1 || !t) {
            if (t) t->SetLocalScale(it->baseScale);
            auto& p = Punching();
            p.erase(std::remove(p.begin(), p.end(), t), p.end());
            it = punches_.erase(it);
        } else {
            ++it;
        }
    }
}

// An unassigned label gives the world origin.
glm::vec3 CommonTopHUD::PosOf(const plat::Ref<plat::Label>& label) {
    if (plat::Label* l = label.Get()) return l->gameObject()->transform()->position();
    return glm::vec3(0);
}

// Static, so the click listeners need no reference to the component.
void CommonTopHUD::OpenStore() {
    OpenShopList();
}

}  // namespace ore
