/*
 * Builds the bonus engines (spin count, weekly and daily bonus, prize wheel, slot machine,
 * collection rules) and joins them to the game through callbacks, many of which look their
 * neighbour up only when they run. The constructor makes the engines in the order they depend on
 * each other, init() then feeds them the loaded tables, and release() lets the neighbours go
 * before destruction. Daily spins, slot spins and bonus claims are questions to the service under
 * an id, and m_life cuts off answers that come after release(). A spin answered when its screen
 * has gone still sets the coin balance here.
 */
#include "app/bonus/ShellBonus.h"

#include <algorithm>
#include <utility>

#include "app/AssetFailNotice.h"
#include "app/startup/GameData.h"
#include "app/economy/ShellEconomy.h"
#include "app/bonus/ShellDailyGifts.h"
#include "bonus/BonusClaimAnswer.h"
#include "bonus/DailyGifts.h"
#include "bonus/slotmachine/SlotSpinAnswer.h"
#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
#include "content/Rooms.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/assets/Assets.h"
#include "framework/config/Config.h"
#include "framework/controls/LoadingImage.h"
#include "framework/sound/SfxMgr.h"
#include "framework/dev/Dev.h"
#include "framework/time/TimeStamp.h"
#include "platform/PageScripts.h"
#include "runtime/loader/LoadItem.h"
#include "runtime/store/LocalStores.h"
#include "service/FBManager.h"
#include "service/Save.h"
#include "service/Session.h"
#include "round/world/BingoWorld.h"
#include "tutorial/Hints.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

// Without loaded game data this is an empty node, which tests false, so callers check it before
// asking for a child.
rt::XmlNode gameDataRoot() {
    const GameData* data = GameData::i();
    return data && data->data() ? data->data()->root() : rt::XmlNode();
}

// Null means the library has no such item or the item holds no XML; init() turns that into an
// empty node for the engines.
rt::XmlDocumentPtr loadedXml(const char* name) {
    const auto item = fw::Assets::getLibraryContent(name);
    return item ? item->xml() : nullptr;
}

} // namespace

// The save comes first because the maximum below reads the time back from m_weekly. A later time
// from the service is kept: told 300 against 250 here, 300 stays. When the service has told no
// week, nothing is raised.
void ShellBonus::cardsShown() {
    m_weekly->saveWeeklyTime();
    // The service's room sold these cards and counts this round as the
    // player's last from now on: the week it told before is behind by it
    // until it tells again, and the daily team count must not drop the
    // player who is playing.
    if (auto& told = m_n.login->friendLists().ownWeek) told->weeklyTime = std::max(told->weeklyTime, m_weekly->weeklyTime());
}

