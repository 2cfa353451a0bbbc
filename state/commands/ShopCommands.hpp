#pragma once
// The store and the boosts: buying store goods (PurchaseGoodsCmd), paying gems for missing card resources
// (PurchaseNeedResourceCmd), buying a shop chest (PurchaseShopChestCmd), buying time-skip props
// (PurchaseTimeSkipCmd), counting a wheel spin (SpinFortuneWheelCmd), extending the income bonus
// (IncomeBonusCmd) and the ads-free grant (PaymentCmd).
//
// Pay last: a purchase first checks everything it will need (the goods row, every reward it grants, the chest
// row and its draw, the prop id, and the limits: one-time offers while their remaining count lasts, goods
// with an end time until it, a free shop chest while its slot has one left); a failed check runs OnFail
// (goods) or does nothing, and takes nothing. Then gems are taken when the price is in gems (gems >= price is
// enough); goods priced in anything else go through PaymentService::Provider() and are granted only on its
// confirmation (a decline runs OnFail). Success and failure reach the screen through the callbacks it put
// into the command. Times are GT seconds, exact in 64 bits. What a purchase grants is applied in the frame
// that took the payment: flown gains are committed before their flight, and a shop chest is drawn and granted
// before OpenShopChestMsg asks the open store to reveal it. Fields are filled by the sender. Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "config/ConfigEnums.hpp"
#include "config/GSystemTables.hpp"
#include "config/ValueRecords.hpp"
#include "framework/core/BNumber.hpp"
#include "platform/arch/Architecture.hpp"
#include "state/RuntimeRecords.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

class PurchaseGoodsCmd final : public plat::Command<> {
public:
    std::string GoodsId;                           // key in TbStoreGoods
    std::shared_ptr<const StoreGoods> GoodsMould;  // filled by the command
    glm::vec3 StartPos{0.0f};                      // screen position of the buy button
    bool DoNotModifyOnComplete = false;            // grant nothing, only report success
    bool InstantModify = false;                    // apply the rewards at once, without flight
    std::function<void()> OnSuccess;
    std::function<void()> OnFail;

protected:
    void OnExecute() override;
};

class PurchaseNeedResourceCmd final : public plat::Command<> {
public:
    std::vector<RuntimeReward> RewardItem;
    BNumber CostGems;
    std::function<void()> OnSuccess;

protected:
    void OnExecute() override;
};

class PurchaseShopChestCmd final : public plat::Command<> {
public:
    ore::StoreChestInfo StoreChestInfo;
    std::function<void()> OnComplete;
    ore::GoodsData GoodsData;  // the chest slot's goods record

protected:
    void OnExecute() override;
};

class PurchaseTimeSkipCmd final : public plat::Command<> {
public:
    ore::PropItem PropItem{};  // 201, 202 or 203
    BNumber CostGems;
    int32_t Num = 0;  // props bought

protected:
    void OnExecute() override;
};

class SpinFortuneWheelCmd final : public plat::Command<> {
public:
    enum class Option : int32_t { Free = 0, Ads = 1, AdsFree = 2 };
    Option SpinOption = Option::Free;

protected:
    void OnExecute() override;
};

class IncomeBonusCmd final : public plat::Command<> {
protected:
    void OnExecute() override;
};

class PaymentCmd final : public plat::Command<> {
protected:
    void OnExecute() override;
};

}  // namespace ore
