// The shell's round summary: made next to the economy and hooked into the
// room link, with the collection items' vault records and debit reports.
#include "app/StartupShell.h"

#include "platform/Platform.h"

namespace bingo {

void StartupShell::createSummary() {
    if (m_summary || !m_economy || !m_save) return;
    ShellSummaryContext c;
    c.loop = &m_loop;
    c.economy = m_economy.get();
    c.save = m_save.get();
    c.mobile = Platform::isMobile();
    c.rooms = m_lobby.rooms ? m_lobby.rooms() : nullptr;
    c.refreshTopBar = [this] {
        for (const char* kind : {"Money", "Tickets", "XP", "PowerUps"}) refreshTopBar(kind);
    };
    c.refreshCounter = [this](const std::string& kind) { refreshTopBar(kind); };
    c.world = [this] { return m_roomLink ? m_roomLink->world() : nullptr; };
    c.leaveToLobby = [this] { leaveRoomToLobby(); };
    c.tournamentScreen = [this] {
        m_loop.setTimeout(0, m_lifetime.guard([this] {
            if (m_roomLink) m_roomLink->destroyGame();
            if (m_tournament) m_tournament->open();
        }));
    };
    // Any other tournament round: the player stays for the next one, on a
    // new in-game screen.
    c.newInGameScreen = [] {
        fw::UIManager* screens = fw::UIManager::i();
        screens->switchScreen(screens->defaultIngame);
    };
    c.rejoinRoom = [this] {
        if (m_roomLink) m_roomLink->rejoinRoom();
    };
    // The day score filed is the stored rounds' sum with the save's bias,
    // the one the boards take off.
    c.sendTournamentScore = [this](std::int64_t) {
        if (m_tournament) m_tournament->submitDayScore();
    };
    c.log = [](const std::string& line) { fw::Dev::log(line); };
    c.profileAt = [this](int roomId, std::function<void()> closed) {
        if (m_profile) m_profile->open({}, roomId, std::move(closed));
        else if (closed) closed();
    };
    createSurprise();
    c.quests = m_surprise.get();
    c.surpriseRoomId = ShellSurprise::surpriseRoomId();
    c.placements.amazon = Platform::isAmazon();
    c.placements.request = [](const std::string& placement) { Platform::playHavenSendContentRequest(placement); };
    // Every so many summary presses the ads layer shows its post-round
    // placement, unless the player spent recently.
    c.placements.adsCountDisplay = &fw::UIManager::adsCountDisplay;
    c.placements.spenderExcluded = [this] { return m_ads && m_ads->spenderExcluded(); };
    c.placements.postRound = [this] {
        if (m_ads) m_ads->postRound();
    };
    if (m_roomLink) {
        c.placements.bingosWon = &m_roomLink->entry().bingosWon;
        c.placements.bingosLost = &m_roomLink->entry().bingosLost;
    }
    c.login = m_login.get();
    c.social = [this] { return m_social.get(); };
    c.tutorial = [this] { return summaryTutorial(); };
    c.interstitialDue = [this] { return m_ads && m_ads->bingoInterstitialDue(); };
    c.bingoEndInterstitial = [this] {
        if (m_ads) m_ads->bingoEnds();
    };
    c.playRealRoom = [this](int roomId) {
        if (m_roomTutorials) m_roomTutorials->summaryEnded(roomId);
    };
    wireCollectionPurchases(c);
    mysterySummary(c);
    m_summary = std::make_unique<ShellSummary>(std::move(c));
    createProfile();
    if (m_roomLink) {
        m_roomLink->setSummary([this, open = m_summary->hook()](round::BingoWorld& world, const std::vector<std::string>& items) {
            const int roomId = world.room().roomId;
            if (m_profile) m_profile->roundEnded(world);
            const bool tutorialRoom = world.room().type == round::Room::TYPE_TUTORIAL;
            if (open) open(world, items);
            // The tutorial room's summary carries the summary step.
            if (tutorialRoom && m_tutorial) m_tutorial->openGameResume(m_summary->current());
            // The quest's notice comes above the summary.
            if (m_surprise) m_surprise->roundEnded(roomId);
        });
        m_roomLink->setClaimAchievements(m_surprise ? m_surprise->withQuests(m_summary->claimAchievements())
                                                    : m_summary->claimAchievements());
        m_roomLink->setAchievementStore(m_summary->achievementStore());
    }
}

void StartupShell::wireCollectionPurchases(ShellSummaryContext& c) {
    // The vault keeps a consumed record of every item bought; it prices its
    // items in coins only, so an item paid with medals (the save's own
    // counter, debited already) has no vault record to make.
    c.buyVaultItem = [this](bool medals, std::function<void(bool)> done) {
        if (medals) return done(true);
        if (!m_store) {
            fw::Dev::log("collections: no vault to record the purchase in");
            return done(false);
        }
        m_store->purchases().buyCoinItems(
            store::item::ALL_ACHIEVEMENTES, true, [done](const std::string&) { done(true); }, [done] { done(false); });
    };
    c.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    // The debit of an item's price, in the device platform's form or the web's.
    c.reportDebit = [this](const std::string& report, const std::string& key, std::int64_t price) {
        round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
        const int roomId = world ? world->room().roomId : 0;
        const int level = m_economy ? static_cast<int>(m_economy->level()) : 1;
        const std::string data = nlohmann::json{{"xp", level}}.dump();
        if (Platform::isMobile())
            track(report, {{"subtype1", "economy"}, {"subtype2", "collection"}, {"subtype3", key}, {"value", price},
                           {"level", roomId}, {"data", data}});
        else
            track(report, {{"n", report}, {"s", m_login->playerKey()}, {"v", price}, {"l", roomId}, {"st1", "economy"},
                           {"st2", "collection"}, {"st3", key}, {"data", data}});
    };
    c.roomDownloading = [this](std::int32_t roomId) { return m_roomDLC && m_roomDLC->isDownloading(roomId); };
}

} // namespace bingo