// m_random reads the seed from m_n, since the parameter has been moved from by then, so m_n must
// stay declared before m_random in the class. With a fixed seed the draws repeat from run to run,
// provided they are asked for in the same order.
ShellBonus::ShellBonus(BonusNeighbours neighbours)
    : m_n(std::move(neighbours)), m_random(m_n.seed.value_or(bonus::RandomSource::entropySeed())) {
    // These four are used below without a further check. The loop is not among them: without it
    // the object still stands, but has no wheel screens and opens no slot machine.
    if (!m_n.save || !m_n.login || !m_n.stores || !m_n.economy)
        throw std::logic_error("ShellBonus needs the save, the login, the stores and the economy");
    // The clock and the week callbacks keep this raw pointer for as long as the engines live.
    // Emptying m_n in release() does not clear their copies, so the login has to outlive this
    // object.
    svc::FBManager* login = m_n.login;
    bonus::BonusClock clock;
    // Now is the connection time plus the seconds this run has been up.
    clock.now = [] { return fw::TimeStamp::utcTime(); };
    clock.connectTime = [login] { return login->lastTimeStamp(); };

    // Made first, as the wheel's context and the wheel screens' hooks both take its address.
    m_spins = std::make_unique<bonus::Spins>(m_n.economy->kit());

    bonus::WeeklyContext w;
    w.clock = clock;
    // The list is built anew at each call, so it follows the login's friends as they change.
    w.friends = [login] {
        std::vector<bonus::FriendWeek> out;
        for (const svc::Friend& f : login->friends()) out.push_back(bonus::friendWeekOf(f));
        return out;
    };
    // Nullopt keeps "the service has told nothing yet" apart from a week it told with a time of
    // zero.
    w.ownServiceWeek = [login]() -> std::optional<bonus::FriendWeek> {
        const auto& told = login->friendLists().ownWeek;
        if (!told) return std::nullopt;
        return bonus::FriendWeek{told->weeklyTime, told->weeks};
    };
    w.mobile = m_n.mobile;
    // Has to exist before the daily bonus, whose constructor is given a reference to it.
    m_weekly = std::make_unique<bonus::WeeklyBonus>(*m_n.save, std::move(w));

    bonus::DailyContext d;
    d.clock = clock;
    d.launch = &m_n.stores->store("launch");
    const rt::XmlNode root = gameDataRoot();
    d.tiers = bonus::readDailyTiers(root ? root.child("dailyBonus") : rt::XmlNode());
    m_daily = std::make_unique<bonus::DailyBonus>(*m_n.save, *m_weekly, std::move(d));

    // The context carries plain pointers to members made above, so the wheel must not be built
    // before them or used after this object is gone.
    bonus::WheelContext c;
    c.save = m_n.save;
    c.daily = m_daily.get();
    c.spins = m_spins.get();
    c.bus = &m_events;
    c.random = &m_random;
    // With no catalogue yet, a room counts as expired.
    c.isRoomExpired = [this](std::int32_t room) {
        const content::Rooms* rooms = catalogue();
        return !rooms || rooms->isRoomExpired(room);
    };
    // An empty name stands both for an unknown key and for collections that are not made yet.
    c.itemFile = [this](const std::string& key) {
        eco::Collections* collections = summaryCollections();
        const auto item = collections ? collections->getItem(key) : nullptr;
        return item ? item->file : std::string();
    };
    ShellEconomy* economy = m_n.economy;
    // Copied by value into the callbacks, which test it before use because it may be empty.
    auto refresh = refresher();
    // The service paid the coins into the vault with its turn, and its
    // answer's balance is taken: nothing is sent back.
    c.grants.coins = [refresh](std::int32_t) {
        if (refresh) refresh("Money");
    };
    // The mirror takes the balance before the redraw, so the counter is drawn from the new amount.
    c.serviceBalance = [economy, refresh](std::int64_t balance) {
        economy->coinMirror().takeServiceBalance(balance);
        if (refresh) refresh("Money");
    };
    wireWheelTurns(c);
    // Unlike the coins, tickets and power-ups are added to the player's stock here, and only then
    // is their counter redrawn.
    c.grants.tickets = [economy, refresh](std::int32_t tickets) {
        economy->ticketCounter().addTickets(tickets);
        if (refresh) refresh("Tickets");
    };
    c.grants.powerUp = [economy, refresh](const std::string& id) {
        economy->powerUpInventory().add(id, 1);
        if (refresh) refresh("PowerUps");
    };
    c.grants.collectible = [this](const std::string& key) {
        if (eco::Collections* collections = summaryCollections())
            collections->add(key, [key] { fw::Dev::log("prize wheel: collection item " + key + " saved"); });
        else fw::Dev::log("prize wheel: no collections yet; item " + key + " is not granted");
    };
    c.addPageCallback = [](const std::string& name, std::function<nlohmann::json(const nlohmann::json&)> fn) {
        return PageScripts::addCallback(name, std::move(fn));
    };
    // Reads the side through m_n at the time of the call, so it does nothing once release() has
    // emptied the neighbours.
    c.adButtonChanged = [this] {
        if (m_n.root) m_n.root->adButtonChanged();
    };
    // c is moved away here, so every callback must be set above this line.
    m_wheel = std::make_unique<bonus::SpinGameManager>(std::move(c));
    m_slots = std::make_unique<bonus::SlotMachineEngine>(m_random);

    profile::CollectionRulesContext r;
    r.rooms = [this]() -> const content::Rooms* { return catalogue(); };
    r.tickets = &m_n.economy->ticketCounter();
    r.playerLevel = [economy] { return economy->level(); };
    r.puppyRoomId = [roles = m_n.roles] { return roles ? roles->puppyRoomId : -1; };
    r.isDownloaded = [downloads = m_n.downloads](std::int32_t roomId) {
        const content::RoomDLC* dlc = downloads.get();
        return dlc && dlc->isDownloading(roomId);
    };
    // The wheel is looked up when the rules ask, so a changed collection room is seen at once.
    r.wheelRoom = [this] { return m_wheel->collectibleRoomNumber(); };
    // The rules count in milliseconds: 1700000000 seconds become 1700000000000.
    r.nowMs = [] { return fw::TimeStamp::currentTime() * 1000; };
    const rt::XmlNode days = root ? root.child("daysToBeNew") : rt::XmlNode();
    // A missing element and an attribute that gives no whole number both end as 0 days.
    r.daysToBeNew = days ? bonus::wholeNumber(days.attribute("days")).value_or(0) : 0;
    r.mobile = m_n.mobile;
    r.collections = [this] { return summaryCollections(); };
    m_rules = std::make_unique<profile::CollectionRules>(std::move(r));

    bonus::WheelHooks h;
    h.manager = m_wheel.get();
    h.spins = m_spins.get();
    h.bus = &m_events;
    h.save = m_n.save;
    h.mobile = m_n.mobile;
    // On mobile the answer is false before the save or the clock is looked at.
    h.dailyFreeSpinAvailable = [this] { return !m_n.mobile && dailyFreeSpinDue(); };
    h.updateSpins = [refresh] {
        if (refresh) refresh("Spins");
    };
    // Taking the free spin stops the top bar's wheel glow and clears its offer.
    h.hideWheelAndGlow = [refresh] {
        if (!refresh) return;
        refresh("Spins");
        refresh("FreeSpinTaken");
    };
    // The caller holds the picture without knowing its type. The shared pointer remembers how to
    // destroy it, so dropping the last handle still destroys a LoadingImage.
    h.loadPicture = [](const std::shared_ptr<rt::DisplayObjectContainer>& holder, const std::string& path, double side) {
        return std::static_pointer_cast<void>(std::make_shared<fw::LoadingImage>(path, holder, side, side, false));
    };
    h.playSound = [](const std::string& sound, double minRepeatMs) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound, false, minRepeatMs);
    };
    // This hook holds its own share of the side, so a screen that outlives release() can still
    // track, whereas hooks reading m_n.root find null by then.
    h.track = [root = m_n.root](const std::string& event, const nlohmann::json& fields) {
        if (root) root->track(event, fields);
    };
    h.level = [economy] { return static_cast<std::int32_t>(economy->level()); };
    // The check runs only when the collections exist, and the popup opens only when it reports a
    // completed one.
    h.collectionCheck = [this] {
        eco::Collections* collections = summaryCollections();
        if (collections && collections->CheckForCompletedCollections()) eco::openPopup<eco::CollectionComplete>();
    };
    // -1 marks that there is no catalogue to ask, apart from whatever time the catalogue itself
    // gives.
    h.collectiblesTimeLeft = [this]() -> double {
        const content::Rooms* rooms = catalogue();
        return rooms ? static_cast<double>(rooms->timeLeftBeforeExpiry(static_cast<std::int32_t>(m_wheel->collectibleRoomNumber())))
                     : -1.0;
    };
    h.randomInt = [this](std::int32_t min, std::int32_t max) { return static_cast<std::int32_t>(m_random.between(min, max)); };
    h.assetFail = [](const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); };
    h.openSpinShop = [store = m_n.store] {
        BonusStoreDoors* doors = store.get();
        if (!doors || !doors->openSpinPage()) fw::Dev::log("spin shop: the store could not open it");
    };
    h.showIncentiveAd = [this] {
        if (m_n.root) m_n.root->showIncentiveAd();
        else fw::Dev::log("incentive ad: no page to show one");
    };
    h.inMainMenu = [root = m_n.root] { return root && root->inMainMenu(); };
    h.continueLobbyChain = [root = m_n.root] {
        if (root) root->continueLobbyChain();
    };
    // Without a loop m_wheelScreens stays null, and openSpinOffer() and openPrizeWheel() use it
    // unchecked, so they need bonuses made with a loop.
    if (m_n.loop) m_wheelScreens = std::make_unique<bonus::WheelScreens>(std::move(h), *m_n.loop);

    // The top bar's spin counter follows every change announced on the bus.
    m_events.addEventListener(bonus::EventIds::CHANGE_IN_SPIN_COUNT, m_life, [refresh](const std::string&) {
        if (refresh) refresh("Spins");
    });
}

