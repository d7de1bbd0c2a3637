/*
 * Opens the player's profile popup and supplies what it reads and does through one table of
 * callbacks, m_services, filled once by the constructor. Many of those callbacks look their
 * neighbour up when called and answer with a neutral value while it is absent, because the profile
 * can be built before its neighbours. The ways of opening meet in show(), which hands the table to
 * a new popup, turns it to a room and may start the collections tutorial. The popup calls back
 * into loadLibrary(), which loads the picture library once for however many callers are waiting.
 */
#include "app/profile/ShellProfile.h"
#include "platform/VantorAPI.h"

#include "app/AssetFailNotice.h"
#include "app/Bingo.h"
#include "app/social/EconomySmileySource.h"
#include "app/startup/GameData.h"
#include "app/Main.h"
#include "app/bonus/ShellBonus.h"
#include "app/profile/ShellCollections.h"
#include "app/economy/ShellEconomy.h"
#include "app/specialrooms/ShellPanda.h"
#include "app/summary/ShellSummary.h"
#include "content/FilesManager.h"
#include "content/RoomRoles.h"
#include "content/Rooms.h"
#include "economy/collections/Achievements.h"
#include "economy/collections/WrpCollectionItem.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/PopupKit.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/LobbyServices.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "profile/ProfileArt.h"
#include "round/world/BingoWorld.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"
#include "runtime/core/EmptyHook.h"
#include "service/SaveValues.h"
#include "service/StoredCounter.h"
#include "runtime/display/Sprite.h"
#include "store/PowerUpsDetailPopUp.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

// Rooms that openFromTopBar() turns the profile to during a megacard or tournament round, in place
// of the round room's own collections id.
constexpr std::int32_t kMegaCardRoom = 300;
constexpr std::int32_t kTournamentRoom = 101;

// Gives an empty node, not an error, while the game data is not loaded or has no list of that
// name, so callers must be ready for a false node.
rt::XmlNode gameDataList(const char* name) {
    const GameData* data = GameData::i();
    const rt::XmlNode root = data && data->data() ? data->data()->root() : rt::XmlNode();
    return root ? root.child(name) : rt::XmlNode();
}

// Builds the profile's record of a friend from the login's friend list. The week's bingos are not
// filled here, since they need the bonus; the friendOf service adds them.
profile::ProfileFriend friendOf(const svc::Friend& f) {
    profile::ProfileFriend out;
    out.id = f.uid();
    out.firstName = f.firstName();
    out.xp = f.xp();
    const nlohmann::json object = svc::toJson(f.object());
    const nlohmann::json data = object.value("data", nlohmann::json::object());
    // The json library throws when value() is asked of something that is not an object, so a
    // "data" that is null or a list leaves bingos, collections and powerUps at their defaults.
    if (data.is_object()) {
        out.bingos = svc::counterValue(data.value("bingos", nlohmann::json()));
        // The key is checked before it is read, as operator[] on a const json must not be given a
        // missing key. A field of another type is left out too, so collections is either an object
        // or its default.
        if (data.contains("collections") && data["collections"].is_object()) out.collections = data["collections"];
        if (data.contains("powerUps") && data["powerUps"].is_object()) out.powerUps = data["powerUps"];
    }
    return out;
}

} // namespace

// The viewed player's picture: the social network's own while connected on
// a device (else the silhouette, through the device's image cache); on the
// web the network's picture, but for a portal guest, who has none.
std::string avatarUrl(const svc::FBManager* login, bool mobile, const std::string& id) {
    // The silhouette comes from the login's settings, so without a login there is not even that to
    // show and the address is empty.
    if (!login) return {};
    const std::string& silhouette = login->settings().defaultAvatar;
    if (mobile) return login->fbConneted() ? login->getPictureUrl(id, "normal") : Platform::getImageByURL(silhouette);
    if (login->isPortava() && login->isGuestWeb()) return silhouette;
    return login->getPictureUrl(id);
}

// The order matters: fillItemServices() stores a raw pointer to m_patternProfile, so that has to
// be made first. Without a save it stays null, and so does the service's pointer.
ShellProfile::ShellProfile(ProfileNeighbours neighbours) : m_n(std::move(neighbours)) {
    if (m_n.save) m_patternProfile = std::make_unique<profile::PatternProfile>(*m_n.save);
    fillServices();
    fillItemServices();
}

