#include "app/summary/ShellSummary.h"
#include "app/summary/SummaryPlayedCards.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/AssetFailNotice.h"
#include "app/startup/GameData.h"
#include "app/economy/ShellEconomy.h"
#include "app/profile/ProfileNeighbours.h"
#include "app/specialrooms/ShellPanda.h"
#include "app/specialrooms/ShellPatterns.h"
#include "app/specialrooms/ShellPets.h"
#include "rooms/megacard/MegaCardNew.h"
#include "content/RoomDLC.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/GiftScreen.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/MegacardComplete.h"
#include "economy/popups/PopupKit.h"
#include "economy/popups/UnlockAchievement.h"
#include "framework/controls/LoadingImage.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"
#include "profile/CollectionCompletePets.h"
#include "round/cards/GettingReward.h"
#include "round/controls/PanelHostess.h"
#include "round/controls/ProfileBox.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"
#include "tracking/InertTrackers.h"
#include "tutorial/RoomTutorials.h"
#include "tutorial/RoomRound.h"
#include "round/world/BingoWorld.h"

namespace bingo {

namespace summary = eco::summary;

// The round's coins and XP reach the room's achievement streaks.
class ShellSummary::AchievementsPort final : public summary::SummaryAchievements {
public:
    explicit AchievementsPort(eco::Achievements& a) : m_a(a) {}
    void summaryCredited(std::int32_t room, std::int64_t coins, std::int64_t xp) override {
        m_a.summaryCredited(room, coins, xp);
    }

private:
    eco::Achievements& m_a;
};

// The chain's popups: the reward fly-in over the play world, the level-up,
// gift-box, item-unlocked and collection-complete popups of the game.
class ShellSummary::Popups final : public summary::ChainPopups {
public:
    // The coins, XP and tickets fly in over the play world; the chain goes
    // on once the first of them has landed and the counters show them.
    void rewardsFlyOver(int coins, int xp, int tickets, bool levelUp, const std::vector<std::string>& items, int gifts,
                        bool goToMenu, summary::Closed closed) override {
        flyIn.reset();
        round::BingoWorld* w = world ? world() : nullptr;
        // Nothing earned plays nothing and never ends: the chain goes on.
        if (coins <= 0 && xp <= 0 && tickets <= 0) return closed();
        // No play world to fly over (nor its profile box): the counters take the credits at once.
        if (!w) {
            for (const char* kind : {"Money", "Tickets", "XP"}) refresh(kind);
            return closed();
        }
        round::GettingRewardHooks h;
        h.mobile = mobile;
        // The round's credits reach the counters when the fly-in lands, not
        // before (the summary's opening leaves them as they were): the top
        // bar's here, the phone profile box's below.
        h.refreshCoins = [this] { refresh("Money"); };
        h.refreshTickets = [this] { refresh("Tickets"); };
        h.refreshXp = [this] { refresh("XP"); };
        // The purchase panel's box: its coins, tickets and level, and its
        // picture (a player who signed in to the social network since the
        // box was built gets theirs in place of the placeholder).
        h.refreshProfileBox = [this] {
            round::BingoWorld* current = world ? world() : nullptr;
            round::ProfileBox* box = current ? current->profileBox() : nullptr;
            if (!box) return;
            box->doUpdateMoney();
            box->updateTickets();
            box->updateXP();
            box->reset();
        };
        h.log = log;
        flyIn = std::make_unique<round::GettingReward>(*w->content(), coins, xp, tickets,
                                                       round::RoundRewardFacts{levelUp, items, gifts, goToMenu},
                                                       std::move(closed), std::move(h));
    }
    void profileOnRoom(int roomId, int, int, int, bool, std::vector<std::string>, int, bool, summary::Closed closed) override {
        if (!profileAt || !fw::UIManager::i()) return closed();
        profileAt(roomId, std::move(closed));
    }
    void petFamilyCompleted(int gifts, bool levelUp, const std::vector<std::string>& items, bool goToMenu,
                            summary::Closed closed) override {
        if (!canShow()) return closed();
        eco::openPopup<profile::CollectionCompletePuppies>(gifts, levelUp, items, goToMenu, std::move(closed));
    }
    void pandaCollectionCompleted(int gifts, bool levelUp, const std::vector<std::string>& items, bool goToMenu,
                                  int subCollection, summary::Closed closed) override {
        if (!canShow()) return closed();
        eco::openPopup<profile::CollectionCompletePandas>(gifts, levelUp, items, goToMenu, subCollection,
                                                          std::move(closed));
    }
    void collectionCompleted(summary::Closed closed) override {
        if (!canShow()) return closed();
        eco::openPopup<eco::CollectionComplete>(std::move(closed));
    }
    void giftBoxes(int gifts, bool levelUp, const std::vector<std::string>&, bool goToMenu,
                   summary::Closed closed) override {
        if (!canShow()) return closed();
        eco::openPopup<eco::GiftScreen>(gifts, std::move(closed), levelUp, goToMenu, giftPowerUps, toldGiftBoxes);
        // Opened and credited: the service keeps the round's boxes no longer.
        if (leftGiftBoxes)
            for (const std::string& round : giftRounds) leftGiftBoxes->opened(round);
    }
    void itemUnlocked(const std::vector<std::string>& items, bool levelUp, bool goToMenu,
                      summary::Closed closed) override {
        if (!canShow() || !collections) return closed();
        // The round's keys as the catalogue knows them; an unknown key is passed over.
        std::vector<eco::CollectionItemInfo> infos;
        for (const auto& key : items)
            if (auto info = collections->getItem(key)) infos.push_back(std::move(*info));
        eco::openPopup<eco::UnlockAchievement>(std::move(infos), std::move(closed), levelUp, goToMenu);
    }
    void mysteryClues(summary::Closed closed) override {
        if (!clues) return closed();
        clues(std::move(closed));
    }
    void levelUp(bool goToMenu, summary::Closed closed) override {
        if (!canShow()) return closed();
        auto popup = eco::openPopup<eco::LevelUp>(goToMenu, closed);
        shown = popup;
    }
    void megaCardCompleted(bool goToMenu, summary::Closed closed) override {
        if (!eco::PopupKit::installed() || !fw::UIManager::i()) {
            closed();
            return;
        }
        eco::openPopup<eco::MegacardComplete>(goToMenu, closed);
    }