// The body runs before the members are destroyed, so the services are dropped while the stores
// they point into still stand.
ShellBonus::~ShellBonus() {
    // The daily gift popups' services point into these stores.
    bonus::DailyGifts::reset();
}

// The engines stay alive until destruction; only their surroundings go. Afterwards
// freeSpinPaidOut() is false and openSlotMachine() gives null, because both look into the emptied
// m_n first. Callbacks that copied the economy or login pointer still hold it, so those owners
// must outlast this object.
void ShellBonus::release() {
    m_n = {};
    // The bus's spin-count listener and the service's answers still on
    // their way reach it no more.
    m_life.reset();
    // A released set is no wiring fault.
    m_wiring = {};
}

bool ShellBonus::freeSpinPaidOut() const {
    if (!m_n.save) return false;
    const nlohmann::json& pending = m_n.save->getAttribute("isfreeSpinPaidOut", nullptr);
    // Only a JSON number other than 0 counts. A missing value, text and even a JSON true read as
    // not paid out, since a boolean is no number.
    return pending.is_number() && pending.get<double>() != 0;
}

void ShellBonus::openSpinOffer() { m_wheelScreens->openGetSpins(); }

void ShellBonus::openPrizeWheel() { m_wheelScreens->openWheel(); }

void ShellBonus::showDailySpinner(bool readyToSpin) { openDailySpinner(readyToSpin); }