ShellProfile::~ShellProfile() = default;

void ShellProfile::release() {
    // Clears only this object's own set. The callbacks that captured a neighbour by value keep
    // their copy, while those that go through this see the emptied m_n.
    m_n = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

// Fills the services for the player, friends, rooms, pandas, popups and placing. The lambdas
// capture the neighbours by value and call get() at each use, so an owner made later is found
// without filling the table again.
void ShellProfile::fillServices() {
    auto& s = m_services;
    const LateNeighbour<ShellEconomy> economy = m_n.economy;
    const LateNeighbour<ShellBonus> bonus = m_n.bonus;
    svc::FBManager* login = m_n.login;
    s.userId = [login] { return login ? login->userId() : std::string(); };
    s.firstName = [login] { return login ? login->firstName() : std::string(); };
    s.premium = [login] { return login && login->premium(); };
    s.level = [economy] {
        ShellEconomy* e = economy.get();
        // Without an economy the player counts as level 1, not 0; levelOfXp falls back the same
        // way.
        return e ? e->level() : 1;
    };
    s.levelOfXp = [economy](std::int64_t xp) {
        ShellEconomy* e = economy.get();
        // Negative experience is raised to 0 before the unsigned cast; otherwise -5 would become
        // 4294967291 and look like a huge amount.
        return e ? static_cast<std::int32_t>(e->experience().getLevelByXP(static_cast<std::uint32_t>(std::max<std::int64_t>(0, xp)))) : 1;
    };
    s.allTimeBingos = [economy] {
        ShellEconomy* e = economy.get();
        return e ? static_cast<std::int64_t>(e->experience().bingos()) : 0;
    };
    // The player's week as the service told it, the count its own board
    // slot and the bar show; its own counter only until told.
    s.weekBingos = [bonus] {
        ShellBonus* b = bonus.get();
        return b ? b->weekly().boardWeekBingos() : 0;
    };
    s.teamBingos = [bonus] {
        ShellBonus* b = bonus.get();
        return b ? b->weekly().currentWeekTeamBingos() : 0;
    };
    // Searches the login's friends by id and gives nothing for an id not among them. The week's
    // bingos are added only when the bonus exists; the rest of the record does not depend on it.
    s.friendOf = [login, bonus](const std::string& id) -> std::optional<profile::ProfileFriend> {
        if (!login) return std::nullopt;
        for (const auto& f : login->friends())
            if (f.uid() == id) {
                profile::ProfileFriend out = friendOf(f);
                if (ShellBonus* b = bonus.get())
                    out.weekBingos = b->weekly().currentFriendWeekBingos(bonus::friendWeekOf(f));
                return out;
            }
        return std::nullopt;
    };
    s.avatarUrl = [login, mobile = m_n.mobile](const std::string& id) { return avatarUrl(login, mobile, id); };
    s.rooms = [lobby = m_n.lobby] { return lobby->rooms(); };
    s.roles = m_n.roles;
    s.collections = [summary = m_n.summary]() -> eco::Collections* {
        ShellSummary* sum = summary.get();
        return sum ? &sum->collections().collections() : nullptr;
    };
    // Unlike the services around it, this one reads the bonus once, now. The rules pointer and the
    // captured b both point into that bonus, so they are set only if it already exists and hold
    // only as long as it lives.
    if (ShellBonus* b = bonus.get()) {
        s.rules = &b->collectionRules();
        s.wheelRoom = [b] { return b->wheel().collectibleRoomNumber(); };
    }
    // The panda room's manager keeps the pandas not seen yet.
    const auto pandas = [summary = m_n.summary]() -> rooms::panda::PandaManager* {
        // The pandas hang off the summary's collections, so without a summary the manager is null:
        // the services below then do nothing, count 0 or answer false.
        ShellSummary* sum = summary.get();
        return sum ? &sum->collections().panda().manager() : nullptr;
    };
    s.pandaViews.load = [pandas] {
        if (auto* p = pandas()) p->loadPendingProfileViews();
    };
    s.pandaViews.pending = [pandas](std::uint32_t sub) {
        auto* p = pandas();
        return p ? p->countPendingViews(sub) : 0;
    };
    s.pandaViews.isPending = [pandas](const std::string& key) {
        auto* p = pandas();
        return p && p->isPendingView(key);
    };
    s.pandaViews.seen = [pandas](std::uint32_t sub) {
        if (auto* p = pandas()) p->pandaProfileShown(sub);
    };
    s.pandaViews.savedPandas = [pandas] {
        auto* p = pandas();
        return p ? p->getRegularPanda() : std::int64_t{0};
    };
    s.isProRoom = [room = m_n.room](std::int32_t roomId) { return room.get() && room.get()->isProRoom(roomId); };
    s.glimmoTickets = [economy] {
        ShellEconomy* e = economy.get();
        return e ? e->ticketCounter().getGlimmoTickets() : 0;
    };
    s.glimmoTicketsByRoom = [economy](std::int32_t room) {
        ShellEconomy* e = economy.get();
        return e ? e->ticketCounter().getGlimmoTicketsByRoom(room) : 0;
    };
    const LateNeighbour<ProfileRoomReads> world = m_n.room;
    s.currentRoomId = [world] {
        // Both steps can be null: the room reads may not be there yet, and they may have no world
        // outside a round. Either way the id is 0, which openFromTopBar() also treats as no room.
        round::BingoWorld* w = world.get() ? world.get()->world() : nullptr;
        return w ? w->room().roomId : 0;
    };
    s.currentRoomType = [world] {
        round::BingoWorld* w = world.get() ? world.get()->world() : nullptr;
        return w ? w->room().type : std::string();
    };
    s.currentCollectionsId = [world] {
        round::BingoWorld* w = world.get() ? world.get()->world() : nullptr;
        return w ? w->room().getCollectionsId() : 0;
    };
    s.inLobby = [] {
        auto* manager = fw::UIManager::i();
        // The lobby is recognised by its screen's class name, so this text must stay equal to what
        // the main menu's className() returns.
        return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
    };
    s.tutorialShowing = [tutorial = m_n.tutorial] {
        const tutorial::TutorialState* t = tutorial.get();
        return t && t->flags.isShowingTutorial;
    };
    s.powerUps = [economy](int kind, const profile::ProfileFriend* viewed, bool onlyOwned) {
        ShellEconomy* e = economy.get();
        if (!e) return std::vector<eco::PowerUpRecord>{};
        // A null friend record means the player's own power-ups; otherwise the friend's json
        // object is passed and the inventory reads the counts from it.
        return e->powerUpInventory().getPowerUps(kind, viewed ? &viewed->powerUps : nullptr, onlyOwned);
    };
    // Pictures come from the content store through the pictures' transport.
    s.assetUrl = [](const std::string& path) { return path; };
    if (m_n.mobile) s.jewelPictures = deviceJewelPictures();
    s.loadLibrary = [this](std::function<void()> done) { loadLibrary(std::move(done)); };
    s.showLoading = [] {
        if (Bingo* game = Main::game()) game->showLoading();
    };
    s.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    // In the middle of the stage at the size it is drawn: the retina tablet
    // draws the 720 x 500 popup at its own scale. A shade over the whole
    // stage behind it dims the lobby and takes the clicks beside it.
    s.place = [](rt::DisplayObject& popup) {
        // A platform that reports 0 gets a 960 x 640 stage. At scale 1 the popup then lands at x =
        // (960 - 720) / 2 = 120 and y = (640 - 500) / 2 = 70; a stage smaller than the popup gives
        // 0 rather than a negative place.
        const double width = Platform::width() ? Platform::width() : 960.0;
        const double height = Platform::height() ? Platform::height() : 640.0;
        popup.setX(std::max(0.0, std::round((width - 720.0 * popup.scaleX()) / 2)));
        popup.setY(std::max(0.0, std::round((height - 500.0 * popup.scaleY()) / 2)));
        auto* frame = dynamic_cast<rt::DisplayObjectContainer*>(&popup);
        // The name keeps one shade per popup when place runs again, and the check for a zero scale
        // protects the divisions below.
        if (!frame || frame->getChildByName("stageShade") || popup.scaleX() == 0 || popup.scaleY() == 0) return;
        auto shade = rt::make<rt::Sprite>();
        shade->setName("stageShade");
        shade->graphics().beginFill(0x000000, 0.55);
        shade->graphics().drawRect(0, 0, width, height);
        shade->graphics().endFill();
        // The shade is a child of the popup and inherits its scale and place, so both are undone
        // here. On a stage 2048 wide at scale 2 the popup sits at x = 304; the shade gets scale
        // 0.5 and x = -152, which lands at 304 - 2 * 152 = 0.
        shade->setScaleX(1 / popup.scaleX());
        shade->setScaleY(1 / popup.scaleY());
        shade->setX(-popup.x() / popup.scaleX());
        shade->setY(-popup.y() / popup.scaleY());
        // Index 0 puts the shade behind the popup's other children, so it does not cover them or
        // take their clicks.
        frame->addChildAt(shade, 0);
    };
    s.assetFail = [](const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); };
    s.playRoom = [entry = m_n.roomEntry](std::int32_t roomId) {
        if (lobby::RoomEntry* e = entry.get()) e->playRoom(roomId);
    };
    s.destroyGameToNull = [root = m_n.root] { root->destroyGameToNull(); };
    s.powerUpDetail = [](const std::vector<eco::PowerUpRecord>& list, int slot) {
        store::PowerUpsDetailPopUp::show(list, slot, [](const std::string& text) { showAssetFail(text, 5000); });
    };
    // A wheel collection's tile explains the prize wheel.
    s.wheelHelp = [bonus] {
        if (ShellBonus* b = bonus.get()) b->wheelScreens().openIntroduction();
        else fw::Dev::log("profile: the prize wheel's introduction is not ready yet");
    };
    s.lobbyClosed = [lobby = m_n.lobby] { lobby->lobbyClosed(); };
    // The fly-in that roundEnded() left is handed over and cleared in one step, so the jewels land
    // in one profile only; the next call gets nothing.
    s.takeJewelFlyIn = [this] { return std::exchange(m_jewelFlyIn, std::nullopt); };
    s.hideTeamBoard = [lobby = m_n.lobby] { lobby->hideTeamBoard(); };
    // The gate is read at the press: its paths are filled by the start-up.
    s.connectOffered = [login] { return login && (login->isGuestWeb() || !login->qorWebName().empty()); };
    s.saveGuest = [] {
        if (const auto& save = svc::guestGate().saveGuest) save();
    };
    s.registerFacebook = [] {
        if (const auto& start = svc::guestGate().registerFacebook) start();
    };
    s.collectionCompleteDue = [summary = m_n.summary] {
        ShellSummary* sum = summary.get();
        return sum && sum->collections().CheckForCompletedCollections();
    };
    s.tutorialItemBought = [collections = m_n.collectionsTutorial] {
        if (tutorial::CollectionsTutorial* t = collections.get()) t->itemBought();
    };
    s.collectionComplete = [] {
        if (eco::PopupKit::installed() && fw::UIManager::i()) eco::openPopup<eco::CollectionComplete>();
    };
}

