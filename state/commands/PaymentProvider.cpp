/*
 * Answers payment requests from a sandbox store and keeps the provider in use in one shared slot,
 * filled on first need.
 */
#include "state/commands/PaymentProvider.hpp"

#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"

namespace ore {

void SandboxPaymentProvider::RequestPayment(const std::string& goodsId, int32_t priceType,
                                            const std::string& price,
                                            std::function<void(bool confirmed)> done) {
    plat::Log::Info("[SandboxPayment] {} priced {} of kind {}: {}", goodsId, price, priceType,
                    DeclineAll ? "declined" : "confirmed");
    // The answer arrives before RequestPayment returns, so a caller must be ready for it by then.
    if (done) done(!DeclineAll);
}

namespace {
std::shared_ptr<IPaymentProvider>& Slot() {
    static std::shared_ptr<IPaymentProvider> provider;
    return provider;
}
}  // namespace

IPaymentProvider& PaymentService::Provider() {
    // An empty slot, at first use or after SetProvider(nullptr), gets a new sandbox that confirms.
    if (!Slot()) Slot() = std::make_shared<SandboxPaymentProvider>();
    return *Slot();
}

void PaymentService::SetProvider(std::shared_ptr<IPaymentProvider> provider) {
    Slot() = std::move(provider);
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::PaymentService::ResetForTests);
}  // namespace
