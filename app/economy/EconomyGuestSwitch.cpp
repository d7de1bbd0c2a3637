// A device guest's switch to the social player's calls on the economy: the
// guest's figures, the session room dropped and opened again (the guest's,
// the new player's or the guest's once more when the switch cannot finish),
// and the coins' connection with the changes still unanswered on it.
#include "app/LateNeighbour.h"
#include "app/economy/ShellEconomy.h"
#include "app/startup/GuestSwitchNeighbours.h"
#include "service/Session.h"

namespace bingo {

namespace {

class GuestSwitchEconomyOf final : public GuestSwitchEconomy {
public:
    explicit GuestSwitchEconomyOf(LateNeighbour<ShellEconomy> economy) : m_economy(economy) {}
    bool made() override { return m_economy.get() != nullptr; }
    GuestAmounts amounts() override {
        ShellEconomy* e = m_economy.get();
        return e ? GuestAmounts{e->xp(), e->tickets(), e->coins()} : GuestAmounts{};
    }
    std::int64_t coins() override {
        ShellEconomy* e = m_economy.get();
        return e ? e->coins() : 0;
    }
    void disconnectSession() override {
        ShellEconomy* e = m_economy.get();
        if (svc::Session* session = e ? e->session() : nullptr) session->disconnect();
    }
    bool restartSession() override {
        ShellEconomy* e = m_economy.get();
        return e && e->restartSession({});
    }
    bool coinChangesUnanswered() override {
        ShellEconomy* e = m_economy.get();
        return e && e->coinMirror().inFlight() > 0;
    }
    void settleGuestCoins(gs::ClientPtr guest, std::function<void(bool settled)> done) override {
        if (ShellEconomy* e = m_economy.get()) e->settleGuestCoins(std::move(guest), std::move(done));
        else if (done) done(false);
    }
    gs::ClientPtr coinsClient() override {
        ShellEconomy* e = m_economy.get();
        return e ? e->coinMirror().client() : nullptr;
    }
    void moveCoinsTo(gs::ClientPtr client) override {
        if (ShellEconomy* e = m_economy.get()) e->coinMirror().setClient(std::move(client));
    }
    void updateCoins(std::function<void()> done) override {
        if (ShellEconomy* e = m_economy.get()) e->coinMirror().update(std::move(done));
    }
    bool openSessionForNewPlayer(std::function<void()> opened) override {
        ShellEconomy* e = m_economy.get();
        return e && e->openSessionForNewPlayer(std::move(opened));
    }
    bool playOnAsGuest(gs::ClientPtr guest) override {
        ShellEconomy* e = m_economy.get();
        return e && e->playOnAsGuest(std::move(guest));
    }

private:
    LateNeighbour<ShellEconomy> m_economy;
};

} // namespace

std::shared_ptr<GuestSwitchEconomy> guestSwitchEconomy(const std::unique_ptr<ShellEconomy>& economy) {
    return std::make_shared<GuestSwitchEconomyOf>(LateNeighbour<ShellEconomy>::of(economy));
}

} // namespace bingo
