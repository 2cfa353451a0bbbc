/*
 * Makes the card, store, offer and boost screens known to the panel kit, and their cells and icons
 * known to the component registry. RegisterStoreScreens does both in one pass: views go through
 * the Panels helper under their own Name constant, components under a string spelled out beside
 * the type. Code elsewhere can then refer to a screen by string, as the wheel of fortune does when
 * it opens "SkipAdSlotView".
 */
#include "ui/shop/StoreScreens.hpp"

#include "platform/panels/PanelKit.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "ui/cards/CardCells.hpp"
#include "ui/cards/CardInfoView.hpp"
#include "ui/cards/CardListView.hpp"
#include "ui/shop/CommonRewardIcons.hpp"
#include "ui/shop/OfferPopups.hpp"
#include "ui/shop/QuickBuyViews.hpp"
#include "ui/shop/ShopChestViews.hpp"
#include "ui/shop/ShopListView.hpp"
#include "ui/shop/ShopSectionCells.hpp"
#include "ui/shop/ShopSpecialCells.hpp"
#include "ui/shop/TimeSkipViews.hpp"

namespace ore {

namespace {
// The fold over the comma operator registers the types from left to right. Each T needs a static
// Name, because that constant becomes the panel's key; a view without one does not compile.
template <typename... T>
void Panels() {
    (plat::PanelKit::RegisterPanelType<T>(T::Name), ...);
}
}  // namespace

void RegisterStoreScreens() {
    Panels<CardListView, CardFunctionDetailsView, CardUnlockedView, CardUpgradeIntroductionView, CardInfoView,
           CardNeedResourceView, CardUpgradeView, ChestInformationBuyView, FreeChestView,
           ShopChestInformationView, SkipAdSlotView, DoubleIncomeAdView, LevelGiftAdView, LevelGiftCardAdView,
           PurchaseAccelerationPropsView, UseAccelerationPropsView, IncomeBonusView, EssenceBuyView,
           ShortTimeBuyView, ShopExplosivesWarehouseView, GemGiftRulesView, ShortTimeUseView, ShopListView>();

    using plat::ComponentRegistry;
    // The string is the lookup key and is not checked against the type, so renaming a class leaves
    // its key unchanged unless the string is edited too.
    ComponentRegistry::Register<BackPackCardInfo>("BackPackCardInfo");
    ComponentRegistry::Register<BaseCardInfo>("BaseCardInfo");
    ComponentRegistry::Register<RunTimeRewardInfo>("RunTimeRewardInfo");
    ComponentRegistry::Register<CommonChestRewardIcon>("CommonChestRewardIcon");
    ComponentRegistry::Register<CommonIconAttributeBox>("CommonIconAttributeBox");
    ComponentRegistry::Register<ShopChestTimer>("ShopChestTimer");
    ComponentRegistry::Register<AdFreeCardCell>("AdFreeCardCell");
    ComponentRegistry::Register<DualIncomeCell>("DualIncomeCell");
    ComponentRegistry::Register<GemGiftCell>("GemGiftCell");
    ComponentRegistry::Register<LevelGiftCardCell>("LevelGiftCardCell");
    ComponentRegistry::Register<LevelGiftCell>("LevelGiftCell");
    ComponentRegistry::Register<PiggyBankCell>("PiggyBankCell");
    ComponentRegistry::Register<ShopChestCell>("ShopChestCell");
    ComponentRegistry::Register<ShopTimeSkipCell>("ShopTimeSkipCell");
    ComponentRegistry::Register<ShopEssenceCell>("ShopEssenceCell");
    ComponentRegistry::Register<ShopGemsCell>("ShopGemsCell");
}

}  // namespace ore
