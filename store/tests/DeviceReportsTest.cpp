// The order of the device store's grant tests: the ticket and coin packs and
// the extra round come before the offers' own products, so a ticket or coin
// product that matches no row is never granted as an offer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/data/XmlDocument.h"
#include "store/Catalogue.h"
#include "store/Purchases.h"

namespace {

TEST(DeviceReports, TicketAndCoinPacksAreTestedBeforeTheOffers) {
    const auto game = rt::XmlDocument::parseOrThrow(R"(<game>
  <tokens><token id="c1" amount="100" ios_id="app.coin_bundle_1"/></tokens>
  <tickets><ticket id="t1" amount="10" ios_id="app.tickets_pack_1"/></tickets>
</game>)");
    store::Catalogue catalogue;
    catalogue.build(store::readCatalogueData(game->root()), std::nullopt, std::nullopt);
    std::vector<std::string> offersAsked;
    store::PurchaseHooks hooks;
    hooks.offerGrant = [&](const std::string& productId) -> std::function<void()> {
        offersAsked.push_back(productId);
        return [] {};
    };
    store::Purchases purchases(catalogue, hooks);
    for (const char* product : {"app.tickets_pack_9", "app.coin_bundle_9", "app.extra_Round_Tourney", "app.offer_7"})
        purchases.paymentsCallback(0, product, [](bool) {}, nlohmann::json::object());
    EXPECT_EQ(offersAsked, std::vector<std::string>{"app.offer_7"});
}

} // namespace
