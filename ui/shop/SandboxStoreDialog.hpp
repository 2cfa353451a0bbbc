#pragma once
// The payment provider of this build's windowed game: a sandbox store that asks the player to confirm every
// purchase priced in money in a confirmation tip ("SANDBOX STORE", the goods and the price; no money changes
// hands). Yes confirms the payment and No declines it; either answers the purchase once. Install() makes it
// the provider (PaymentService); the game installs it when its screens start. Main thread only.
#include "state/commands/PaymentProvider.hpp"

namespace ore {

class SandboxStoreDialog final : public IPaymentProvider {
public:
    void RequestPayment(const std::string& goodsId, int32_t priceType, const std::string& price,
                        std::function<void(bool confirmed)> done) override;
    static void Install();
};

}  // namespace ore
