#pragma once
// CommonTopHUD: the currency bar on the hub's top bar and on other screens' templates. It shows gold, gems
// and the two elixirs (each only when its Has flag is set on the template), the income-bonus mark while the
// income bonus runs, and store shortcuts (gems, green and blue elixirs; each only when both its Has and
// ToStore flags are set), which open the store.
//
// UpdateUI (every screen carrying a bar calls it when it opens): the first call writes the exact values and
// keeps them as the cached values; later calls (and every change of a shown currency) roll each shown label
// from its cached value to the model's over RollDuration with the grouped big-number text, and cache the new
// value. When icons of a currency land (UIFlyToCompleteMsg), the label of that currency gets a short punch
// (skipped while its punch still runs). The silver label is only shown or hidden. Fly targets are the labels'
// world positions. Registrations end with the bar's object. Main thread only.
#include "framework/core/BNumber.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/Messages.hpp"

#include <glm/vec3.hpp>

namespace ore {

class CurrencyModel;
class HomeModel;
class PropModel;

class CommonTopHUD : public plat::Component {
public:
    static constexpr float RollDuration = 1.0f;
    static constexpr float PunchDuration = 0.3f;
    static constexpr float PunchScale = 0.15f;

    bool HasGoldCoins = true;
    plat::Ref<plat::Label> GoldCoinsTxt;
    plat::Ref<plat::Image> GoldCoinsIcon;
    plat::Ref<plat::GameObject> GoldMultiTxt;
    bool HasSilverCoins = false;
    plat::Ref<plat::Label> SilverCoinsTxt;
    plat::Ref<plat::Image> SilverCoinsIcon;
    bool HasGems = true;
    plat::Ref<plat::Label> GemsTxt;
    plat::Ref<plat::Image> GemsIcon;
    bool GemsToStore = false;
    plat::Ref<plat::Button> GemToStoreBtn;
    bool HasElexirsGreen = false;
    plat::Ref<plat::Label> ElexirsGreenTxt;
    plat::Ref<plat::Image> ElexirsGreenIcon;
    bool ElexirsGreenToStore = false;
    plat::Ref<plat::Button> ElexirsGreenToStoreBtn;
    bool HasElexirsBlue = false;
    plat::Ref<plat::Label> ElexirsBlueTxt;
    bool ElexirsBlueToStore = false;
    plat::Ref<plat::Button> ElexirsBlueToStoreBtn;

    static void DescribeFields(plat::FieldList<CommonTopHUD>& f);

    void UpdateUI();
    void InitCurrency();
    void UpdateCurrency();
    void UpdateIncomeBonusState();
    void OnFlyToComplete(const Messages::UIFlyToCompleteMsg& msg);
    static void OpenStore();

    glm::vec3 GoldCoinPos() const { return PosOf(GoldCoinsTxt); }
    glm::vec3 SilverCoinPos() const { return PosOf(SilverCoinsTxt); }
    glm::vec3 GemPos() const { return PosOf(GemsTxt); }
    glm::vec3 GreenElexirsPos() const { return PosOf(ElexirsGreenTxt); }
    glm::vec3 BlueElexirsPos() const { return PosOf(ElexirsBlueTxt); }

    bool IsInitialized() const { return m_IsInitialized; }
    // Whether the label's parent is being punched now.
    static bool IsPunching(const plat::Transform* t);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Punch {
        plat::Ref<plat::Transform> target;
        glm::vec3 baseScale{1};
        float elapsed = 0;
    };
    static glm::vec3 PosOf(const plat::Ref<plat::Label>& label);
    void StartRoll(const plat::Ref<plat::Label>& label, const BNumber& from, const BNumber& to, bool integer);
    void Punch11(plat::Transform* t);
    static std::string Text(const BNumber& value, bool integer);

    CurrencyModel* m_CurrencyModel = nullptr;
    HomeModel* m_HomeModel = nullptr;
    PropModel* m_PropModel = nullptr;
    BNumber m_CachedGoldCoins, m_CachedSilverCoins, m_CachedGems, m_CachedGreenElexirs, m_CachedBlueElexirs;
    bool m_IsInitialized = false;
    std::vector<Punch> punches_;
};

}  // namespace ore