void ShellBonus::showDailyTickets() { openDailyTicketsThroughBoard(); }

double ShellBonus::lastDailyTickets() const { return m_daily->lastReceivedBonus(); }

double ShellBonus::lastFreeSpin() const { return m_daily->lastReceivedSpin(); }

bool ShellBonus::firstTimeSpinDue() const { return m_daily->firstTimeSpin(); }

// A free spin already paid out and still pending blocks another one, whatever the clock says.
bool ShellBonus::dailyFreeSpinDue() {
    if (freeSpinPaidOut()) return false;
    const double last = m_daily->lastReceivedSpin();
    // The boundary counts as due: after a spin received at 1000, the next is due from 1000 +
    // BONUS_DAILY_FREE_SPIN on, that second included.
    return fw::TimeStamp::utcTime() - last >= bonus::DailyBonus::BONUS_DAILY_FREE_SPIN;
}

// Gives back the machine already open, or builds the hooks for a new one and opens it. Null comes
// only from a missing loop. The hooks reach the room, the store and the hints through their slots,
// so they may be called while those owners come and go.
std::shared_ptr<bonus::SlotMachine> ShellBonus::openSlotMachine() {
    if (!m_n.loop) return nullptr;
    // m_slotScreen does not own the popup. A closed screen may still be held somewhere, so a
    // successful lock is not enough and dead() is asked too.
    if (auto open = m_slotScreen.lock(); open && !open->dead()) return open;
    ShellEconomy* economy = m_n.economy;
    auto refresh = refresher();
    bonus::SlotMachineHooks h;
    h.engine = m_slots.get();
    h.level = [economy] { return static_cast<std::int32_t>(economy->level()); };
    h.coins = [economy] { return economy->coins(); };
    h.spin = [this](std::int64_t bet, bool firstUse, std::function<void(const gs::Message&)> answer) {
        svc::Session* session = svc::Session::instance();
        // The counter is shared with the free-spins question below: a spin, that question and
        // another spin get slot-1, slot-owed-2 and slot-3.
        const std::string id = "slot-" + std::to_string(++m_slotSpinsAsked);
        gs::Message ask = gs::Message("spinSlotMachine").addString(id).addInt(static_cast<std::int32_t>(bet));
        // The first-use spin is the machine's introduction: asked again after
        // its answer was lost, the service shows it again instead of charging.
        if (firstUse) ask.addBool(true);
        // The result tells the machine whether the question went out; without a session it is
        // false and no answer will follow.
        return session && session->ask(ask, "slotMachineSpun", id,
                                       m_life.guard([this, answer = std::move(answer)](const gs::Message& m) {
                                           // The question can outlast the popup. With no live
                                           // machine to show the spin, its result is booked by
                                           // mirrorSpinLeftBehind() instead.
                                           if (auto open = m_slotScreen.lock(); open && !open->dead()) return answer(m);
                                           mirrorSpinLeftBehind(m);
                                       }));
    };
    h.freeSpinsOwed = [this](std::function<void(std::int32_t)> told) {
        svc::Session* session = svc::Session::instance();
        const std::string id = "slot-owed-" + std::to_string(++m_slotSpinsAsked);
        return session && session->ask(gs::Message("slotMachineFreeSpins").addString(id), "slotMachineFreeSpins", id,
                                       m_life.guard([told = std::move(told)](const gs::Message& m) {
                                           // An answer without a number at position 1 counts as no
                                           // spins owed.
                                           told(m.intAt(1).value_or(0));
                                       }));
    };
    h.serviceBalance = [economy](std::int64_t balance) {
        economy->coinMirror().takeServiceBalance(balance);
        economy->refresh("Money");
    };
    // No redraw here, unlike the wheel's ticket grant: the machine is handed the refresh as a hook
    // of its own.
    h.addTickets = [economy](std::int64_t tickets) {
        economy->ticketCounter().addTickets(tickets);
        economy->ticketCounter().log("Slot machine", tickets);
    };
    h.addPowerUp = [economy](const std::string& id) { economy->powerUpInventory().add(id, 1); };
    h.refresh = refresh;
    h.noMoney = [store = m_n.store] {
        BonusStoreDoors* doors = store.get();
        if (!doors || !doors->openNoMoney(true, "Play!")) fw::Dev::log("store: no out-of-coins popup for the slot machine");
    };
    // Before the tutorial's record is loaded the first-use spin waits.
    h.tutorialDone = [tutorial = m_n.tutorial] {
        const tutorial::TutorialState* state = tutorial.get();
        return !state || state->slotMachineTutorial();
    };
    h.markTutorialDone = [tutorial = m_n.tutorial] {
        if (tutorial::TutorialState* state = tutorial.get()) state->setFlag("slotMachine", true);
    };
    // The hint stands over the machine's top, wherever this stage has
    // placed the machine and the pay table has slid it.
    auto standHint = [this, hints = m_n.hints] {
        // Each look-up depends on the one before: the hint owner, the live screen, its content,
        // the child named "block", and last the hint itself. If any is missing, the hint is left
        // where it is.
        tutorial::FeatureHints* fh = hints.get();
        const auto screen = m_slotScreen.lock();
        const auto front = fh && screen && screen->content() ? screen->content()->getChildByName("block") : nullptr;
        if (auto hint = front ? fh->slotMachine() : nullptr) hint->standOver(*front);
    };
    h.openHint = [hints = m_n.hints, standHint] {
        tutorial::FeatureHints* fh = hints.get();
        if (!fh) return;
        // Opened first, because standHint() can only place a hint that fh->slotMachine() already
        // returns.
        fh->openSlotMachine();
        standHint();
    };
    h.machineMoved = standHint;
    h.hintFrame = [hints = m_n.hints] {
        tutorial::FeatureHints* fh = hints.get();
        return fh ? fh->slotMachineFrame() : 0;
    };
    h.removeHint = [hints = m_n.hints] {
        if (tutorial::FeatureHints* fh = hints.get()) fh->removeSlotMachine();
    };
    h.playSound = [](const std::string& sound) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
    };
    h.stopSound = [](const std::string& sound) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->stopSound(sound);
    };
    h.track = [root = m_n.root](const std::string& event, const nlohmann::json& fields) {
        if (root) root->track(event, fields);
    };
    // Read through m_n at each call, so the id is empty once release() has run.
    h.playerId = [this] { return m_n.login ? m_n.login->userId() : std::string(); };
    h.roomId = [room = m_n.room] {
        BonusRoomReads* r = room.get();
        return r ? r->roomOnShowId() : 0;
    };
    // With no side to ask, the machine counts as opened from a room.
    h.fromRoom = [this] { return !(m_n.root && m_n.root->inMainMenu()); };
    // Opened over a room, the machine's header follows the purchase panel's countdown.
    h.restTexts = [room = m_n.room]() -> std::pair<std::string, std::string> {
        // Out of a room there is no world, and both texts are empty.
        const BonusRoomReads* r = room.get();
        round::BingoWorld* world = r ? r->world() : nullptr;
        if (!world) return {};
        return {world->countdown().restTxt(), world->countdown().restNumberTxt()};
    };
    h.cardsInPlay = [room = m_n.room] {
        const BonusRoomReads* r = room.get();
        round::BingoWorld* world = r ? r->world() : nullptr;
        return world && world->cardsInPlay() > 0;
    };
    h.assetFail = [](const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); };
    // For n = 5 this asks between(0, 4). The cast comes before the subtraction to keep it signed;
    // n = 0 would ask between(0, -1), so the caller needs at least one choice.
    h.pick = [this](std::size_t n) { return static_cast<std::size_t>(m_random.between(0, static_cast<std::int64_t>(n) - 1)); };
    h.mobile = m_n.mobile;
    h.tablet = m_n.tablet;
    auto screen = eco::openPopup<bonus::SlotMachine>(std::move(h), *m_n.loop);
    // Must be stored before the hint is opened: standHint() finds the machine through m_slotScreen
    // and would otherwise have nothing to stand over.
    m_slotScreen = screen;
    // Over the machine, where its buttons can be pressed.
    screen->openFirstVisitHint();
    return screen;
}

