// The daily tournament of the shell: its screen over the player save, the
// embedded service's rankings and prize, and the web strip of the room's
// collection items.
#include "app/Bingo.h"
#include "app/Main.h"
#include "content/FilesManager.h"
#include "app/profile/ShellCollections.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "app/social/ShellSocial.h"
#include "app/store/ShellStore.h"
#include "app/StartupShell.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "rooms/tournament/SpecialMenu.h"
#include "rooms/tournament/Tournament.h"
#include "service/GuestPopups.h"
#include "service/GuestMerge.h"
#include "service/Updates.h"
#include "store/Catalogue.h"
#include "store/Purchases.h"

namespace bingo {

namespace {
constexpr std::int32_t room = rooms::Tournament::ROOM_ID;
} // namespace

void StartupShell::createTournament() {
    if (m_tournament || !m_save) return;
    TournamentParts p;
    p.loop = &m_loop;
    p.save = m_save.get();
    p.service = m_service.get();
    p.client = m_login->client();
    p.rankingsFile = m_options.dataHome / "rankings.json";
    p.mobile = Platform::isMobile();
    p.socialConnected = [this] { return m_login->fbConneted(); };
    p.playerName = [this] { return m_login->name(); };
    p.rankingId = [this] {
        rooms::Tournament::RankingIdentity who;
        who.socialConnected = m_login->fbConneted();
        // A web guest's user id is the guest id it plays under.
        who.userId = m_login->isGuestWeb() && !m_login->guestWebName().empty() ? m_login->guestWebName() : m_login->userId();
        who.deviceId = Platform::udid();
        who.standaloneWeb = m_login->isStandaloneWeb();
        who.webGuest = m_login->isGuestWeb();
        who.siteAccount = m_login->qorWebName();
        return rooms::Tournament::rankingId(who);
    };
    // The board's connect button switches the device guest to the social
    // player in place, as the upsell popups do.
    p.connectSocial = [](const rt::Lifetime& owner, std::function<void(const std::string&)> failed) {
        svc::UpSell::setMerging(true);
        svc::switchGuestToSocialPlayer([failed = rt::owned(owner, std::move(failed))](const std::string& type) {
            svc::UpSell::setMerging(false);
            if (Bingo* game = Main::game()) game->hideLoading();
            if (failed) failed(type);
        });
    };
    p.playRoom = [this] { enterRoom(rooms::Tournament::ROOM_ID); };
    p.toLobby = [] { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu); };
    p.firstVisit = [this](std::shared_ptr<rt::DisplayObject> menu) {
        if (m_featureHints) m_featureHints->openTournament(std::move(menu));
    };
    // The bar in its lobby form without the room buttons and the settings;
    // a phone shows the screen without the bar.
    p.showTopBar = [this] {
        lobby::TopBar* bar = topBar();
        if (!bar) return;
        bar->changeRoom(0);
        bar->hideButtonRooms();
        bar->hideButtonSetting();
        if (Platform::isMobile()) bar->hideTopBar();
    };
    p.refreshBalances = [this] {
        if (!m_economy) return;
        m_economy->coinMirror().update([this] { refreshTopBar("Money"); });
        refreshTopBar("Tickets");
    };
    p.addTickets = [this](std::int64_t tickets) {
        if (m_economy) m_economy->ticketCounter().addTickets(tickets);
    };
    p.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    p.post = [this](const std::string& story, const nlohmann::json& args) {
        if (story != "winTournament") return fw::Dev::log("tournament: no story \"" + story + "\"; nothing is posted");
        const auto at = args.find("time");
        if (m_social) m_social->gameAction().winTournament(at != args.end() && at->is_number() ? at->get<double>() : 0.0);
    };
    p.level = [this] { return m_economy ? static_cast<int>(m_economy->level()) : 0; };
    p.coins = [this] { return m_economy ? m_economy->coins() : std::int64_t{0}; };
    p.tickets = [this] { return m_economy ? m_economy->tickets() : std::int64_t{0}; };
    fillTournamentCollections(p);
    fillTournamentLoading(p);
    fillTournamentPurchases(p);
    m_tournament = std::make_unique<TournamentWiring>(std::move(p));
    m_tournament->startDay();
}