// Second half of the table: money, items, smileys and the shop. It needs m_patternProfile to be
// settled already.
void ShellProfile::fillItemServices() {
    auto& s = m_services;
    const LateNeighbour<ShellEconomy> economy = m_n.economy;
    // A borrowed pointer: this object keeps the ownership, so the service must not outlive it.
    s.patternProfile = m_patternProfile.get();
    s.coins = [economy] {
        ShellEconomy* e = economy.get();
        return e ? e->coins() : 0;
    };
    s.medals = [economy] {
        ShellEconomy* e = economy.get();
        return e ? e->bingoMedals() : 0;
    };
    s.achievementCounter = [summary = m_n.summary](const std::string& prefix, std::int32_t room) -> std::int64_t {
        ShellSummary* sum = summary.get();
        return sum ? sum->achievements().get(prefix, room) : 0;
    };
    // Without the roles the id is -1, a value that stands for no room.
    s.discoRoomId = [roles = m_n.roles] { return roles ? roles->discoRoomId : -1; };
    s.weeklyCollectionBingos = [] {
        const GameData* data = GameData::i();
        const rt::XmlNode root = data && data->data() ? data->data()->root() : rt::XmlNode();
        const rt::XmlNode weekly = root ? root.child("weeklyBonus") : rt::XmlNode();
        return weekly ? weekly.attribute("collectionBingos") : std::string();
    };
    s.standaloneWeb = [login = m_n.login] { return login && login->isStandaloneWeb(); };
    s.webGuest = [login = m_n.login] { return login && login->isGuestWeb(); };
    s.siteAccount = [login = m_n.login] { return login ? login->qorWebName() : std::string(); };
    s.askRankings = [](const std::string& rankingId) {
        // The callback is empty, so the rankings returned are not used here.
        VantorAPI::loadBingoRankings(false, {rankingId}, 0, 0, false, [](std::vector<ScoreEntry>) {});
    };
    s.wheelCollectionExpired = [bonus = m_n.bonus] {
        ShellBonus* b = bonus.get();
        // The fallback is true here, against the false or 0 of the others: until the bonus exists,
        // the wheel's collection counts as expired.
        return !b || b->wheel().hasWheelCollectionExpired();
    };
    s.playSound = [](const std::string& id) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(id);
    };
    s.powerUpShop = [store = m_n.store](std::function<void()> closed) {
        // If the store's doors are not there yet, the press is only logged and closed is not run.
        if (ProfileStoreDoors* doors = store.get()) doors->openPowerUpShopThen(std::move(closed));
        else fw::Dev::log("profile: the power-up shop is not ready yet");
    };
    s.noMoney = [store = m_n.store](bool medals, const std::string& toBuy) {
        // The door takes the opposite flag, so medals = true is passed as false. The log line is
        // reached both when there are no doors and when openNoMoney() reports that it opened
        // nothing.
        if (ProfileStoreDoors* doors = store.get(); doors && doors->openNoMoney(!medals, toBuy)) return;
        fw::Dev::log("profile: no out-of-currency popup for " + toBuy);
    };
    s.sendItem = [root = m_n.root](const std::string& giftType, bool request, std::function<void()> update) {
        root->selectFriend(giftType, request, std::move(update));
    };
    // An item bought over the lobby: the lobby's door shows the new counts
    // under the profile at once (the profile's close rebuilds the doors too).
    s.collectionsChanged = [] {
        // The cast fails on any screen but the main menu, so a purchase made elsewhere refreshes
        // nothing.
        if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) menu->showEntry();
    };
    s.smiliesFree = [] { return gameDataList("smiliesFree"); };
    s.smiliesShop = [] { return gameDataList("smiliesShop"); };
    s.smileyCount = [economy](const std::string& key) {
        ShellEconomy* e = economy.get();
        return e ? e->smilies().count(key) : 0;
    };
    s.smileyTotal = [economy] {
        ShellEconomy* e = economy.get();
        return e ? e->smilies().totalCount() : 0;
    };
    s.smileyPicture = smileyPicture;
    // A premium smiley goes through the store's order path, which adds it
    // only once the service confirmed the order.
    s.buySmiley = [economy](const std::string& key) {
        ShellEconomy* e = economy.get();
        return e && e->smilies().buy(key);
    };
    // Goes through this and reads m_n.root at the call, not a captured copy, so it counts on m_n
    // still being filled.
    s.trackItemBuy = [this](const eco::WrpCollectionItem& item, const std::string& currency, std::int64_t price) {
        m_n.root->track("GAME_ITEMBUY", {{"currency_cd", currency}, {"amount", price}, {"item_id", item.key},
                                         {"collection_id", item.room}, {"subcollection_id", item.subCollection},
                                         {"flow", "sink"}});
    };
}

