/*
 * Builds the set of callbacks behind the daily spinner and daily tickets popups, and opens those
 * popups. The constructor fills one services object with lambdas over its neighbours and installs
 * it as its last step, so the openers test whether a set is installed before they open a popup
 * themselves. The lambdas hold raw pointers to the bonus, economy and login, plus late holders for
 * neighbours that may be absent, which are looked up again at the call. A tickets claim runs from
 * the popup through the bonus service to the ticket counter, and the amount the service paid is
 * what comes back.
 */
#include "app/bonus/ShellDailyGifts.h"
#include "app/lobby/LobbyOnShow.h"

#include "app/AssetFailNotice.h"
#include "app/startup/GameData.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "round/world/BingoWorld.h"
#include "tutorial/TutorialState.h"
#include "bonus/DailyResume.h"
#include "bonus/DailySpinner.h"
#include "content/Rooms.h"
#include "economy/Tickets.h"
#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "social/screens/TeamBoard.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "store/Catalogue.h"
#include "store/Purchases.h"

namespace bingo {

namespace {

// Gives an empty node while the game data or its document is absent, so callers can test the
// result or read from it without checking the singleton themselves.
rt::XmlNode gameData(const char* element) {
    const GameData* data = GameData::i();
    return data && data->data() ? data->data()->root().child(element) : rt::XmlNode();
}

// A missing element or attribute gives 0 without a log line. Text that stoi rejects, such as "abc"
// or a number too large for an int, is logged and gives 0 as well, while "-5" is raised to 0 by
// the max.
std::int32_t baseTickets(bool mobile) {
    const rt::XmlNode daily = gameData("dailyBonus");
    const std::string text = daily ? std::string(daily.attribute(mobile ? "ticketsByPlayMobile" : "ticketsByPlay")) : "";
    try {
        return text.empty() ? 0 : std::max(0, std::stoi(text));
    } catch (const std::exception&) {
        fw::Dev::log("game data: dailyBonus's base tickets \"" + text + "\" is not a whole number; taken as 0");
        return 0;
    }
}

// The lobby is recognised by the class name of the current screen, so renaming that screen class
// means changing this text too. No manager or no screen counts as outside the lobby.
bool inLobby() {
    auto* manager = fw::UIManager::i();
    return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
}

} // namespace

// The bonus, economy and login are required because the lambdas below use them without a null
// check, so they must live as long as the installed services do. The other neighbours may be
// missing and are tested where they are used. The platform flags, the prizes and the base tickets
// are read once here; the game data has to be loaded before this runs.
ShellDailyGifts::ShellDailyGifts(DailyGiftNeighbours neighbours) : m_n(std::move(neighbours)) {
    const DailyGiftNeighbours& p = m_n;
    if (!p.bonus || !p.economy || !p.login) throw std::logic_error("the daily gifts need the bonus, the economy and the login");
    // The popups' services outlive this owner (the bonuses take them down):
    // they hold the neighbours' holders and the root's services, not the owner.
    const auto tutorialShowing = [tutorial = p.tutorial] {
        // With no tutorial state made yet, the answer is that no tutorial is showing.
        const tutorial::TutorialState* state = tutorial.get();
        return state && state->flags.isShowingTutorial;
    };
    bonus::DailyGiftServices s;
    s.store = &p.bonus->daily();
    s.now = [] { return fw::TimeStamp::utcTime(); };
    s.prizes = bonus::readDailyPrizes(gameData("dailySpinner"));
    ShellBonus* shellBonus = p.bonus;
    s.askSpin = [shellBonus](const rt::Lifetime& owner, std::function<bool(std::optional<bonus::DailySpinAnswer>)> told) {
        return shellBonus->askDailySpin(owner, std::move(told));
    };
    s.mobile = p.mobile;
    s.amazon = p.mobile && Platform::isAmazon();
    svc::FBManager* login = p.login;
    s.premium = [login] { return login->premium(); };
    s.standaloneWeb = [login] { return login->isStandaloneWeb(); };
    s.socialConnected = [login] { return login->fbConneted(); };
    s.tutorialShowing = tutorialShowing;
    s.dailySpinSafety = [login] { return login->switches().dailySpinSafety; };

    ShellEconomy* economy = p.economy;
    const std::function<void(const std::string&)> refresh = [root = p.root](const std::string& kind) {
        if (root) root->refreshTopBar(kind);
    };
    s.coins = [economy] { return economy->coins(); };
    s.tickets = [economy] { return economy->tickets(); };
    s.level = [economy] { return economy->level(); };
    // Gives 0 when there is no bingo world, so a room id of 0 means the player is not in a room.
    s.roomId = [room = p.room] {
        const DailyGiftRoomReads* reads = room.get();
        round::BingoWorld* world = reads ? reads->world() : nullptr;
        return world ? world->room().roomId : 0;
    };
    s.track = [root = p.root](const std::string& event, const nlohmann::json& fields) {
        if (root) root->track(event, fields);
    };
    // The service paid the spin's coins into the vault: the shown balance
    // is the one its answer carries, nothing is sent back.
    s.serviceBalance = [economy, refresh](std::int64_t balance, std::uint64_t settledMark) {
        economy->coinMirror().takeServiceBalance(balance, settledMark);
        if (refresh) refresh("Money");
    };
    // The store is tested once here: without it the five store callbacks below stay empty in the
    // installed set. When they are set, they still look it up at each call, since it can go away
    // while the popups' services remain.
    if (p.store.get()) {
        const auto store = p.store;
        s.price = [store](const std::string& item) {
            DailyGiftStoreDoors* doors = store.get();
            const std::int64_t cost = doors ? doors->itemCost(item) : -1;
            // A cost of zero or less, including the -1 used when the store is gone, becomes 200. A
            // listed cost of 150 is returned as 150.
            return cost > 0 ? cost : std::int64_t{200};
        };
        s.buyWithCoins = [store](const std::string& item, std::function<void()> bought, std::function<void()> failed) {
            DailyGiftStoreDoors* doors = store.get();
            if (!doors) {
                fw::Dev::log("daily spinner: the store is gone; " + item + " is not bought");
                if (failed) failed();
                return;
            }
            doors->itemPurchases().buyCoinItems(
                item, true, [bought](const std::string&) { bought(); }, std::move(failed));
        };
        // When the store is gone, the close callback runs at once, so a caller waiting for the
        // popup to close still carries on. A title with no translation is shown as its own key.
        s.noMoney = [store](const std::string& title, std::function<void()> gone) {
            DailyGiftStoreDoors* doors = store.get();
            if (!doors) {
                fw::Dev::log("daily spinner: the store is gone; no out-of-coins popup");
                if (gone) gone();
                return;
            }
            store::NoMoneyRequest request;
            request.coins = true;
            request.toBuy = fw::Locale::i()->getString(title).value_or(title);
            request.onClose = std::move(gone);
            doors->showNoMoney(std::move(request));
        };
        // The service prices the order and holds the paid unit; the spin is
        // owed from the grant on (the purchases' recovery owner) until spun.
        s.buyOnPage = [store](const std::string& item, std::function<void(bool, const std::string&)> done) {
            DailyGiftStoreDoors* doors = store.get();
            if (!doors) {
                fw::Dev::log("daily spinner: the store is gone; " + item + " is not bought");
                return done(false, "");
            }
            store::PackRow row;
            row.id = item;
            // The purchase row carries just the item id. Success hands on the order id and drops
            // the first argument; the other outcomes report false with an empty order id.
            doors->itemPurchases().buyItemPack(
                store::type::DAILYSPIN, row, nlohmann::json::object(),
                [done](const std::string&, const std::string& orderId) { done(true, orderId); },
                [done] { done(false, ""); },
                // Paid but not granted yet: the wheel gives its controls back;
                // the grant, when it comes, leaves the spin owed.
                [done] { done(false, ""); });
        };
        s.trackTransaction = [store](const std::string& item, double dollars, const std::string& orderId,
                                     const std::string& source) {
            if (DailyGiftStoreDoors* doors = store.get()) doors->trackItemTransaction(item, dollars, orderId, source);
        };
    }
    s.firstPurchase = [] { ShellStore::markWebPurchase(); };
    s.userId = [login] { return login->userId(); };
    // The refresh waits for the mirror's update to call back; refreshing straight away could show
    // the old balance.
    s.refreshVault = [economy, refresh] {
        economy->coinMirror().update([refresh] {
            if (refresh) refresh("Money");
        });
    };
    s.inMainMenu = [] { return inLobby(); };
    // The lobby's continuation is read at the call, not captured here, so the one set at that
    // moment runs, and an unset one is skipped.
    s.continueMainMenu = [] {
        if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
    };
    // The done callback follows the request immediately and does not wait for the content to be
    // shown or closed.
    s.contentPlacement = [](const std::string& placement, std::function<void()> done) {
        Platform::playHavenSendContentRequest(placement);
        if (done) done();
    };
    s.playSound = [](const std::string& sound, double minRepeat) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound, false, std::max(0.0, minRepeat));
    };
    s.assetFail = [](const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); };

    s.baseTickets = baseTickets(p.mobile);
    s.collectionTickets = [economy] { return economy->ticketCounter().getGlimmoTickets(); };
    s.completedCollections = [collections = p.collections]() -> std::int64_t {
        eco::CollectionSource* summary = collections.get();
        return summary ? summary->itemCollections().completedCollections() : 0;
    };
    s.roomCount = [root = p.root]() -> std::int64_t {
        content::Rooms* r = root ? root->catalogue() : nullptr;
        return r ? r->countRooms() : 0;
    };
    // The service pays the day's tickets from what it counts itself (the
    // build's base, the named collections' tickets, the team mates it finds
    // active): what it says it paid is added, nothing when it refused. The
    // request is the collection's stamp, so a claim asked twice pays once.
    const bool mobile = p.mobile;
    // The amount the caller passes in is ignored; the saved callback receives what the service
    // reports as paid, or 0.
    s.addTickets = [shellBonus, economy, login, tutorialShowing, mobile](std::int64_t,
                                                                    std::function<void(std::int64_t)> saved) {
        // The service counts the first hundred friends named.
        std::string friends;
        std::size_t named = 0;
        // The empty test comes before the count, so friends without an id do not use up the
        // hundred places. Ids "a", "" and "b" give "a,b", with no stray comma.
        for (const svc::Friend& f : login->friends())
            if (const std::string uid = f.uid(); !uid.empty() && named++ < 100) friends += (friends.empty() ? "" : ",") + uid;
        // The stamp is read when the claim is made and becomes its request id: 1700000000 gives
        // "daily-1700000000". Asking again before the stamp changes repeats the same id.
        const auto stamp = static_cast<std::int64_t>(shellBonus->daily().lastReceivedBonus());
        const auto collectionTickets = static_cast<std::int32_t>(economy->ticketCounter().getGlimmoTickets());
        // The fields are told apart by their position, so their order must stay as the service
        // reads it. The flag is true when no tutorial is showing.
        const gs::Message claim = gs::Message("collectDailyBonus")
                                      .addString("daily-" + std::to_string(stamp))
                                      .addString(mobile ? "device" : "web")
                                      .addBool(!tutorialShowing())
                                      .addInt(collectionTickets)
                                      .addString(friends);
        shellBonus->askBonus(claim, "dailyTickets", [economy, saved](std::optional<bonus::BonusClaimAnswer> paid) {
            eco::Tickets& counter = economy->ticketCounter();
            // A missing answer and a paid amount of zero or less end the same way: the counter is
            // left alone and the caller is told 0.
            if (!paid || paid->amount <= 0) {
                if (saved) saved(0);
                return;
            }
            const std::int64_t tickets = paid->amount;
            // Logging and the saved callback wait until the counter calls back. The counter is
            // captured by reference, so the economy has to outlive that callback.
            counter.addTickets(tickets, [&counter, tickets, saved] {
                counter.log("Daily resume", tickets);
                if (saved) saved(tickets);
            });
        });
    };
    s.refreshTickets = [refresh] {
        if (refresh) refresh("Tickets");
    };
    s.postDailyTickets = [social = p.social](std::int64_t tickets, bool explicitShare) {
        if (DailyGiftStories* stories = social.get()) stories->postDailyTickets(tickets, explicitShare);
    };
    s.inviteFriends = [root = p.root] {
        if (root) root->inviteFriends();
    };
    s.notify = [](double fireMs, const std::string& text, const std::string& type) {
        Notifications note(fireMs, text, type);
        Platform::sendNotification(fireMs, text, note.canBeSent());
    };
    // Turns the clock's seconds into milliseconds: 12.5 becomes 12500.
    s.deviceNowMs = [] { return fw::TimeStamp::utcTime() * 1000; };
    bonus::DailyGifts::install(std::move(s));
}