    std::weak_ptr<eco::LevelUp> shown;
    std::unique_ptr<round::GettingReward> flyIn;
    std::function<round::BingoWorld*()> world;
    std::function<void(const std::string& kind)> refreshCounter;
    std::function<void(const std::string& line)> log;
    bool mobile = false;
    std::function<void(int roomId, std::function<void()> closed)> profileAt;
    const eco::CollectionStore* collections = nullptr;
    std::function<void(std::function<void()> closed)> clues;
    // The power-ups the room drew for the round's gift boxes, kept with the
    // round the summary shows.
    std::vector<std::string> giftPowerUps;
    // Every box the room drew for them, in order, and the rounds the service
    // keeps them under until they are opened.
    std::vector<eco::GiftPrize> toldGiftBoxes;
    std::vector<std::string> giftRounds;
    LeftGiftBoxes* leftGiftBoxes = nullptr;

private:
    void refresh(const std::string& kind) const {
        if (refreshCounter) refreshCounter(kind);
    }
    // Without the popup layer (or its services) there is nothing to show.
    static bool canShow() { return eco::PopupKit::installed() && fw::UIManager::i(); }
};

ShellSummary::ShellSummary(SummaryNeighbours neighbours)
    : m_n(std::move(neighbours)), m_popups(std::make_unique<Popups>()) {
    if (!m_n.loop || !m_n.economy || !m_n.save) throw std::logic_error("the round summary needs its loop, economy and save");
    m_achievements = std::make_unique<eco::Achievements>(*m_n.save);
    m_achievementsPort = std::make_unique<AchievementsPort>(*m_achievements);
    CollectionNeighbours cn;
    cn.mobile = m_n.mobile;
    cn.economy = m_n.economy;
    cn.achievements = m_achievements.get();
    cn.rooms = m_n.rooms;
    cn.quests = m_n.quests;
    cn.surpriseRoomId = m_n.surpriseRoomId;
    cn.summary = this;
    cn.downloads = m_n.downloads;
    m_collections = std::make_unique<ShellCollections>(std::move(cn));
    m_popups->collections = m_collections.get();
    m_popups->profileAt = [profile = m_n.profile](int roomId, std::function<void()> closed) {
        if (SummaryProfileDoor* door = profile.get()) door->openAtCollection(roomId, std::move(closed));
        else if (closed) closed();
    };
    m_popups->world = [this] { return playWorld(); };
    m_leftGiftBoxes = std::make_unique<LeftGiftBoxes>(
        *m_n.loop,
        [this](const gs::Message& question, std::function<void(const gs::Message&)> answer) {
            svc::Session* session = m_n.economy ? m_n.economy->session() : nullptr;
            return session && session->ask(question, "openGiftBoxes", question.stringAt(0).value_or(""), std::move(answer));
        },
        [this](std::vector<eco::GiftPrize> boxes) {
            if (!eco::PopupKit::installed() || !fw::UIManager::i())
                return log("gift boxes: no popup layer to open the boxes left unopened in");
            std::vector<std::string> powerUps;
            for (const eco::GiftPrize& box : boxes)
                if (box.kind == "powerup") powerUps.push_back(box.key);
            const int count = static_cast<int>(boxes.size());
            eco::openPopup<eco::GiftScreen>(count, [] {}, false, false, std::move(powerUps), std::move(boxes));
        });
    m_popups->leftGiftBoxes = m_leftGiftBoxes.get();
    // The fly-in's counters: the top bar's; the phone's profile box has a hook of its own.
    m_popups->refreshCounter = [this](const std::string& kind) {
        if (m_n.root) m_n.root->refreshBarCounter(kind);
    };
    m_popups->log = [this](const std::string& line) { log(line); };
    m_popups->mobile = m_n.mobile;
    m_popups->clues = [mystery = m_n.mystery](std::function<void()> closed) {
        SummaryMysteryRooms* rooms = mystery.get();
        if (!rooms) return closed();
        rooms->showClues(std::move(closed));
    };
    profile::CollectionCompleteContext pets;
    pets.collections = &m_collections->collections();
    pets.tickets = &m_n.economy->ticketCounter();
    pets.mobile = m_n.mobile;
    pets.refreshTickets = [this] { refreshTopBar(); };
    profile::CollectionCompletePopup::setContext(std::move(pets));
    // The gift box draws from the game data's table.
    if (const GameData* data = GameData::i(); data && data->data())
        eco::GiftScreen::setTable(data->data()->root().child("giftBox"));
    rooms::MegaCardServices mc;
    mc.save = m_n.save;
    mc.collections = m_collections.get();
    mc.level = [this] { return m_n.economy ? static_cast<int>(m_n.economy->experience().level()) : 0; };
    // A catalogue without the mega card's room never unlocks it.
    mc.unlockLevel = [this] {
        const content::RoomData* room = roomData(rooms::MegaCardNew::MEGACARD_ROOM_ID);
        return room ? room->level : std::numeric_limits<int>::max();
    };
    m_megaCard = std::make_unique<rooms::MegaCardNew>(std::move(mc));
    m_megaCard->init();
    eco::MegacardComplete::setMegaCard(m_megaCard.get());
    if (m_n.login && m_n.social.bound())
        m_social = std::make_unique<ShellSummarySocial>(*m_n.login, [social = m_n.social] { return social.get(); });
    if (!eco::PopupKit::installed()) {
        eco::PopupServices p;
        p.mobile = m_n.mobile;
        if (m_social)
            p.post = [social = m_social.get()](const std::string& story, const nlohmann::json& args) {
                social->post(story, args);
            };
        p.collections = m_collections.get();
        p.isMysteryRoom = [mystery = m_n.mystery](int roomId) {
            const SummaryMysteryRooms* rooms = mystery.get();
            return rooms && rooms->isMysteryRoom(roomId);
        };
        p.mysteryTicketsReward = [mystery = m_n.mystery] {
            const SummaryMysteryRooms* rooms = mystery.get();
            return rooms ? static_cast<int>(rooms->ticketsReward()) : 0;
        };
        p.room = [this](int roomId) { return roomData(roomId); };
        p.currentRoomId = [this] {
            round::BingoWorld* w = playWorld();
            return w ? w->room().roomId : 0;
        };
        p.currentRoomType = [this] {
            round::BingoWorld* w = playWorld();
            return w ? w->room().type : std::string();
        };
        p.playSound = [](const std::string& sound) {
            if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
        };
        p.refreshTopBar = [this] { refreshTopBar(); };
        // The reward popups are drawn for the phones' 960 x 640 stage: a
        // stage of another size shows them in its middle, at the size they
        // are shown. The retina tablet's screens set phone art in its middle
        // as they make it (fw::fitPhoneArtToTablet), and the wide phone's
        // in the middle of its width (fw::widePhoneOffset), so there they stay.
        p.place = [](rt::DisplayObject& popup) {
            if (const fw::TabletArtScale t = fw::tabletArtScale(); t.x != 1 && popup.scaleX() == t.x) return;
            if (fw::widePhoneOffset() != 0) return;
            const double width = Platform::width() ? Platform::width() : 960.0;
            const double height = Platform::height() ? Platform::height() : 640.0;
            popup.setX(popup.x() + std::round((width - 960.0 * popup.scaleX()) / 2));
            popup.setY(popup.y() + std::round((height - 640.0 * popup.scaleY()) / 2));
        };
        // A collection-complete popup opened with no close callback of its
        // own hands over here as it closes: while a summary is on show, the
        // next pending completion, else a web guest's sign-up at its
        // winnings page. Over any other screen the popup just closes.
        p.showRewards = m_life.guard([this] {
            if (!m_current || !fw::UIManager::i()) return;
            if (m_collections->CheckForCompletedCollections()) {
                eco::openPopup<eco::CollectionComplete>();
                return;
            }
            const bool tutorialShowing = tutorial().showing;
            if (m_n.mobile || !m_n.login || !m_n.login->isGuestWeb() || tutorialShowing) return;
            if (!svc::Register::show("winnings"))
                log("round summary: the account sign-up could not open at its winnings page");
        });
        p.loadPicture = [this](const std::shared_ptr<rt::DisplayObjectContainer>& holder, const std::string& path,
                               double side) { loadPicture(holder, path, side); };
        eco::PopupKit::install(std::move(p));
        m_ownsPopupKit = true;
    }
}

// A popup's picture (a won item, a level's prize) from the content store,
// fitted into a square of `side` (0: its own size) at the holder's corner.
// A loader dropped before its picture came would leave the box empty.
void ShellSummary::loadPicture(const std::shared_ptr<rt::DisplayObjectContainer>& holder, const std::string& path,
                               double side) {
    std::erase_if(m_pictures, [](const std::shared_ptr<fw::LoadingImage>& p) { return p->image() || p->failed(); });
    const std::string source = m_n.paths ? m_n.paths->resolve(path) : path;
    m_pictures.push_back(std::make_shared<fw::LoadingImage>(source, holder, side, side, false));
}

ShellSummary::~ShellSummary() {
    m_popups->flyIn.reset();
    if (m_screen) m_screen->remove();
    m_screen.reset();
    m_current.reset();
    eco::MegacardComplete::setMegaCard(nullptr);
    profile::CollectionCompletePopup::setContext({});
    // The popups' services point here: they go with the summary.
    if (m_ownsPopupKit) eco::PopupKit::reset();
}

void ShellSummary::release() {
    // The collections it made go first, as the newer.
    if (m_collections) m_collections->release();
    m_n = {};
    // What it handed out (the room link's summary hook, the claims' counters,
    // the achievement store, a removal on its way) reaches it no more.
    m_life.reset();
    // A released set is no wiring fault.
    m_wiring = {};
}

const round::GettingReward* ShellSummary::flyIn() const { return m_popups->flyIn.get(); }

const content::RoomData* ShellSummary::roomData(int roomId) const {
    const content::Rooms* catalogue = m_n.rooms;
    if (!catalogue) return nullptr;
    for (const auto* list : {&catalogue->roomsData(), &catalogue->specialRoomsData()})
        if (auto it = list->find(roomId); it != list->end()) return &it->second;
    return nullptr;
}

std::function<void(round::BingoWorld&, const std::vector<std::string>&)> ShellSummary::hook() {
    return m_life.guard([this](round::BingoWorld& world, const std::vector<std::string>& items) { open(world, items); });
}

summary::SummaryServices ShellSummary::services() {
    ShellEconomy& e = *m_n.economy;
    summary::SummaryServices s;
    s.loop = m_n.loop;
    s.xp = &e.experience();
    s.coins = &e.coinMirror();
    s.tickets = &e.ticketCounter();
    s.powerUps = &e.powerUpInventory();
    s.save = m_n.save;
    s.achievements = m_achievementsPort.get();
    // The day's record is the tournament's; without its owner a tournament
    // round files no score.
    if (SummaryTournamentScore* tournament = m_n.tournament.get()) s.tournament = tournament->dayRecord();
    s.collections = m_collections.get();
    s.popups = m_popups.get();
    s.firstRoundConversion = [] { tracking::LifeStreet::instance().trackEvent(); };
    s.pandaPicture = [this](int card) {
        const rooms::panda::PandaManager& panda = m_collections->panda().manager();
        if (panda.specialPandaCard == card && panda.specialPandaItem && !panda.specialPandaItem->path.empty())
            return panda.specialPandaItem->path;
        return std::string(rooms::panda::PandaManager::REGULAR_PANDA);
    };
    s.petItem = [this](int card) { return m_collections->pets().petItem(card); };
    s.showPet = [this](int card, const std::string& itemKey, const std::shared_ptr<rt::DisplayObjectContainer>& pet,
                       const std::shared_ptr<rt::DisplayObjectContainer>& item) {
        return m_collections->pets().showResume(card, itemKey, pet, item);
    };
    s.addCollectionItem = [this](const std::string& key) { m_collections->add(key); };
    s.specialPandaCard = [this](int card) {
        const rooms::panda::PandaManager& panda = m_collections->panda().manager();
        return panda.specialPandaCard == card && panda.specialPandaItem != nullptr;
    };
    // Phones swap the hostess's picture (2 happy, 3 sad, 1 normal); the
    // web's hostess clip has a frame for each look.
    s.pandaHostess = [this](const std::string& look) {
        round::BingoWorld* w = playWorld();
        round::PanelHostess* hostess = w ? w->hostess() : nullptr;
        if (!hostess) return;
        if (!m_n.mobile) {
            if (auto clip = hostess->getHostessWeb()) clip->gotoAndStop(look);
            return;
        }
        hostess->swapHostessMobile(look == "happy" ? 2 : look == "sad" ? 3 : 1);
    };
    s.mobile = m_n.mobile;
    s.web = !m_n.mobile;
    s.log = [this](const std::string& line) { log(line); };
    s.placements = m_n.placements;
    s.placements.request = [this](const std::string& placement) {
        if (m_n.root) m_n.root->contentRequest(placement);
    };
    s.placements.spenderExcluded = [ads = m_n.ads] {
        SummaryAdBreaks* a = ads.get();
        return a && a->spenderExcluded();
    };
    s.placements.postRound = [ads = m_n.ads] {
        if (SummaryAdBreaks* a = ads.get()) a->postRound();
    };
    if (m_n.login) s.placements.halvexBingoInterval = static_cast<int>(m_n.login->switches().halvexBingoInterval);
    s.playSound = [](const std::string& sound) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
    };
    // The round is settled: a restart must not refund its tickets or power-ups.
    s.clearRefundMarkers = [&e] { e.clearRefunds(); };
    // The world may be gone (the player left) before the chain ends.
    s.exits.resetWorld = [this] {
        if (round::BingoWorld* w = playWorld()) w->reset();
    };
    s.exits.tournamentScreen = [this] {
        if (m_n.root) m_n.root->tournamentScreen();
    };
    s.exits.newInGameScreen = [this] {
        if (m_n.root) m_n.root->newInGameScreen();
    };
    s.exits.rejoinRoom = [room = m_n.room] {
        if (SummaryRoomReads* r = room.get()) r->rejoinRoom();
    };
    // The day score filed is the stored rounds' sum with the save's bias,
    // the one the boards take off.
    s.sendTournamentScore = [tournament = m_n.tournament](std::int64_t) {
        if (SummaryTournamentScore* t = tournament.get()) t->submitDayScore();
    };
    s.exits.leaveRoom = [this] {
        if (m_n.root) m_n.root->leaveToLobby();
    };
    s.exits.removeSummary = [this] { removeSummary(); };
    s.exits.hideSummary = [this] {
        if (m_screen) m_screen->hide();
    };
    // The reward is the service's: the popup gives what it told.
    s.exits.megaCardComplete = [this] { return m_megaCard->complete() && m_megaCard->rewardTold(); };
    s.exits.mysteryRoom = [room = m_n.room] {
        const SummaryRoomReads* r = room.get();
        return r && r->isMysteryRoom();
    };
    s.exits.showLobbyButton = [this] {
        if (round::BingoWorld* w = playWorld()) w->lobbyVisible(true);
    };
    // A summary that cannot be built says so for five seconds.
    s.assetFail = showAssetFail;
    s.addToRoundCoins = [this](int coins) {
        if (round::BingoWorld* w = playWorld()) w->compensation().money += coins;
    };
    s.nowSeconds = [] { return static_cast<std::int64_t>(fw::TimeStamp::utcTime()); };
    if (m_social) {
        s.social = m_social.get();
        s.socialConnected = m_social->connected();
        s.exits.share = [this, nowSeconds = s.nowSeconds](const std::string& kind, bool explicitShare) {
            round::BingoWorld* w = playWorld();
            m_social->share(kind, explicitShare, nowSeconds(), w ? w->compensation().money : 0);
        };
    }
    s.tutorial = tutorial();
    s.exits.playRealRoom = [tutorials = m_n.roomTutorials](int roomId) {
        if (tutorial::RoomTutorials* t = tutorials.get()) t->summaryEnded(roomId);
    };
    s.exits.interstitialDue = [ads = m_n.ads] {
        SummaryAdBreaks* a = ads.get();
        return a && a->bingoInterstitialDue();
    };
    s.exits.bingoEndInterstitial = [ads = m_n.ads] {
        if (SummaryAdBreaks* a = ads.get()) a->bingoEnds();
    };
    s.exits.levelReward = [this](int level) {
        if (!m_n.economy) return std::string();
        const eco::XP& xp = m_n.economy->experience();
        std::string reward = xp.getReward1(level);
        return reward.empty() ? xp.getReward2(level) : reward;
    };
    // The next round's options come back with the summary.
    s.cardsAreVisible = [this](bool visible) {
        if (round::BingoWorld* w = playWorld()) w->cardsAreVisible(visible);
    };
    s.clearWinnersBoard = [this] {
        if (round::BingoWorld* w = playWorld()) w->winners().clearRecords();
    };
    // The spent power-ups' count, shown as the summary opens.
    s.refreshPowerUpCount = [this] { refreshCounter("PowerUps"); };
    // The cards' collectible flag goes with the summary.
    s.clearHasCollectible = [this] {
        if (round::BingoWorld* w = playWorld()) w->collectibles().hasCollectible = false;
    };
    s.exits.clearWinnerFlag = [this] {
        if (round::BingoWorld* w = playWorld()) w->winners().clearIsWinner();
    };
    // A special room's tutorial ends with its summary: its overlay goes.
    s.exits.removeTutorialOverlay = [] {
        fw::UIManager* manager = fw::UIManager::i();
        if (!manager->popupScreens()) return;
        const auto popups = *manager->popupScreens();
        for (auto it = popups.rbegin(); it != popups.rend(); ++it)
            if (std::dynamic_pointer_cast<tutorial::PatternsTutorial>(*it)) manager->removePopupScreen(*it);
    };
    // A web guest is asked to make an account after each round.
    s.webGuest = m_n.login && m_n.login->isGuestWeb();
    s.exits.registerWebGuest = [this] {
        if (!svc::Register::show("winnings"))
            log("round summary: the account sign-up could not open at its winnings page");
    };
    return s;
}

