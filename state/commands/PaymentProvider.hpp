#pragma once
// The payment seam of the store: every good priced in anything but gems is paid through IPaymentProvider, and
// granted only when the provider confirms. The provider answers through the callback, on the main thread,
// once.
//
// This build has no real store: SandboxPaymentProvider confirms every request at once. Its DeclineAll setting
// makes it decline instead (tests, and checking the store's failure path by hand). It is the provider in use
// until another one is installed. Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace ore {

class IPaymentProvider {
public:
    virtual ~IPaymentProvider() = default;
    // Asks the player to pay for the goods (price kind and amount as the goods row states them); `done` hears
    // whether the payment was confirmed.
    virtual void RequestPayment(const std::string& goodsId, int32_t priceType, const std::string& price,
                                std::function<void(bool confirmed)> done) = 0;
};

class SandboxPaymentProvider final : public IPaymentProvider {
public:
    explicit SandboxPaymentProvider(bool declineAll = false) : DeclineAll(declineAll) {}
    void RequestPayment(const std::string& goodsId, int32_t priceType, const std::string& price,
                        std::function<void(bool confirmed)> done) override;
    bool DeclineAll;
};

class PaymentService {
public:
    // The installed provider; a confirming sandbox store when none was installed.
    static IPaymentProvider& Provider();
    static void SetProvider(std::shared_ptr<IPaymentProvider> provider);
    static void ResetForTests() { SetProvider(nullptr); }
};

}  // namespace ore