// Runs once the assets and the game data are loaded, as it reads both. A missing file does not
// stop it: the engine concerned is given an empty node.
void ShellBonus::init() {
    m_weekly->init();
    const rt::XmlDocumentPtr rewards = loadedXml("wheelRewards");
    m_wheel->init(rewards ? rewards->root() : rt::XmlNode(), gameDataRoot());
    // The page's incentive-ad callbacks only move the wheel's flag; the top
    // bar reads it whenever it draws its button.
    m_wheel->topBarReady();
    rt::XmlDocumentPtr payTable = loadedXml("paytables");
    // A pay table the configuration rejects is logged and dropped, so the slot machine is loaded
    // with an empty node and the steps after it still run.
    try {
        payTable = fw::Config::instance().process(payTable, "paytables");
    } catch (const fw::ConfigError& e) {
        fw::Dev::log(std::string("paytables: ") + e.what());
        payTable = nullptr;
    }
    const rt::XmlDocumentPtr lines = loadedXml("paylines");
    std::vector<std::string> notes;
    // The engine's remarks on the tables are gathered in notes and logged afterwards.
    m_slots->load(payTable ? payTable->root() : rt::XmlNode(), lines ? lines->root() : rt::XmlNode(), &notes);
    for (const std::string& note : notes) fw::Dev::log(note);
    // Set after the load, with the player's present level.
    if (m_n.economy) m_slots->setLevel(m_n.economy->level());
}

