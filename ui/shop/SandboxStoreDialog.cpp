/*
 * Answers a money purchase by showing a yes/no tip and passing the player's choice back through
 * the request's callback, once installed as the payment provider.
 */
#include "ui/shop/SandboxStoreDialog.hpp"

#include "config/Benrow.hpp"
#include "platform/core/Log.hpp"
#include "ui/screen/PanelKitExt.hpp"

#include <fmt/format.h>

#include <memory>
#include <utility>

namespace ore {

void SandboxStoreDialog::RequestPayment(const std::string& goodsId, int32_t priceType,
                                        const std::string& price, std::function<void(bool confirmed)> done) {
    const auto row = Benrow::Tables()->TbStoreGoods()->GetOrDefault(goodsId);
    const std::string name = row ? row->Name.Str() : goodsId;
    // A row with Mount 4.99 shows "$4.99"; without a row, or with Mount at zero or below, the
    // caller's own price text is shown.
    const std::string amount = row && row->Mount > 0 ? fmt::format("${:.2f}", row->Mount) : price;
    plat::Log::Info("[SandboxStore] {} (price kind {}, {}): asking the player", goodsId, priceType, amount);
    // One answer per request, whichever button is pressed.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    auto reply = [answer, goodsId](bool confirmed) {
        plat::Log::Info("[SandboxStore] {}: {}", goodsId, confirmed ? "confirmed" : "declined");
        // Both buttons hold copies of reply but share one callback; exchange empties it before the
        // call, so a second press finds null and does nothing.
        if (auto f = std::exchange(*answer, nullptr)) f(confirmed);
    };
    PanelKitExt::ShowConfirmTips(
        "SANDBOX STORE",
        fmt::format("Buy {} for {}?\nThis is a test store: no money is taken.", name, amount),
        [reply] { reply(true); }, [reply] { reply(false); });
}

void SandboxStoreDialog::Install() {
    PaymentService::SetProvider(std::make_shared<SandboxStoreDialog>());
}

}  // namespace ore