void ShellSummary::open(round::BingoWorld& world, const std::vector<std::string>& items) {
    // A released summary settles no round.
    if (!m_n.economy) return;
    if (m_current) {
        // A summary still on show keeps its round; the new one replaces it.
        log("round summary: a summary was still open; it is replaced");
        if (m_screen) m_screen->remove();
        m_screen.reset();
        m_current.reset();
    }
    ++m_opened;
    m_popups->flyIn.reset();
    m_popups->giftPowerUps = world.room().giftPowerUps;
    m_popups->toldGiftBoxes.clear();
    m_popups->giftRounds.clear();
    for (const round::Room::GiftBox& box : world.room().giftBoxes) {
        m_popups->toldGiftBoxes.push_back({box.kind, box.amount, box.kind == "smiley" ? box.smiley : box.powerUp});
        auto& rounds = m_popups->giftRounds;
        if (!box.round.empty() && std::find(rounds.begin(), rounds.end(), box.round) == rounds.end()) rounds.push_back(box.round);
    }
    m_collections->beginRound(items);
    // The won pattern's jewel plays over the summary: the round's pattern in
    // the pattern tutorial, else the first pattern won (read before the
    // summary empties the winners board).
    m_patternAnim.reset();
    m_patternShown = -1;
    if (world.room().type == round::Room::TYPE_PATTERN && !world.winners().myPos().empty()) {
        const bool patternTutorial = tutorial().patternTutorial;
        const auto& ids = patternTutorial ? world.patternIds() : world.patternIdsWon();
        if (!ids.empty()) m_patternShown = ids.front();
    }
    m_current = summary::GameResume::open(roundOf(world), items, services());
    // The spent power-ups' count is shown by the opening (refreshPowerUpCount);
    // the coins, tickets and XP credited come in with the reward fly-in, whose
    // landing shows them on the counters.
    if (m_current) showScreen();
}