// Runs done once the library is there. If it already is, done runs at once, before this call
// returns; otherwise it waits in m_waiting, and the first call that finds the files manager starts
// the one load for everybody.
void ShellProfile::loadLibrary(std::function<void()> done) {
    if (m_loaded || fw::Assets::getLibraryContent(profile::kLibrary)) {
        m_loaded = true;
        if (done) done();
        return;
    }
    // Queued before the check below, so a caller that arrives during the load is still told.
    // Without a files manager nothing is marked as requested, and a later call can start the load
    // for those already waiting.
    if (done) m_waiting.push_back(std::move(done));
    if (m_requested || !m_n.files) return;
    m_requested = true;
    std::vector<rt::LoadRequest> items;
    items.push_back(m_n.files->getLibraryLoader("content", profile::kLibrary, {.ipadExists = true}, 150000));
    // On devices the jewel pictures join the same loader, so the waiting callers are told after
    // them as well.
    if (m_n.mobile) addDeviceJewelLoads(items, m_n);
    m_n.files->makeLoader({.name = "profile", .maxConnections = 6, .skipFailed = false},
                            {.onComplete = m_life.guard([this] {
                                 // Set before the callbacks run, so one that calls loadLibrary()
                                 // again gets its answer at once instead of joining a queue that
                                 // nobody would empty.
                                 m_loaded = true;
                                 // The list is detached before anything in it runs, so each
                                 // callback runs once and m_waiting is not touched while it is
                                 // walked.
                                 auto waiting = std::move(m_waiting);
                                 m_waiting.clear();
                                 for (auto& fn : waiting) fn();
                             }),
                             .onProgress = {},
                             .onError = [](const rt::LoadItem& item) {
                                 fw::Dev::log("profile: " + item.name() + " failed, retried: " + item.error());
                             }},
                            std::move(items));
}