// Returns whether the question was sent. told later gets the answer, or nullopt when it could not
// be read, and returns whether the wheel showed it. That result decides the next id: with run 77,
// spinner-77-1 is asked again until it was shown, and only then comes spinner-77-2.
bool ShellBonus::askDailySpin(const rt::Lifetime& owner,
                              std::function<bool(std::optional<bonus::DailySpinAnswer>)> told) {
    svc::Session* session = svc::Session::instance();
    if (!session) return false;
    // Drawn once, at the first question. The count alone could repeat an id from an earlier run,
    // and the service would then answer with that old spin.
    if (m_dailySpinRun.empty()) m_dailySpinRun = std::to_string(bonus::RandomSource::entropySeed());
    // A spin whose answer no wheel showed (lost, or come after its wheel
    // stopped waiting) is asked again under its id: the service answers it
    // from its record and spends no second spin for it.
    const std::string key = !m_dailySpinUnshown.empty()
                                ? m_dailySpinUnshown
                                : "spinner-" + m_dailySpinRun + "-" + std::to_string(++m_dailySpinsAsked);
    // Noted before sending, so a question that could not be sent also keeps its id for the next
    // try.
    m_dailySpinUnshown = key;
    // A newer wait replaces an older one, so only the latest wheel is told. The owner's token lets
    // the answer skip a wheel that has gone.
    m_dailySpinWait = DailySpinWait{key, owner.token(), std::move(told)};
    ShellEconomy* economy = m_n.economy;
    const bool asked = session->ask(
        gs::Message("spinDailySpinner").addString(key), "dailySpinnerSpun", key,
        m_life.guard([this, economy, key](const gs::Message& m) {
            // The answer is read against the number of prizes on the wheel, which is 0 while the
            // daily gifts are not installed.
            const std::size_t wheel = bonus::DailyGifts::installed() ? bonus::DailyGifts::i().prizes.size() : 0;
            std::string why;
            auto answer = bonus::readDailySpinAnswer(m, wheel, &why);
            // The balance may be taken when the wheel stops: it is judged by
            // the mirror's settlements as they stood now.
            if (answer) answer->settledMark = economy->coinMirror().settledMark();
            if (!answer) fw::Dev::log("daily spinner: the service's answer is not read (" + why + ")");
            else if (!why.empty()) fw::Dev::log("daily spinner: " + why);
            bool shown = false;
            // The wait is moved out and cleared before told runs, so a new wait set from inside
            // told is not wiped afterwards.
            if (m_dailySpinWait && m_dailySpinWait->key == key) {
                auto wait = std::move(*m_dailySpinWait);
                m_dailySpinWait.reset();
                if (rt::alive(wait.alive)) shown = wait.told(answer);
            }
            if (shown && m_dailySpinUnshown == key) m_dailySpinUnshown.clear();
            // An unread answer has no balance to take, and a shown one is left to its wheel.
            if (!answer || shown) return;
            // No wheel showed the answer: the balance is the vault's all the
            // same.
            economy->coinMirror().takeServiceBalance(answer->balance);
            economy->refresh("Money");
            fw::Dev::log("daily spinner: a spin answered after its wheel stopped waiting sets the balance");
        }));
    // No answer will come, so the callback is let go; false tells the caller.
    if (!asked) m_dailySpinWait.reset();
    return asked;
}

