#pragma once
// The store (ShopListView, Single mode at View). Every opening sorts the goods table, in sheet order, into
// its sections from the player's purchase records: special offers (privilege cards and event packs that name
// a cell template; one cell made afresh from that template each opening), the shop chests of the current
// chapter's band, time skips, essences and gems. Goods whose stored end time has passed are not listed; free
// and exchange chest rows never are. The lists are emptied (and the earlier offer cells destroyed) before
// they are filled, so reopening lists nothing twice. An empty section hides its list and heading (the offers
// heading stays). A shop chest bought while the store is open is revealed once (the reward list, then the
// reveal; the purchase already granted it). Main thread only.
#include "platform/scene/Template.hpp"
#include "platform/ui/Label.hpp"
#include "state/Messages.hpp"
#include "ui/lists/ListViewBinder.hpp"
#include "ui/screen/ShopListViewData.hpp"
#include "ui/screen/View.hpp"
#include "ui/shop/ShopSectionCells.hpp"
#include "ui/widgets/CommonTopHUD.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ore {

class ShopListView : public View<ShopListViewData> {
public:
    static constexpr const char* Name = "ShopListView";
    static constexpr const char* CellFolder = "Assets/MorvaneAssets/Modules/GUI/Shop/Prefabs/Cell/";

    plat::Ref<ore::CommonTopHUD> CommonTopHUD;
    plat::Ref<plat::Button> CloseBtn;
    plat::Ref<plat::GameObject> SubtitleBox;
    plat::Ref<plat::Label> SpecialOfferTitle;
    plat::Ref<plat::Transform> SpecialOfferList;
    plat::Ref<plat::GameObject> ChestTitleBox;
    plat::Ref<plat::Label> ChestTitle;
    plat::Ref<plat::Transform> ChestList;
    plat::Ref<plat::GameObject> TimeSkipTitleBox;
    plat::Ref<plat::Label> TimeSkipTitle;
    plat::Ref<plat::Transform> TimeSkipList;
    plat::Ref<plat::GameObject> EssenceTitleBox;
    plat::Ref<plat::Label> EssenceTitle;
    plat::Ref<plat::Transform> EssenceList;
    plat::Ref<plat::GameObject> GemsTitleBox;
    plat::Ref<plat::Label> GemsTitle;
    plat::Ref<plat::Transform> GemsList;
    static void DescribeFields(plat::FieldList<ShopListView>& f);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;

    void InitViewData();
    void UpdateView();
    void OnOpenShopChestMsg(const Messages::OpenShopChestMsg& msg);

private:
    template <typename Cell>
    struct Section {
        std::optional<ListViewBinder<GoodsData, Cell>> binder;
        std::shared_ptr<plat::Template> cellTemplate;
    };
    template <typename Cell, typename F>
    void UpdateSection(Section<Cell>& section, std::vector<GoodsData>& list,
                       const plat::Ref<plat::Transform>& content, const plat::Ref<plat::GameObject>& titleBox,
                       const char* templateName, F bind);
    void UpdateSpecialOffersView();

    Section<ShopChestCell> m_ChestViewBinder;
    Section<ShopTimeSkipCell> m_TimeSkipViewBinder;
    Section<ShopEssenceCell> m_EssenceViewBinder;
    Section<ShopGemsCell> m_GemsViewBinder;
    std::map<std::string, std::shared_ptr<plat::Template>> m_OfferTemplates;
};

}  // namespace ore
