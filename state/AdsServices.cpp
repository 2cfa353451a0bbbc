/*
 * Keeps three service slots, one shared pointer each, that live for the whole process. A getter
 * fills an empty slot with a do-nothing object and returns a reference to what the slot holds; a
 * setter replaces the content. A reference from a getter does not keep its object alive, and
 * handlers added to one mediation object do not move to its replacement, so registration belongs
 * before the first use.
 */
#include "state/AdsServices.hpp"
#include "platform/core/TestResets.hpp"

namespace ore {

namespace {
class NoAds final : public IAdMediation {
public:
    bool IsRewardedAdReady() const override { return false; }
};

class NoAnalytics final : public IRuntimeAnalytics {
public:
    void CheckSummon(int) override {}
    void CheckNextLevelComplete(int) override {}
    void CheckLaunchLoading() override {}
};

class NoRewardedAds final : public IRewardedAds {
public:
    void ImpressRV(const std::string&, bool) override {}
    void ShowRV(const std::string&, std::function<void()>, std::function<void()>) override {}
};

std::shared_ptr<IRewardedAds>& Rewarded() {
    static std::shared_ptr<IRewardedAds> rewarded;
    return rewarded;
}
std::shared_ptr<IAdMediation>& Ads() {
    static std::shared_ptr<IAdMediation> ads;
    return ads;
}
std::shared_ptr<IRuntimeAnalytics>& Analytics_() {
    static std::shared_ptr<IRuntimeAnalytics> analytics;
    return analytics;
}
}  // namespace

IAdMediation& AdsServices::AdMediation() {
    // The default stays in the slot, so repeated calls return the same object and its listener
    // lists persist until a replacement.
    if (!Ads()) Ads() = std::make_shared<NoAds>();
    return *Ads();
}

void AdsServices::SetAdMediation(std::shared_ptr<IAdMediation> ads) {
    // A null pointer empties the slot, and the next getter call creates the default again.
    Ads() = std::move(ads);
}

IRuntimeAnalytics& AdsServices::Analytics() {
    if (!Analytics_()) Analytics_() = std::make_shared<NoAnalytics>();
    return *Analytics_();
}

void AdsServices::SetAnalytics(std::shared_ptr<IRuntimeAnalytics> analytics) {
    Analytics_() = std::move(analytics);
}

IRewardedAds& AdsServices::RewardedAds() {
    if (!Rewarded()) Rewarded() = std::make_shared<NoRewardedAds>();
    return *Rewarded();
}

void AdsServices::SetRewardedAds(std::shared_ptr<IRewardedAds> ads) {
    Rewarded() = std::move(ads);
}

void AdsServices::ResetForTests() {
    Rewarded().reset();
    Ads().reset();
    Analytics_().reset();
}

}  // namespace ore

namespace {
// Initialising this constant is what registers the reset.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::AdsServices::ResetForTests);
}  // namespace