// Never starts the tutorial, even for the player's own profile. The tutorial's own door back to
// the profile, ProfileCollectionsDoor, comes through here.
std::shared_ptr<profile::Profile> ShellProfile::open(const std::string& friendId, std::optional<std::int32_t> room,
                                                     std::function<void()> closed) {
    return show(friendId, room, std::move(closed), false);
}

// The empty friend id means the player's own profile, and the last argument allows the collections
// tutorial to start if it is due.
std::shared_ptr<profile::Profile> ShellProfile::openOwn(std::optional<std::int32_t> room, std::function<void()> closed) {
    return show({}, room, std::move(closed), true);
}

// Makes, shows and remembers a popup. Without a UI manager it returns null, and closed is neither
// kept nor called.
std::shared_ptr<profile::Profile> ShellProfile::show(const std::string& friendId, std::optional<std::int32_t> room,
                                                     std::function<void()> closed, bool tutorialOpener) {
    auto* manager = fw::UIManager::i();
    if (!manager) return nullptr;
    auto popup = fw::create<profile::Profile>(m_services, m_n.mobile, friendId, std::move(closed));
    // The room is chosen before the popup is added, so it is not first shown on another page; with
    // no room given the popup keeps its own choice.
    if (room) popup->gotoRoom(static_cast<std::uint32_t>(*room));
    tutorial::CollectionsTutorial* collections = m_n.collectionsTutorial.get();
    // The tutorial is asked whether it is due only when all else allows it: an opener that may
    // start it, the player's own profile and an existing tutorial. The answer is taken before the
    // popup is shown and used for both steps below.
    const bool tutorial = tutorialOpener && friendId.empty() && collections && collections->due();
    manager->addPopUpScreen(popup);
    // The profile lies under every popup, so the tutorial's hint shows above
    // it; the hint is listed after it too, so the window on top for the Back
    // key (and for whatever asks for the topmost window) is the one drawn on
    // top: the profile's close waits while the tutorial shows, the hint's
    // skip does not.
    if (tutorial && popup->content())
        if (auto* layer = popup->content()->parent()) layer->setChildIndex(*popup->content(), 0);
    // Comes after addPopUpScreen(), so that what the tutorial opens is listed after the profile.
    if (tutorial) collections->open(popup);
    // Remembered whichever way it was opened, so a press on the top bar can replace it.
    m_shown = popup;
    return popup;
}

