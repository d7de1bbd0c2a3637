// The top bar's reads of the store and its offers: whether a store popup is
// open, the pack the offer button stands for, and the button the offers
// show and hide.
#include "app/LateNeighbour.h"
#include "app/lobby/TopBarProviders.h"
#include "app/store/ShellOffers.h"
#include "app/store/StoreScreens.h"

namespace bingo {

namespace {

class OfferButtonReads final : public TopBarStoreReads {
public:
    explicit OfferButtonReads(LateNeighbour<ShellOffers> offers) : m_offers(offers) {}
    bool storeOpen() override { return storePopupOpen(); }
    std::optional<Offer> currentOffer() override {
        ShellOffers* offers = m_offers.get();
        const auto now = offers ? offers->currentOffer() : std::nullopt;
        if (!now) return std::nullopt;
        return Offer{now->label, now->secondsLeft, now->open, now->picture};
    }
    void attachOfferButton(std::function<void()> show, std::function<void()> hide) override {
        if (ShellOffers* offers = m_offers.get()) {
            offers->showOfferButton = std::move(show);
            offers->hideOfferButton = std::move(hide);
        }
    }

private:
    LateNeighbour<ShellOffers> m_offers;
};

} // namespace

std::shared_ptr<TopBarStoreReads> topBarStore(const std::unique_ptr<ShellOffers>& offers) {
    return std::make_shared<OfferButtonReads>(LateNeighbour<ShellOffers>::of(offers));
}

} // namespace bingo
