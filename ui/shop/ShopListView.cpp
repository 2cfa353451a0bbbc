/*
 * Builds the store screen and refills it on every opening. OnOpen first sorts the goods into the
 * lists of the screen's record, then UpdateView draws those lists, so the order of the two calls
 * matters. Four sections share one templated routine that keeps a binder per section, while
 * special offers are instantiated by hand because their cell templates differ. A separate path,
 * driven by a message, shows the contents of a chest that was just bought.
 */
#include "ui/shop/ShopListView.hpp"

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Instantiate.hpp"
#include "state/GoodsHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/commands/ScreenService.hpp"
#include "ui/shop/ShopSpecialCells.hpp"
#include "ui/shop/UiBits.hpp"

namespace ore {

void ShopListView::DescribeFields(plat::FieldList<ShopListView>& f) {
    using C = ShopListView;
    f.Field("CommonTopHUD", &C::CommonTopHUD)
        .Field("CloseBtn", &C::CloseBtn)
        .Field("SubtitleBox", &C::SubtitleBox)
        .Field("SpecialOfferTitle", &C::SpecialOfferTitle)
        .Field("SpecialOfferList", &C::SpecialOfferList)
        .Field("ChestTitleBox", &C::ChestTitleBox)
        .Field("ChestTitle", &C::ChestTitle)
        .Field("ChestList", &C::ChestList)
        .Field("TimeSkipTitleBox", &C::TimeSkipTitleBox)
        .Field("TimeSkipTitle", &C::TimeSkipTitle)
        .Field("TimeSkipList", &C::TimeSkipList)
        .Field("EssenceTitleBox", &C::EssenceTitleBox)
        .Field("EssenceTitle", &C::EssenceTitle)
        .Field("EssenceList", &C::EssenceList)
        .Field("GemsTitleBox", &C::GemsTitleBox)
        .Field("GemsTitle", &C::GemsTitle)
        .Field("GemsList", &C::GemsList);
}

void ShopListView::ClearUIComponents() {
    CommonTopHUD = nullptr;
    CloseBtn = nullptr;
    SubtitleBox = ChestTitleBox = TimeSkipTitleBox = EssenceTitleBox = GemsTitleBox = nullptr;
    SpecialOfferTitle = ChestTitle = TimeSkipTitle = EssenceTitle = GemsTitle = nullptr;
    SpecialOfferList = ChestList = TimeSkipList = EssenceList = GemsList = nullptr;
    View::ClearUIComponents();
}

void ShopListView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    // The subscription is made once in OnInit, not in OnOpen, so reopening the store does not add
    // a second handler and reveal a chest twice.
    Follow<Messages::OpenShopChestMsg>(
        [this](const Messages::OpenShopChestMsg& msg) { OnOpenShopChestMsg(msg); });
}

void ShopListView::OnOpen(const plat::PanelDataPtr&) {
    // The HUD reference may be empty; the shop is then filled without it.
    if (ore::CommonTopHUD* hud = CommonTopHUD.Get()) hud->UpdateUI();
    InitViewData();
    UpdateView();
}

void ShopListView::InitViewData() {
    ShopListViewData& d = Data();
    // The lists are cleared in place. The section binders hold references to these vectors, so the
    // vectors themselves must stay the same objects.
    for (auto* list : {&d.SpeciaclOffersData, &d.ChestData, &d.TimeSkipData, &d.EssenceData, &d.GemsData})
        list->clear();
    auto& goods = GoodsHandler::Instance();
    const int64_t now = GT::Now();
    for (const auto& row : Benrow::Tables()->TbStoreGoods()->DataList()) {
        GoodsData record = goods.GetGoods(row->Id.Str());
        // An end time of 0 means no end. With now at 1000, a record ending at 999 is skipped,
        // while one ending at 1000 is still listed.
        if (record.EndTime > 0 && record.EndTime < now) continue;
        switch (row->GoodsType) {
            case TopUpGoodsType::GemsRecharge:
                d.GemsData.push_back(std::move(record));
                break;
            case TopUpGoodsType::PrivilegeCard:
            case TopUpGoodsType::EventPack:
                // UpdateSpecialOffersView builds the cell from this name, so a row without one has
                // nothing to be drawn with.
                if (!row->PrefabName.Str().empty()) d.SpeciaclOffersData.push_back(std::move(record));
                break;
            case TopUpGoodsType::Essence:
                d.EssenceData.push_back(std::move(record));
                break;
            case TopUpGoodsType::SpeedItem:
                d.TimeSkipData.push_back(std::move(record));
                break;
            default:
                break;
        }
    }
    const int32_t chapter = GetModel<HomeModel>().CurrentChapter.Value();
    // The chest records are brought up to date for the chapter before they are read below.
    goods.UpdateChestGoods(chapter);
    // Without a band the list stays empty and the section is hidden. Chest cells must not be drawn
    // in that case, because CurrentChestSlot throws when the chapter has no band.
    if (goods.GetCurrentChestGoodsList(chapter)) d.ChestData = goods.GetChestGoods();
}