void ShellSummary::showScreen() {
    if (!eco::PopupKit::installed() || !fw::UIManager::i()) return;
    try {
        m_screen = summary::SummaryScreen::show(*m_current, m_n.mobile);
        // Centred on the stage, below the bar the room keeps (the web's top bar).
        const double width = Platform::width() ? Platform::width() : 960.0;
        const double height = Platform::height() ? Platform::height() : 640.0;
        round::BingoWorld* w = playWorld();
        const double top = w ? w->topInset() : 0.0;
        m_screen->centreIn(rt::Rect{0, top, width, height - top});
        if (w && m_screen->content()) showPlayedCardsOnly(*m_screen->content(), playedCards(*w));
        if (m_patternShown >= 0 && m_screen->content()) {
            m_patternAnim = makePatternsAnim(*m_screen->content());
            m_patternAnim->playAnimation(m_patternShown, {});
        }
    } catch (const std::exception& e) {
        // The credits stand and the buttons still work through the summary;
        // only its picture is missing.
        log(std::string("round summary: its screen could not be shown: ") + e.what());
        m_screen.reset();
    }
}

void ShellSummary::removeSummary() {
    // The chain removes the summary from inside its own callbacks: it goes
    // once the call stack has unwound (a released summary keeps it until it goes).
    if (!m_n.loop) return;
    m_n.loop->setTimeout(0, m_life.guard([this] {
        if (m_screen) m_screen->remove();
        m_screen.reset();
        m_current.reset();
        // The chain's popups have credited what they gave.
        refreshTopBar();
    }));
}

} // namespace bingo
