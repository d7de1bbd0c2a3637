// The lobby's entry popups as the shell wires them: the deferred queue, the
// screen manager's popup list, the player object, the refund notice, the
// tutorial and the owners of the popups. A popup left unset is a wiring
// fault: the chain reports the empty hook and goes on.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include "app/lobby/CreditedGifts.h"
#include "app/lobby/LobbyOnShow.h"
#include "app/bonus/ShellBonus.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/lobby/EntryWindowWait.h"
#include "bonus/DailyBonus.h"
#include <array>
#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialModule.h"
#include "runtime/tween/Tweener.h"
#include "app/Main.h"

#include "app/Bingo.h"
#include "app/startup/GameData.h"
#include "app/startup/PostLoader.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/social/ShellSocial.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/StartupShell.h"

#include "runtime/data/TextSplit.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/PopupKit.h"
#include "framework/dev/Dev.h"
#include "social/screens/TeamBoard.h"
#include "framework/controls/LoadingImage.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "lobby/AutoModeScreen.h"
#include "lobby/DailyEventPopUp.h"
#include "lobby/NotificationGiftPopup.h"
#include "lobby/Notices.h"
#include "lobby/TopBar.h"
#include "lobby/RoomStoryPopup.h"
#include "content/Rooms.h"
#include "framework/assets/Assets.h"
#include "platform/Platform.h"
#include "platform/PushNotifications.h"
#include "platform/RemoteNotifications.h"
#include "service/FBManager.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"
#include "service/GuestWeb.h"
#include "service/Session.h"