void ShopListView::UpdateView() {
    UpdateSpecialOffersView();
    // The chest cell takes its record first and is drawn second, as its UpdateView reads the
    // stored record. The other cells do both in one call.
    UpdateSection(m_ChestViewBinder, Data().ChestData, ChestList, ChestTitleBox, "ShopChestCell",
                  [](ShopChestCell* cell, const GoodsData& g) {
                      cell->SetData(g);
                      cell->UpdateView();
                  });
    UpdateSection(m_TimeSkipViewBinder, Data().TimeSkipData, TimeSkipList, TimeSkipTitleBox,
                  "ShopTimeSkipCell",
                  [](ShopTimeSkipCell* cell, const GoodsData& g) { cell->UpdateView(g); });
    UpdateSection(m_EssenceViewBinder, Data().EssenceData, EssenceList, EssenceTitleBox, "ShopEssenceCell",
                  [](ShopEssenceCell* cell, const GoodsData& g) { cell->UpdateView(g); });
    UpdateSection(m_GemsViewBinder, Data().GemsData, GemsList, GemsTitleBox, "ShopGemsCell",
                  [](ShopGemsCell* cell, const GoodsData& g) { cell->UpdateView(g); });
}

void ShopListView::UpdateSpecialOffersView() {
    plat::Transform* parent = SpecialOfferList.Get();
    if (!parent) return;
    // Going from the last child to the first keeps the remaining indexes valid even if a destroyed
    // child leaves the list at once.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        plat::Object::Destroy(parent->GetChild(i)->gameObject());
    for (const GoodsData& record : Data().SpeciaclOffersData) {
        const std::string prefab = Benrow::Tables()->TbStoreGoods()->Get(record.Id)->PrefabName.Str();
        // The map creates an empty entry for a new name. The prefab is then loaded once and reused
        // by other offers of that name and by later openings.
        auto& tpl = m_OfferTemplates[prefab];
        if (!tpl) {
            const std::string location = std::string(CellFolder) + prefab;
            tpl = ResourceLoader::Require(ResourceLoader::LoadPrefab(uibits::kPackage, location),
                                          uibits::kPackage, location);
        }
        plat::GameObject* cell = plat::Instantiate(*tpl, parent->gameObject(), false);
        // The lookup goes through the base class, so one loop serves every kind of offer cell. A
        // template without such a cell is a content error and stops the drawing.
        auto* special = cell->GetComponent<BaseShopSpecialCell>();
        if (!special)
            throw std::logic_error("special-offer template " + prefab + " has no special-offer cell");
        special->UpdateView(record);
    }
}

// Shows or hides one section and redraws its cells. The binder is built the first time the section
// has goods; later calls just run UpdateUI.
template <typename Cell, typename F>
void ShopListView::UpdateSection(Section<Cell>& section, std::vector<GoodsData>& list,
                                 const plat::Ref<plat::Transform>& content,
                                 const plat::Ref<plat::GameObject>& titleBox, const char* templateName,
                                 F bind) {
    const bool shown = !list.empty();
    if (plat::Transform* c = content.Get()) c->gameObject()->SetActive(shown);
    uibits::Show(titleBox, shown);
    // Leaving here means that a section which has never had goods loads no template.
    if (!shown) return;
    if (!section.binder) {
        const std::string location = std::string(CellFolder) + templateName;
        section.cellTemplate = ResourceLoader::Require(ResourceLoader::LoadPrefab(uibits::kPackage, location),
                                                       uibits::kPackage, location);
        section.binder.emplace();
        // The list is captured by reference and copied when the binder asks, so each UpdateUI sees
        // what InitViewData last put there. A captured copy would keep showing the first opening's
        // goods.
        section.binder->WithData([&list] { return list; })
            .WithItemTemplate(section.cellTemplate->Root())
            .WithContent(content.Get())
            .WithDataViewBinder([bind](Cell* cell, const GoodsData& g, int) {
                bind(cell, g);
                return cell;
            });
    }
    section.binder->UpdateUI();
}

void ShopListView::OnOpenShopChestMsg(const Messages::OpenShopChestMsg& msg) {
    auto screens = ScreenService::Current();
    // Without a screen service the reveal is skipped with a warning; the player still has the
    // chest's rewards.
    if (!screens) {
        plat::Log::Warning("ShopListView: no reward reveal to show the shop chest of drop {}",
                           msg.SceneRewardId);
        return;
    }
    // The purchase granted the chest; the reveal only shows it.
    screens->OpenUnboxingList(UnboxingListViewData{{}, false, nullptr});
    // The rewards go to the reveal, opened second; the list before it is opened with no rewards of
    // its own.
    screens->OpenUnboxingOpen(UnboxingOpenViewData{msg.Rewards, 0});
}

}  // namespace ore