// The wiring check reads the neighbours through this object, so its holder is dropped along with
// them; otherwise the emptied set would be listed as missing.
void ShellDailyGifts::release() {
    m_n = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

void openDailySpinner(bool readyToSpin) {
    if (!bonus::DailyGifts::installed()) return fw::Dev::log("daily spinner: the player save has not loaded yet; nothing opens");
    eco::openPopup<bonus::DailySpinner>(false, readyToSpin);
}

void openDailyTickets(std::function<void()> closed) { openDailyTicketsPopup(std::move(closed)); }

// Returns null when no services are installed, and the closed callback is then dropped without
// being run.
std::shared_ptr<bonus::DailyResume> openDailyTicketsPopup(std::function<void()> closed) {
    if (!bonus::DailyGifts::installed()) {
        fw::Dev::log("daily bonus: the player save has not loaded yet; nothing opens");
        return nullptr;
    }
    return eco::openPopup<bonus::DailyResume>(std::move(closed));
}

// Takes the board's own route to the daily tickets, so the board's conditions apply, which the
// direct openers above do not consult.
void openDailyTicketsThroughBoard() {
    social::TeamBoard* board = lobbyTeamBoard();
    if (!board) return fw::Dev::log("daily bonus: the lobby has no team board on show; nothing opens");
    // The control hands the board no close function.
    board->showDailyBonus();
}

} // namespace bingo
