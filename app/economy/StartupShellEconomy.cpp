// The shell's economy steps: the economy made over the loaded save, and the
// one-time repair of its stored counters, and the refund check run at once.
#include "app/StartupShell.h"

#include <cmath>

#include "lobby/Notices.h"
#include "platform/Platform.h"
#include "runtime/core/DebugOut.h"
#include <algorithm>
#include "framework/locale/Locale.h"
#include "lobby/MainMenu.h"

namespace bingo {

namespace {
// A popup that comes by itself (a reward the service confirmed) waits for
// those the player has open to close, so popups come one at a time.
void openOnceNoPopupIsOpen(rt::Loop& loop, rt::Lifetime& life, std::function<void()> show) {
    const auto anyOpen = [] {
        const auto& popups = fw::UIManager::i()->popupScreens();
        return popups && !popups->empty();
    };
    if (!anyOpen()) return show();
    auto timer = std::make_shared<rt::TimerId>(0);
    *timer = loop.setInterval(250, life.guard([&loop, timer, anyOpen, show = std::move(show)] {
        if (anyOpen()) return;
        loop.cancelTimer(*timer);
        show();
    }));
}
} // namespace

void StartupShell::createEconomy() {
    if (m_economy) return;
    ShellEconomyContext c;
    c.loop = &m_loop;
    c.stage = m_stage.get();
    c.login = m_login.get();
    c.save = m_save.get();
    c.stores = &m_platform->localStores();
    c.mobile = Platform::isMobile();
    c.refresh = [this](const std::string& kind) { refreshTopBar(kind); };
    c.showLoading = [](const std::string& text) {
        if (Bingo* game = Main::game()) game->showLoading(text);
    };
    c.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    c.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    c.roomId = [this] { return m_roomLink && m_roomLink->world() ? m_roomLink->room().roomId : 0; };
    c.catalogue = [this] { return m_lobby.rooms ? m_lobby.rooms() : nullptr; };
    c.initPromotions = [this] {
        if (m_lobbyChain) m_lobbyChain->initPromotions();
        if (m_offers) m_offers->sessionJoined();
    };
    c.spinCount = [this]() -> std::int64_t { return m_bonus ? m_bonus->spins().count() : 0; };
    c.grantSpin = [this](const std::string& adId) {
        if (m_bonus && m_bonus->wheel().creditIncentiveAd(adId))
            openOnceNoPopupIsOpen(m_loop, m_lifetime, [this] {
                if (m_bonus) m_bonus->wheelScreens().openSpinReward();
            });
    };
    c.bingosRestored = [this](std::int64_t bingos) {
        if (m_bonus) m_bonus->bingosCounted(bingos);
    };
    c.pageScriptsAvailable = !c.mobile && m_platform->page().available();
    c.incentiveAdRewardUrl = m_options.incentiveAdRewardUrl;
    c.sessionScreens = [this](svc::SessionHooks& hooks) { fillSessionHooks(hooks); };
    m_economy = std::make_unique<ShellEconomy>(std::move(c));
    createBonus();
    createSocial();
    m_smileySource = std::make_unique<EconomySmileySource>(m_economy->smilies());
    if (m_roomLink) {
        round::BuyCardHooks wallet = m_economy->wallet();
        wallet.playSound = [](const std::string& id) {
            if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(id);
        };
        // While a round's summary stands over the room no card is sold: the
        // round it would buy into plays behind the summary, and the summary's
        // end takes that round's cards away.
        wallet.refusePurchase = [this, surprise = surpriseCardRefusal()] {
            if (m_summary && m_summary->current()) {
                rt::debugOut("card purchase refused: the round's summary is on show");
                return true;
            }
            return surprise();
        };
        m_roomLink->setWallet(std::move(wallet));
        m_roomLink->setSmileySource(m_smileySource.get());
        m_roomLink->setEconomy(m_economy.get());
    }
    // The error screen's close button sends a failed coin change again
    // through a new session room, with its original stamp.
    lobby::ErrorScreen::setReconnect(
        [this](const std::string& encoded, const std::string& reason, std::function<void()> onJoined) {
            if (m_economy) m_economy->reconnect(encoded, reason, std::move(onJoined));
        });
    // The session room opens at the save's first login; one that came
    // before the save had loaded opens it now.
    if (m_loggedIn) m_economy->openSession();
    createStore();
    m_guestRecords = std::make_unique<svc::GuestClientRecords>(*m_connector, m_login->gameId(), m_platform->secureStore(),
                                                               [this] { return m_login->client(); });
}

void StartupShell::repairCounters() {
    if (!m_economy || !m_save || !m_save->loadedData()) return;
    // The summary owns the collections; without it the bookkeeping group
    // finds no rooms and leaves the record as it is.
    const svc::RepairCollections collections =
        m_summary ? eco::repairCollections(m_summary->collections().collections()) : svc::RepairCollections{};
    if (svc::SaveRepair::runOnce(m_economy->mergeTarget(), collections,
                                 [](const std::string& line) { fw::Dev::log("save repair: " + line); }))
        m_save->save();
}

void StartupShell::verifyRefundNow() {
    RefundCheckSteps r;
    r.disabled = [this] { return m_login->switches().disableRefund; };
    r.pay = [this] {
        if (!m_economy) return std::string();
        round::RefundPayment pay;
        pay.addTickets = [this](int owed) { m_economy->ticketCounter().addTickets(owed); };
        pay.addPowerUps = [this](const std::string& id, int count) {
            m_economy->powerUpInventory().add(id, static_cast<unsigned>(count));
        };
        pay.text = [](const std::string& id) {
            auto* locale = fw::Locale::i();
            return locale ? locale->getString(id).value_or(id) : id;
        };
        pay.log = [](const std::string& line) { fw::Dev::log(line); };
        // No room costs more than its four cards: a larger stored refund is not one.
        if (const content::Rooms* rooms = m_lobby.rooms ? m_lobby.rooms() : nullptr)
            for (const auto& [id, room] : rooms->roomsData())
                pay.highestTicketPrice = std::max(pay.highestTicketPrice, room.cardPrices.back());
        std::string text = round::payAtStart(m_economy->ticketRefunds(), m_economy->powerUpRefunds(), pay);
        // What was given back is the player's now: it goes with the record.
        if (!text.empty()) m_save->save();
        return text;
    };
    r.setRefundNotice = [this](const std::string& text) {
        m_refundNotice = text;
        if (m_entryChain) m_entryChain->setRefundNotice(text);
    };
    r.refreshTickets = [this] { m_economy->refresh("Tickets"); };
    r.merging = [] { return svc::UpSell::isMerging(); };
    r.lobbyShown = [] {
        auto* manager = fw::UIManager::i();
        return dynamic_cast<lobby::MainMenu*>(manager->screen().get()) != nullptr;
    };
    r.runPopupChain = [this] {
        if (m_entryChain) m_entryChain->doAnimations();
    };
    m_refundOutcome = verifyRefund(r);
}

} // namespace bingo