// Replaces a profile that is already open instead of stacking a second one, then opens the
// player's own at the round's room.
void ShellProfile::openFromTopBar() {
    if (m_shown && fw::UIManager::i()) {
        // The member is emptied before the popup is removed, so it no longer points at the old
        // profile during the removal. One that was already destroyed is just let go.
        auto old = std::move(m_shown);
        m_shown.reset();
        if (!old->destroyed()) fw::UIManager::i()->removePopupScreen(old);
    }
    // Until the basic tutorial is done no new profile opens, though an old one has been removed
    // above. A missing tutorial state does not block it.
    if (const tutorial::TutorialState* t = m_n.tutorial.get(); t && !t->hasDoneBasicTutorial()) return;
    ProfileRoomReads* reads = m_n.room.get();
    round::BingoWorld* w = reads ? reads->world() : nullptr;
    std::optional<std::int32_t> room;
    // Outside a round, or with room id 0, room stays empty and the profile picks its own page. In
    // a round a megacard room gives 300, a tournament 101 and another type its own collections id.
    if (w && w->room().roomId > 0) {
        room = w->room().type == "megacard" ? kMegaCardRoom : w->room().getCollectionsId();
        if (w->room().type == "tournament") room = kTournamentRoom;
    }
    openOwn(room);
}

} // namespace bingo