namespace bingo {

namespace {

// The record's list of the notification gifts credited to the player.
constexpr const char* kCreditedGifts = "notificationGiftsCredited";

// Reads one numeric attribute from a child element of the game data's root. The result is empty
// when the data or the element is missing, or when std::stod throws because the text has no
// leading number or is out of range. "12" gives 12.0, and an empty text gives no value rather than
// 0.
std::optional<double> gameDataNumber(const char* element, const char* attribute) {
    const GameData* data = GameData::i();
    const rt::XmlNode node = data && data->data() ? data->data()->root().child(element) : rt::XmlNode();
    if (!node) return std::nullopt;
    try {
        return std::stod(node.attribute(attribute));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

// Fills one EntryChainHooks struct, moves it into the lobby module's chain, then points the push
// stores and the main menu's neighbours at that chain. A second call returns at the first line, so
// the hooks are installed once per chain. Hooks such as saveLoaded read their module when they are
// called, not here, so a save that arrives later is still seen.
void StartupShell::createEntryChain() {
    if (m_lobbyModule->entryChain) return;
    lobby::EntryChainHooks h;
    h.mobile = Platform::isMobile();
    h.amazon = h.mobile && Platform::isAmazon();
    h.standaloneWeb = m_startupModule->login->isStandaloneWeb();
    // With a post loader the action waits among its done callbacks under the given id; without one
    // it runs at once, inside this call, so the caller must be ready for both.
    h.queue = [](std::function<void()> action, const std::string& id) {
        if (auto* post = PostLoader::instance())
            post->addDoneCallback(std::move(action), id);
        else
            action();
    };
    // A popup list that does not exist counts as not idle: only an existing, empty list answers
    // true.
    h.popupListIdle = [] {
        const auto& list = fw::UIManager::i()->popupScreens();
        return list && list->empty();
    };
    h.noPopupOpen = [] { return !fw::UIManager::i()->hasPopupScreen(); };
    h.saveLoaded = [this] { return m_startupModule->save && m_startupModule->save->loadedData(); };
    // A null value stands both for a save that is not loaded and for a key that was never set;
    // saveLoaded is the hook that tells them apart.
    h.attribute = [this](const std::string& key) {
        if (!m_startupModule->save || !m_startupModule->save->loadedData()) return nlohmann::json();
        return m_startupModule->save->getAttribute(key, nlohmann::json());
    };
    // The value is written and saved in one step. Before the save is loaded it is dropped with a
    // log line, not kept for later.
    h.setAttribute = [this](const std::string& key, const nlohmann::json& value) {
        if (!m_startupModule->save || !m_startupModule->save->loadedData()) return fw::Dev::log("entry chain: no player object; " + key + " not stored");
        m_startupModule->save->setAttribute(key, value);
        m_startupModule->save->save();
    };
    h.nowMs = [] { return fw::TimeStamp::utcTime() * 1000; };
    // The notice runs its close action before it leaves the popup list.
    h.showRefundNotice = [](const std::string& text, std::function<void()> closed) {
        auto notice = lobby::ServerRestart::make(text, std::move(closed));
        if (!notice) return fw::Dev::log("entry chain: the refund notice has no art");
        fw::UIManager::i()->addPopUpScreen(notice);
        notice->closePopUpInMilliseconds(lobby::EntryChain::kRefundCloseMs);
    };
    // Closing the explanation goes on with the pass and shows the team board
    // again where it rests: the board does not slide open by itself.
    // It waits while another window is on show, or while the first free
    // spin the tutorial's end gave is still to open (EntryWindowWait.h).
    const EntryWindowWait wait{*m_tweener, m_lifetime, [this] { return m_bonusModule->bonus && m_bonusModule->bonus->daily().firstTimeSpin(); },
                               [this] { return lobbyStaysOnShow(); }, m_lobbyModule->entryPopupsComing};
    // The wait and the panels are captured by value, because the screen may open long after this
    // function and the hook call have returned.
    h.openAutoMode = [this, wait](const std::string& panels) {
        openWhenAlone(wait, [this, panels] {
            lobby::AutoModeScreen::show(panels, [this, alive = m_lifetime.token()] {
                // The screen can be closed after the shell is gone, so the token is tested before
                // anything is reached through this.
                if (!rt::alive(alive)) return;
                if (m_lobbyModule->entryChain) m_lobbyModule->entryChain->doAnimations();
                if (social::TeamBoard* board = lobbyTeamBoard(); board && board->content())
                    board->content()->setVisible(true);
            });
        });
    };
    h.requestPlacement = [](const std::string& placement) { Platform::playHavenSendContentRequest(placement); };
    h.checkNotificationsArray = [] { RemoteNotifications::checkNotificationsArray(); };
    // The thank-you of a device guest's merge holds the tutorial back too.
    h.upsellShowing = [] { return svc::UpsellFacebook::showing(); };
    h.guestFirstTime = [] { return svc::GuestWeb::firstTime(); };
    h.webGuest = [this] { return !Platform::isMobile() && m_startupModule->login->isGuestWeb(); };
    // The web guest's invitation to make an account; its close goes on with
    // the pass (the gate's restartLobby).
    h.openAccountCreation = [this](const std::string& frame) {
        // Set on the shared gate before the popup is shown, so the flag is already in place when
        // the popup is built.
        svc::guestGate().portava = m_startupModule->login->isPortava();
        if (!svc::Register::show(frame)) fw::Dev::log("entry chain: the account popup could not open at its " + frame + " page");
    };
    h.giftRecordsLoaded = [] { return PushNotifications::isRecordsLoaded(); };
    h.giftWaiting = [] { return PushNotifications::hasGiftNotifications(); };
    // This only peeks at the waiting record and copies it into JSON; taking the gift is a separate
    // hook, so the chain can look at a gift without using it up.
    h.nextGift = []() -> std::optional<nlohmann::json> {
        auto record = PushNotifications::peekGiftNotification();
        if (!record) return std::nullopt;
        return nlohmann::json(*record);
    };
    h.takeGift = [] { PushNotifications::getGiftNotification(); };
    // Each popup gets a fresh GiftServices, so the power-up ids told for one gift are not shared
    // with another popup. The result tells the chain whether a popup really came up.
    h.openGiftPopup = [this](const nlohmann::json& gift) {
        return lobby::NotificationGiftPopup::show(gift.get<lobby::NotificationGiftPopup::GiftRecord>(), giftServices()) !=
               nullptr;
    };
    h.interstitialEnabled = [this] { return m_startupModule->login->chartboostEnabled(); };
    h.showLoading = [] {
        if (Bingo* game = Main::game()) game->showLoading();
    };
    h.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    // exists() is asked first, so instance() is not reached before there is a manager.
    h.friendsLoaded = [] {
        return svc::FBManager::exists() && svc::FBManager::instance().friendLists().playerIOFriendsCompleted;
    };
    h.collectionCompleted = [this] {
        return m_summary && m_summary->collections().collections().CheckForCompletedCollections();
    };
    // The guard ties the close action to the shell's lifetime: a popup closed after the shell has
    // gone does not call back into it.
    h.showCollectionComplete = [this] {
        if (!eco::PopupKit::installed()) return fw::Dev::log("entry chain: no reward popups yet");
        eco::openPopup<eco::CollectionComplete>(m_lifetime.guard([this] { continueLobbyPopups(); }));
    };
    // The address passed is that of the copy held in this hook; openStory copies the wait again
    // before it returns, so a load that ends later does not depend on the hook.
    h.openStory = [this, wait](std::int32_t roomId, int startPage, bool pageButtons) {
        openStory(roomId, startPage, pageButtons, &wait);
    };
    h.merging = [] { return svc::UpSell::isMerging(); };
    // A missing element, an unreadable number and 0 all mean inactive; any other number, such as
    // 1, means active.
    h.whatsNewActive = [] {
        const auto active = gameDataNumber("whatsNewScreen", "active");
        return active && *active != 0;
    };
    // The empty result is passed on as it is, so the chain can tell a missing end date from a date
    // of 0.
    h.autoModeFreeEndMs = [] { return gameDataNumber("autoModeFreePromo", "endDate"); };
    h.amazonPromotionWindow = [this] { return m_startupModule->login->switches().promotionActive; };
    fillOfferHooks(h);
    // The other features' hooks, each from its feature's typed neighbour.
    class RootServices final : public EntryChainRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void continueLobbyPopups() override { m_shell.continueLobbyPopups(); }
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        bool inLobby() override { return m_shell.inLobby(); }
        // New messages in the inbox open the message centre once in a pass.
        void openInbox() override { m_shell.openInbox(); }

    private:
        StartupShell& m_shell;
    };
    // These calls add to the same struct as the assignments above, so they have to run before it
    // is moved into the chain below.
    fillEntryChainFeatures(
        h, {.store = entryChainStore(m_storeModule->offers, m_storeModule->store),
            .economy = entryChainEconomy(*m_economyModule),
            .bonus = entryChainBonus(m_bonusModule->bonus),
            .tutorial = entryChainTutorial(m_tutorialModule->tutorialState, m_tutorialModule->tutorial,
                                           m_startupModule->save),
            .social = entryChainSocial(m_socialModule->social),
            .specialRooms = entryChainSpecialRooms(m_specialRoomsModule->surprise),
            .lobby = entryChainLobbyScreen(m_lobbyModule->lobby),
            .root = std::make_shared<RootServices>(*this)});
    h.openWhatsNewCampaign = [this] {
        if (m_campaignsModule->campaigns) m_campaignsModule->campaigns->openWhatsNewCampaign();
    };
    // The news hooks go in last and the next line moves the struct away; a hook set on it after
    // that would not reach the chain.
    m_lobbyModule->fillNewsHooks(h, *m_tweener, newsRootSteps());
    m_lobbyModule->createEntryChain(*m_tweener, std::move(h));

    // A gift that arrives while the lobby waits for one opens at once.
    // The hooks outlive this shell in the store's run-wide state: they answer only while it lives.
    PushNotifications::setLobbyHooks(
        [this, alive = m_lifetime.token()] {
            // The lifetime test stands first because every later condition reads through this. The
            // gift is taken up only while the lobby is the current screen and on show and the
            // chain does not report its popups as showed.
            return rt::alive(alive) && m_lobbyModule->entryChain && inLobby() && lobbyOnShow() && !m_lobbyModule->entryChain->popupsShowed();
        },
        m_lifetime.guard([this] {
            if (m_lobbyModule->entryChain) m_lobbyModule->entryChain->showNotificationGiftPopup();
        }));
    // Unlike the hooks above, this condition does not ask about the chain or its popups, so the
    // action tests for the chain itself before using it.
    RemoteNotifications::setLobbyHooks(
        [this, alive = m_lifetime.token()] { return rt::alive(alive) && inLobby() && lobbyOnShow(); },
        m_lifetime.guard([this] {
            if (m_lobbyModule->entryChain) m_lobbyModule->entryChain->showNotificationGiftPopup();
        }));

    auto& neighbours = lobby::MainMenu::setup().neighbours;
    // The menu setup is reached through a static call and can outlive this shell, so each of these
    // neighbours tests the token first; the ones that return a value answer false once the shell
    // is gone.
    neighbours.showDailyEvent = [this, alive = m_lifetime.token()] {
        if (!rt::alive(alive)) return;
        lobby::DailyEventServices d;
        // Returns the attribute as text, where gameDataNumber returns a number; missing data or a
        // missing element gives an empty string.
        d.gameData = [](const std::string& element, const std::string& attribute) {
            const GameData* data = GameData::i();
            const rt::XmlNode node = data && data->data() ? data->data()->root().child(element) : rt::XmlNode();
            return node ? node.attribute(attribute) : std::string();
        };
        d.loadPicture = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                               std::function<void(const std::string&)> failed) {
            auto picture = std::make_shared<fw::LoadingImage>(m_startupModule->filesManager->getURL(path, true), holder, 0, 0, false);
            picture->addEventListener(fw::LoadingImage::FAILED, m_lifetime, [failed](rt::Event&) {
                failed("the picture did not load");
            });
            // Keeps a reference in the module, since the local pointer ends with this call while
            // the picture may still be loading. The next picture replaces it.
            m_lobbyModule->dailyEventPicture = picture;
        };
        d.lobbyContinue = [this] { continueLobbyPopups(); };
        lobby::DailyEventPopUp::show(std::move(d));
    };
    neighbours.doAnimations = [this, alive = m_lifetime.token()] {
        if (rt::alive(alive) && m_lobbyModule->entryChain) m_lobbyModule->entryChain->doAnimations();
    };
    neighbours.popupsShowed = [this, alive = m_lifetime.token()] {
        return rt::alive(alive) && m_lobbyModule->entryChain && m_lobbyModule->entryChain->popupsShowed();
    };
    // The list having ended is not enough: a popup may still be on its way. While a story's pages
    // load, its mark in entryPopupsComing keeps this false even if the chain has run through its
    // list.
    neighbours.entryListEnded = [this, alive = m_lifetime.token()] {
        return rt::alive(alive) && m_lobbyModule->entryChain && m_lobbyModule->entryChain->listEnded() &&
               !m_lobbyModule->entryPopupsComing.any();
    };
}

// Makes the services for one gift popup. redeem and credit share the list of power-up ids: the
// answer to redeem fills it and credit reads it, so a power-up gift can be credited only after its
// redemption was answered.
std::shared_ptr<const lobby::GiftServices> StartupShell::giftServices() {
    auto g = std::make_shared<lobby::GiftServices>();
    // A power-up gift's ids, as the service drew them with the redemption.
    auto toldPowerUps = std::make_shared<std::vector<std::string>>();
    // The gifts this player's record says were credited: a gift the service
    // tells again (its first answer lost) is credited only if it is not one.
    // The list keeps the weeks the service may tell a gift again (see
    // CreditedGifts), and is written shorter whenever it is read longer.
    const auto credited = [this](const std::string& giftId, bool mark) {
        // Without a save there is no record to consult, so the gift counts as not listed and
        // nothing is marked.
        if (!m_startupModule->save) return false;
        const double now = fw::TimeStamp::utcTime();
        const nlohmann::json stored = m_startupModule->save->getAttribute(kCreditedGifts, nlohmann::json::array());
        nlohmann::json list = keptCreditedGifts(stored, now);
        const bool listed = creditedGiftListed(list, giftId);
        // The answer is the state before marking: the first call with mark set adds the id and
        // returns false, and a second call for the same id returns true.
        if (mark && !listed) list = withCreditedGift(list, giftId, now);
        // Written back only when it differs from what was stored, which happens when a gift was
        // added or when old entries were dropped, even on a call that does not mark.
        if (list != stored) m_startupModule->save->setAttribute(kCreditedGifts, list);
        return listed;
    };
    g->redeem = [toldPowerUps, credited](const std::string& giftId, std::function<void(bool, int, long long)> done) {
        svc::Session* session = svc::Session::instance();
        // With no connected session the caller is still answered, at once and with a refusal, so
        // it does not wait for a reply that cannot come.
        if (!session || !session->connected()) {
            fw::Dev::log("gift notification: no session room; the gift " + giftId + " is not redeemed");
            return done(false, -1, 0);
        }
        session->ask(gs::Message("redeemGiftNotification").addString(giftId), "giftNotificationRedeemed", giftId,
                     [done, toldPowerUps, credited, giftId](const gs::Message& answer) {
                         // The fields used are 1 for granted, 2 for the type, 3 for the amount, 4
                         // for the power-up ids separated by commas and 5 for a gift told again.
                         // An id text of "3,7" becomes the two entries "3" and "7". The list is
                         // replaced before done runs, so credit finds this gift's ids and not
                         // earlier ones.
                         const std::string told = answer.stringAt(4).value_or("");
                         *toldPowerUps = told.empty() ? std::vector<std::string>{} : rt::splitText(told, ",");
                         const bool granted = answer.boolAt(1).value_or(false);
                         const bool again = answer.boolAt(5).value_or(false);
                         // A repeated gift is refused only if the player's record lists it. If the
                         // first answer was lost, the id is not in the list, so the repeat falls
                         // through and is granted like a new gift.
                         if (granted && again && credited(giftId, false)) {
                             fw::Dev::log("gift notification: the gift " + giftId + " was credited before");
                             return done(false, -1, 0);
                         }
                         // Marked before done is called, so the record already holds the id by the
                         // time the caller acts on the grant. A refused gift is not marked.
                         if (granted) credited(giftId, true);
                         done(granted, answer.intAt(2).value_or(-1), answer.intAt(3).value_or(0));
                     });
    };
    // Type 0 adds tickets, 1 coins and 2 power-ups, each followed by a redraw of its own counter.
    // Any other type adds nothing, including the -1 that redeem passes on when the answer carries
    // no type. An amount of 0 or less stops at the first line.
    g->credit = [this, toldPowerUps](int type, long long amount) {
        if (!m_economyModule->economy || amount <= 0) return fw::Dev::log("gift notification: no wallet; the gift is not credited");
        if (type == 0) {
            m_economyModule->economy->ticketCounter().addTickets(static_cast<int>(amount));
            refreshTopBar("Tickets");
        } else if (type == 1) {
            m_economyModule->economy->coinMirror().addCoins(amount, "push_notification", false);
            refreshTopBar("Money");
        } else if (type == 2) {
            // Uses the ids from the redemption's answer instead of drawing new ones here, so the
            // player gets what the service told.
            m_economyModule->economy->powerUpInventory().addDrawn(*toldPowerUps, static_cast<int>(amount));
            refreshTopBar("PowerUps");
        }
    };
    g->lobbyContinue = [this] { continueLobbyPopups(); };
    return g;
}

// Opens the story of the catalogue's rescue room; any other id is logged and nothing opens. If the
// story library is already there the popup goes straight ahead, otherwise the library is loaded
// first. With a turn the popup also waits until no other window is in its way; with null it is
// drawn as soon as the pages are ready.
void StartupShell::openStory(std::int32_t roomId, int startPage, bool pageButtons, const EntryWindowWait* turn) {
    const content::Rooms* rooms = catalogue();
    const content::RoomData* room = rooms ? rooms->rescueRoomData() : nullptr;
    if (!room || room->id != roomId) return fw::Dev::log("story: no rescue room " + std::to_string(roomId));
    auto s = std::make_shared<lobby::StoryServices>();
    // Before the economy exists the player counts as level 1, so the story always gets a usable
    // level.
    s->playerLevel = [this] { return m_economyModule->economy ? static_cast<int>(m_economyModule->economy->level()) : 1; };
    s->playRoom = [this](std::int32_t id) { enterRoom(id); };
    s->lobbyContinue = [this] { continueLobbyPopups(); };
    s->showTopBar = [] {
        if (const auto& show = lobby::MainMenu::setup().showTopBar) show();
    };
    // The room's data is copied, because the drawing may happen after a load or a wait and should
    // not lean on a pointer into the catalogue by then.
    auto draw = [data = *room, startPage, pageButtons, s] {
        auto popup = lobby::RoomStoryPopup::show(data, 1, startPage, s);
        if (popup && !pageButtons) popup->showNavBtns(false);
    };
    // The pages may load while another entry popup came up: the story then
    // waits for it to close. It is on its way from now on.
    auto loading = m_lobbyModule->entryPopupsComing.mark();
    // The turn belongs to the caller and may be gone when the load ends, so it is copied here; an
    // empty optional keeps the meaning of null.
    auto show = [draw, turn = turn ? std::optional<EntryWindowWait>(*turn) : std::nullopt, loading] {
        if (turn) openWhenAlone(*turn, draw);
        else draw();
        // The mark is released only after the story was drawn or handed to openWhenAlone; released
        // earlier, entryListEnded could report the end of the list while the story was still to
        // come.
        loading->done();
    };
    if (fw::Assets::getLibraryContent(lobby::RoomStoryPopup::kStories)) return show();
    std::vector<rt::LoadRequest> items;
    items.push_back(m_startupModule->filesManager->getLibraryLoader("content", lobby::RoomStoryPopup::kStories, {}, 60000));
    // With skipFailed a library that fails does not hold back completion, so onComplete cannot
    // take success for granted and checks for the content again before showing.
    m_startupModule->filesManager->makeLoader({.name = lobby::RoomStoryPopup::kStories, .maxConnections = 6, .skipFailed = true},
                               {.onComplete = m_lifetime.guard([show, loading] {
                                    if (fw::Assets::getLibraryContent(lobby::RoomStoryPopup::kStories)) show();
                                    // Also reached when the library did not arrive, so a failed
                                    // load does not leave the mark set and keep entryListEnded
                                    // false. After a successful load, show has already called
                                    // done, and this is a second call on the same mark.
                                    loading->done();
                                }),
                                .onProgress = {},
                                .onError = [](const rt::LoadItem& item) {
                                    // A failure is only logged here; releasing the mark is left to
                                    // onComplete.
                                    fw::Dev::log("story: " + item.name() + " failed: " + item.error());
                                }},
                               std::move(items));
}

// The way back into the chain for popups that close. It does nothing unless the chain exists and
// the lobby is both on show and the current place, so a popup closed elsewhere does not start
// entry popups over another screen.
void StartupShell::continueLobbyPopups() {
    if (m_lobbyModule->entryChain && lobbyOnShow() && inLobby()) m_lobbyModule->entryChain->doAnimations();
}

} // namespace bingo