// The strip reads the catalogue and the owned counts at each redraw; its
// pictures load into the slots and stay until the next redraw.
void StartupShell::fillTournamentCollections(TournamentParts& p) {
    const auto catalogue = [this]() -> eco::Collections* {
        return m_summary ? &m_summary->collections().collections() : nullptr;
    };
    p.roomItems = [catalogue] {
        std::vector<rooms::TournamentItem> items;
        if (eco::Collections* c = catalogue())
            for (const auto& item : c->getItemsByRoom(room))
                if (item) items.push_back({item->key, item->path});
        return items;
    };
    p.ownedCount = [catalogue](const std::string& key) {
        eco::Collections* c = catalogue();
        return c ? static_cast<int>(c->count(key)) : 0;
    };
    p.ownedInRoom = [catalogue] {
        eco::Collections* c = catalogue();
        return c ? c->countPerRoom(room) : 0;
    };
    p.itemPicture = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        m_tournamentPictures.push_back(std::make_shared<fw::LoadingImage>(path, holder, 35, 35, false));
        // Only the strip's three slots show at once.
        while (m_tournamentPictures.size() > 3) m_tournamentPictures.erase(m_tournamentPictures.begin());
    };
    // The room's page of the collections; while their tutorial is due it
    // comes with the profile, as from the other collection openers.
    p.openCollections = [this] {
        if (!m_profile) return fw::Dev::log("tournament: the profile is not ready yet");
        m_profile->openOwn(room);
    };
}

// The extra round for real money: the store's web order or device product,
// granted by the store's owner below once the service holds the payment.
void StartupShell::fillTournamentPurchases(TournamentParts& p) {
    p.buyExtraRound = [this](const std::string& item, const std::string& product,
                             std::function<void(bool, const std::string&)> bought) {
        ShellStore* shop = store();
        if (!shop) {
            fw::Dev::log("tournament: the store is not ready yet; the extra round is not bought");
            return bought(false, "");
        }
        store::PackRow row;
        row.id = item;
        row.iosId = product.empty() ? std::string() : m_options.profile.applicationId + "." + product;
        // Paid but not granted yet: the later grant redraws the screen.
        shop->purchases().buyItemPack(
            store::type::TOURNAMENT, row, nlohmann::json::object(),
            [bought](const std::string&, const std::string& orderId) { bought(true, orderId); },
            [bought] { bought(false, ""); }, {});
    };
    p.price = [this](const std::string& item) {
        ShellStore* shop = store();
        return shop ? shop->catalogue().getCost(item) : std::int64_t{-1};
    };
    p.trackTransaction = [this](const std::string& item, double dollars, const std::string& orderId,
                                const std::string& source) {
        if (ShellStore* shop = store()) shop->trackTransaction(item, dollars, orderId, source);
    };
    p.userId = [this] { return m_login->userId(); };
    p.purchaseCompleted = [this] {
        if (!Platform::isMobile() && !svc::Updates::boughtFBItems()) svc::Updates::setBoughtFBItems(true);
        if (m_offers) m_offers->purchaseCompleted();
    };
}

// The store's grants of the extra round: a web order's unit taken (also by
// a later retry), a device store's verified receipt, and its revoke.
// The screen's library when the start-up has not brought it yet (the web
// loads it with the deferred libraries): fetched on its own, its progress
// on the loading overlay.
void StartupShell::fillTournamentLoading(TournamentParts& p) {
    p.loadLibrary = [this](std::function<void(double)> progress, std::function<void()> done) {
        if (!m_filesManager) return fw::Dev::log("tournament: no content store; the screen's library is not loaded");
        std::vector<rt::LoadRequest> items;
        items.push_back(m_filesManager->getLibraryLoader("content/world", rooms::SpecialMenu::LIBRARY,
                                                         {.ipadExists = true}, 150000));
        m_filesManager->makeLoader({.name = "tournament", .maxConnections = 6, .skipFailed = false},
                                   {.onComplete = std::move(done), .onProgress = std::move(progress),
                                    .onError = [](const rt::LoadItem& item) {
                                        fw::Dev::log("tournament: " + item.name() + " failed, retried: " + item.error());
                                    }},
                                   std::move(items));
    };
    p.showLoading = [] {
        if (Bingo* game = Main::game()) game->showLoading();
    };
    p.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    p.loadingText = [](const std::string& text) {
        if (Bingo* game = Main::game()) game->setMsgLoading(text);
    };
}

} // namespace bingo