// told gets an answer only when the service paid. A refusal, an unreadable answer, a repeated one
// and a failed send all arrive as nullopt. Answers that come after release() are not passed on.
void ShellBonus::askBonus(const gs::Message& question, const std::string& kind,
                          std::function<void(std::optional<bonus::BonusClaimAnswer>)> told) {
    svc::Session* session = svc::Session::instance();
    // A bonus of this kind asked before and never answered (its answer lost
    // with the connection, or still on its way) is asked again under its own
    // id: the service answers it from its record and pays nothing twice.
    const auto unanswered = m_bonusUnanswered.find(kind);
    // One question per kind can be open. If the claim b1 is unanswered and a new one comes as b2,
    // b1 is sent again and b2 is not sent at all.
    const bool again = unanswered != m_bonusUnanswered.end();
    // A copy, because the entry it comes from may be erased while the question is still in use.
    const gs::Message asked = again ? unanswered->second : question;
    const std::string key = asked.stringAt(0).value_or("");
    m_bonusUnanswered.insert_or_assign(kind, asked);
    const auto answered = [this, kind, key, told](const gs::Message& m) {
        // The id is compared so that a late answer to an older claim does not forget a newer one
        // of the same kind.
        if (auto it = m_bonusUnanswered.find(kind); it != m_bonusUnanswered.end() && it->second.stringAt(0) == key)
            m_bonusUnanswered.erase(it);
        if (!m_bonusAnswered.insert(key).second) {
            // The first answer of this id added what the service paid.
            fw::Dev::log("bonus: a second answer to the " + kind + " " + key + " adds nothing");
            told(std::nullopt);
            return;
        }
        std::string why;
        auto answer = bonus::readBonusClaimAnswer(m, kind, &why);
        if (!answer) fw::Dev::log("bonus: the service's answer to the " + kind + " is not read (" + why + ")");
        else if (!answer->paid) fw::Dev::log("bonus: the service paid no " + kind);
        told(answer && answer->paid ? answer : std::nullopt);
    };
    // Once sent, told is left to the answer; the lines below handle only a question that did not
    // go out.
    if (session && session->ask(asked, "bonusCollected", key, m_life.guard(answered))) return;
    // Nothing was sent: only a claim sent before waits to be asked again.
    if (!again) m_bonusUnanswered.erase(kind);
    fw::Dev::log("bonus: no connection to ask for the " + kind + "; nothing is paid");
    told(std::nullopt);
}

