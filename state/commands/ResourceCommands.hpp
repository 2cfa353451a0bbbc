#pragma once
// The commands through which every gain reaches the state, and the one chain they form:
//   PickLootCmd (a picked world item) -> CollectResourceCmd (shows the gain) -> CollectResourceInternalCmd
//   (the one place where a reward of any kind changes the models, the handlers or the world).
// ApplyRewardCmd applies a list of rewards one by one; CollectPiggyBankCmd empties the piggy bank into a gem
// collection; SendRewardCmd is the older direct variant for five kinds.
//
// CollectResourceCmd flies only the kinds the fly layer flies (coins 1, gems 2, props 6, piggy gems 17): it
// sends UIFlyToMsg and the gain waits in PendingGains until the icons land (or until focus loss, pause, quit
// or scene unload); with no fly layer listening the gain is applied at once. Every other kind goes straight
// to CollectResourceInternalCmd. DoNotModifyOnComplete shows the flight and applies nothing; CommitFirst
// (purchases) applies the gain first and then shows the flight.
//
// Failures reach the sender: a kind outside the internal command's table is std::out_of_range; a malformed
// amount is the parse error; a missing table row is the table's missing-key error. A miner with no free cell
// is logged and lost. All fields are public and filled by the sender. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "config/ConfigEnums.hpp"
#include "platform/arch/Architecture.hpp"
#include "state/RuntimeRecords.hpp"

namespace ore {

class PickLootCmd final : public plat::Command<> {
public:
    LevelUnitType Type{};
    int32_t SubType = 0;
    glm::vec3 StartPos{0.0f};
    glm::vec3 EndPos{0.0f};
    std::string Num;

protected:
    void OnExecute() override;
};

class CollectResourceCmd final : public plat::Command<> {
public:
    ResourceItem Type{};
    int32_t SubType = 0;
    std::string Num;
    int32_t TemplateId = 0;
    glm::vec3 StartPos{0.0f};
    glm::vec3 EndPos{0.0f};
    bool UseScreenPos = false;
    bool DoNotModifyOnComplete = false;
    // A purchase's gain: applied before its flight starts, in the frame that took the payment, so a process
    // that ends mid-flight keeps what was paid for; the flight then only shows it.
    bool CommitFirst = false;

    // The kinds the fly layer flies to the currency bar.
    static bool IsFlown(ResourceItem type);

protected:
    void OnExecute() override;
};

class CollectResourceInternalCmd final : public plat::Command<> {
public:
    ResourceItem Type{};
    int32_t SubType = 0;
    std::string Num;
    int32_t TemplateId = 0;

    // Whether a reward of this kind can be granted: the kind is one the command applies and the rows and
    // amount it will read exist and parse. Purchases check their rewards with it before they take any
    // payment.
    static bool CanGrant(int32_t type, int32_t subType, const std::string& num, int32_t templateId);
    // The command that grants this reward.
    static CollectResourceInternalCmd Of(const RuntimeReward& reward);

protected:
    void OnExecute() override;
};

class ApplyRewardCmd final : public plat::Command<> {
public:
    std::vector<RuntimeReward> Rewards;

protected:
    void OnExecute() override;
};

class CollectPiggyBankCmd final : public plat::Command<> {
public:
    glm::vec3 Position{0.0f};  // screen position of the button that collected

protected:
    void OnExecute() override;
};

class SendRewardCmd final : public plat::Command<> {
public:
    ResourceItem Type{};
    int32_t SubType = 0;
    std::string Num;

protected:
    void OnExecute() override;
};

}  // namespace ore