// Books a spin whose machine has closed, doing what the screen's hooks would have done: the
// balance first, then a ticket or power-up prize.
void ShellBonus::mirrorSpinLeftBehind(const gs::Message& message) {
    ShellEconomy* economy = m_n.economy;
    // The answer is read against the pay tables, so without them nothing can be booked.
    if (!economy || !m_slots->tables()) return;
    std::string why;
    const auto spin = bonus::readSlotSpinAnswer(message, *m_slots->tables(), m_slots->paylines(), &why);
    if (!spin) return;
    economy->coinMirror().takeServiceBalance(spin->balance);
    economy->refresh("Money");
    // A refused spin still sets the balance above, but brings no prize.
    if (!spin->refusal.empty()) return;
    if (spin->win.kind != bonus::SlotWin::Kind::Prize) return;
    // A ticket prize of 0 or less adds nothing and writes no log entry.
    if (spin->prize.kind == bonus::SlotPrize::Kind::Tickets && spin->prize.amount > 0) {
        economy->ticketCounter().addTickets(spin->prize.amount);
        economy->ticketCounter().log("Slot machine", spin->prize.amount);
    } else if (spin->prize.kind == bonus::SlotPrize::Kind::PowerUp) {
        economy->powerUpInventory().add(spin->prize.powerUpId, 1);
    }
    fw::Dev::log("slot machine: a spin answered after its screen closed is mirrored");
}

// The count changes before the announcement, so listeners read the new total; the one set up in
// the constructor redraws the "Spins" counter. The number is narrowed to 32 bits and has to fit.
void ShellBonus::addBoughtSpins(std::int64_t spins) {
    m_spins->add(static_cast<std::int32_t>(spins));
    m_events.dispatchChangeInSpinCount();
}

void ShellBonus::grantPaidDailySpin() { bonus::grantPaidSpin(*m_daily); }

} // namespace bingo
